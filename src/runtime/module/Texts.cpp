// Text fields, the named styles they may use, and words taken from the voiced lines.
#include <charconv>

#include "runtime/Assets.h"
#include "runtime/module/Reader.h"

namespace rt::modread {

// Copies only the values that were given; the rest of def keeps what it had, which for readText
// means the defaults of a new TextDef.
void TextLook::applyTo(TextDef& def) const {
    if (font) def.style.font = *font;
    if (size) def.style.size = *size;
    if (color) def.style.color = *color;
    if (bold) def.style.bold = *bold;
    if (align) def.style.align = *align;
    if (width) def.width = *width;
    if (height) def.height = *height;
}

// Has to run before texts that name a style are read, because readStyleRef looks them up in
// styles_.
void Reader::readStyles(const Field& f) {
    MapFields all(*this, f, "styles", {});
    for (auto& sf : all.all()) {
        const std::string what = "style " + quoted(sf.key);
        if (!claim(stylePlaces_, "style", sf.key, sf.line())) continue;
        MapFields m(*this, sf, what, {"font", "size", "color", "bold", "width", "height", "align"});
        TextLook look;
        if (m.ok()) readLook(m, what, look);
        // Stored even when some of its fields were refused, so texts that use the style don't also
        // report it as unknown.
        styles_[sf.key] = look;
    }
}

// The look keys of a text or a style; each one given replaces what came before it.
void Reader::readLook(const MapFields& m, const std::string& what, TextLook& look) {
    if (const Field* ff = m.get("font")) {
        if (auto v = name(*ff, what)) look.font = *v;
    }
    // Zero is refused and the limit itself is allowed. A refused value leaves out untouched, so a
    // size that came from a named style stays in place.
    auto positive = [&](const char* key, double limit, std::optional<double>& out) {
        const Field* pf = m.get(key);
        if (!pf) return;
        auto v = number(*pf, what);
        if (!v) return;
        if (*v <= 0 || *v > limit) {
            fail(pf->valueLine(), what + ": \"" + key + "\" must be above 0 and at most " +
                                      std::to_string(static_cast<int>(limit)));
            return;
        }
        out = *v;
    };
    positive("size", 1000, look.size);
    positive("width", kMaxTextBox, look.width);
    positive("height", kMaxTextBox, look.height);
    if (const Field* cf = m.get("color")) {
        std::string c = cf->value.IsScalar() ? cf->value.Scalar() : std::string();
        std::string hex;
        // Both spellings are cut down to their digits: "#ff8800" and 0xff8800 each leave "ff8800".
        // Other lengths or prefixes leave hex empty, which the check below refuses.
        if (c.size() == 7 && c[0] == '#') hex = c.substr(1);
        if (c.size() == 8 && c[0] == '0' && (c[1] == 'x' || c[1] == 'X')) hex = c.substr(2);
        unsigned value = 0;
        auto r = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars stops at the first character that isn't a hex digit and still reports
        // success, so the end pointer is checked too. "12g456" stops after "12" and is refused,
        // while "ff8800" is read to its end and gives 0xff8800.
        if (hex.size() == 6 && r.ec == std::errc() && r.ptr == hex.data() + hex.size()) {
            look.color = value;
        } else {
            // An unquoted #rrggbb is a YAML comment, which leaves the value empty.
            fail(cf->valueLine(), what + ": color must be \"#rrggbb\" (quoted)" + got(cf->value));
        }
    }
    if (const Field* bf = m.get("bold")) {
        if (auto v = boolean(*bf, what)) look.bold = *v;
    }
    if (const Field* af = m.get("align")) {
        auto v = text(*af, what);
        // An empty v passes through the whole chain without a message here; only a value that was
        // read but isn't one of the three words reaches the last branch.
        if (v && *v == "left") {
            look.align = TextAlign::Left;
        } else if (v && *v == "center") {
            look.align = TextAlign::Center;
        } else if (v && *v == "right") {
            look.align = TextAlign::Right;
        } else if (v) {
            fail(af->valueLine(), what + ": align must be left, center or right, not " + quoted(*v));
        }
    }
}

// "style: name" starts a look from a named style; false when the name is unknown.
bool Reader::readStyleRef(const MapFields& m, const std::string& what, TextLook& look) {
    const Field* sf = m.get("style");
    if (!sf) return true;
    auto v = name(*sf, what);
    if (!v) return false;
    auto it = styles_.find(*v);
    if (it == styles_.end()) {
        fail(sf->valueLine(), what + ": unknown style " + quoted(*v));
        return false;
    }
    // Replaces the whole look, so this has to happen before readLook adds the text's own keys.
    look = it->second;
    return true;
}

// The words of a text: "text", or "line" (a voiced line's words) with "breakAfter", the
// words after which the field starts a new line.
std::optional<std::string> Reader::readWords(const MapFields& m, const std::string& what) {
    // An empty result means either that no words were asked for or that they couldn't be read;
    // readText then leaves the default text in both cases.
    const Field* tf = m.get("text");
    const Field* lf = m.get("line");
    const Field* bf = m.get("breakAfter");
    if (tf && lf) {
        fail(lf->line(), what + ": give either \"text\" or \"line\", not both");
        return std::nullopt;
    }
    if (bf && !lf) fail(bf->line(), what + ": \"breakAfter\" goes with \"line\"");
    if (tf) {
        // A "text" key with nothing after it is a null in YAML and is taken as an empty text, not
        // a fault.
        if (tf->value.IsNull()) return std::string();
        return text(*tf, what);
    }
    if (!lf) return std::nullopt;
    auto id = name(*lf, what);
    if (!id) return std::nullopt;
    const VoicedLine* vl = voicedLine(*id, lf->valueLine(), what);
    if (!vl) return std::nullopt;
    // A copy, because breaks are written into it while the voiced line itself is shared by the
    // texts that use it.
    std::string words = vl->text;
    if (!bf) return words;
    std::vector<YAML::Node> list;
    if (bf->value.IsScalar()) {
        list.push_back(bf->value);
    } else if (bf->value.IsSequence()) {
        for (const auto& w : bf->value) list.push_back(w);
    } else {
        fail(bf->valueLine(), what + ": \"breakAfter\" must be a word or a list of words" + got(bf->value));
        return std::nullopt;
    }
    // Where the next search starts. It only moves forward, so the words must be listed in the
    // order they are spoken, and a repeated word means its next occurrence. With "we can go on and
    // on now" and [on, on], the breaks fall at positions 12 and 19, giving "we can go on", "and
    // on" and "now".
    size_t from = 0;
    for (const auto& w : list) {
        std::string word = w.IsScalar() ? w.Scalar() : std::string();
        // The next whole word, from where the last break was made.
        size_t at = from;
        bool found = false;
        while (!word.empty() && (at = words.find(word, at)) != std::string::npos) {
            size_t end = at + word.size();
            bool starts = at == 0 || words[at - 1] == ' ' || words[at - 1] == '\n';
            // The space after the word becomes the break, so the length and later positions don't
            // change. A word counts only if a space follows it: the last word of the line can't
            // match, and one with a comma must be listed with its comma. A newline before the word
            // is accepted because an earlier break may have replaced that space.
            if (starts && end < words.size() && words[end] == ' ') {
                words[end] = '\n';
                from = end + 1;
                found = true;
                break;
            }
            // Only part of a longer word, such as "on" in "one", or a word with no space after it;
            // the search goes on behind it.
            at = end;
        }
        if (!found) {
            fail(lineOf(w), what + ": line " + quoted(*id) + " has no word " + quoted(word) +
                                " to break after" + (from ? " (after the last break)" : ""));
            return std::nullopt;
        }
    }
    return words;
}

void Reader::readText(const Field& f, const std::string& what, Span& span) {
    const std::string twhat = what + " text";
    MapFields m(*this, f, twhat,
                {"name", "text", "line", "breakAfter", "style", "font", "size", "color", "bold", "width",
                 "height", "align"});
    if (!m.ok()) return;
    TextDef def;
    if (const Field* nf = m.get("name")) {
        if (auto v = text(*nf, twhat)) {
            // The name may be given on the span, in the text or in both, but the two must agree.
            if (!span.name.empty() && span.name != *v) {
                fail(nf->line(), what + ": two instance names, " + quoted(span.name) + " and " + quoted(*v));
            }
            span.name = *v;
        }
    }
    if (auto words = readWords(m, twhat)) def.text = *words;
    TextLook look;
    // The order sets which value wins: the named style first, then the text's own keys over it. A
    // style with size 20 and a text with size 24 give 24, while the style's colour stays. After an
    // unknown style the text's own keys are still read and checked.
    readStyleRef(m, twhat, look);
    readLook(m, twhat, look);
    look.applyTo(def);
    span.text = def;
}

// Reads the lines file on the first request and keeps the result in lines_, so its faults are
// reported once, at their places in that file. A missing file is kept as an empty set and isn't
// read again. The returned pointer leads into lines_ and is valid only as long as that isn't
// replaced.
const VoicedLine* Reader::voicedLine(const std::string& id, int line, const std::string& what) {
    const std::string file = "modules/" + name_ + "/lines.txt";
    if (!lines_) {
        std::optional<std::string> src = assets_.read(file);
        std::vector<ContentError> faults;
        lines_ = src ? readVoicedLines(*src, file, faults) : VoicedLines{};
        for (auto& e : faults) failAt(e.file, e.line, e.message);
    }
    auto it = lines_->byId.find(id);
    if (it != lines_->byId.end()) return &it->second;
    // Tells an identifier that isn't in the file from a file that isn't there; both end as an
    // empty lookup above.
    if (assets_.exists(file)) {
        fail(line, what + ": unknown voiced line " + quoted(id) + " (not in " + file + ")");
    } else {
        fail(line, what + ": voiced line " + quoted(id) + " asked for, but " + file + " is missing");
    }
    return nullptr;
}

}  // namespace rt::modread
