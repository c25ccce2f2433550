// Reading and checking module descriptions (modules/<Name>/module.yaml).
//
// The reader never throws and never stops at the first fault: every problem becomes a
// ContentError with the line it was found on, and a description with any fault yields no
// definition. Descriptions are outside input, so sizes, counts and nesting are bounded.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>

#include "Assets.h"
#include "Graphic.h"
#include "Module.h"

namespace rt {
namespace {

// Compared with the sum over the entry file and its includes, so splitting a description into many
// files does not raise the limit.
constexpr size_t kMaxDescriptionBytes = 1u << 20;
// Highest frame count a symbol may declare. Labels, scripts and spans are checked against the
// symbol's own count, so this bounds their frame numbers as well.
constexpr int kMaxFrames = 100000;
// Symbols, layers, spans, keys, labels, scripts and names together; aliases can make a
// small file describe a huge one, so work is counted rather than bytes.
constexpr size_t kMaxItems = 100000;
// Clips one instance of a symbol may build, nested ones included.
constexpr unsigned long long kMaxInstances = 1000000;
constexpr double kMaxTextBox = 10000;
// Faults listed in full. The next one adds a single closing note and later ones are counted
// without being listed.
constexpr size_t kMaxReported = 300;

// A value from the description, safe to put in a message.
std::string quoted(const std::string& s) {
    // Control bytes become '?', so a line break inside a value cannot split the message. The text
    // is cut after 60 bytes: a value of 61 bytes shows its first 60 followed by "...".
    std::string out = "\"";
    size_t n = 0;
    for (unsigned char c : s) {
        if (++n > 60) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Line as an editor shows it. yaml-cpp counts lines from 0, hence the + 1, which leaves 0 free to
// mean that no place is known.
int lineOf(const YAML::Node& n) {
    if (!n.IsDefined()) return 0;
    YAML::Mark m = n.Mark();
    return m.is_null() ? 0 : m.line + 1;
}

// Counts the insertions, deletions and replacements needed to turn a into b, ignoring case, and
// keeps one row of the usual table. "Frame" against "frames" gives 1: F and f match and the final
// s is inserted. MapFields uses it to suggest a key.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diag holds the previous row's value at j - 1. It has to be carried separately because
        // row[j - 1] was already overwritten for the current row, which is also why row[j] is
        // saved in up before it changes.
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The whole text must be a number that fits an int: "12a" stops at the a and fails, and an
// overflowing value fails through r.ec. out may be written even on failure ("12a" leaves 12 in
// it), so look at the result before using it.
bool parseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    // std::from_chars takes a leading minus but no leading plus, so the plus is stepped over here.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

// Same rules as parseInt. std::from_chars also reads "inf" and "nan", which the isfinite test
// turns away, so the range checks made by callers never meet a NaN.
bool parseDouble(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e && std::isfinite(out);
}

// Names must match exactly, including case. An unknown name gives nothing and no fault, which lets
// readProps go on to try the value as a boolean.
std::optional<Ease> easeByName(const std::string& s) {
    static const std::pair<const char*, Ease> names[] = {
        {"quadOut", Ease::QuadOut},       {"quadIn", Ease::QuadIn},
        {"quadInOut", Ease::QuadInOut},   {"backInOut", Ease::BackInOut},
        {"cubicInOut", Ease::CubicInOut}, {"linear", Ease::Linear},
    };
    for (auto& [n, e] : names)
        if (s == n) return e;
    return std::nullopt;
}

// One key with its value. The key's node is kept next to its text because it carries the line
// number used in messages. A YAML::Node is a handle to shared data, so copying a Field does not
// copy the tree below it.
struct Field {
    std::string key;
    YAML::Node keyNode, value;
    int line() const { return lineOf(keyNode); }
    // An empty value has no place of its own; its key has.
    int valueLine() const { return value.IsNull() ? line() : lineOf(value); }
};

class Parser;

// The entries of one mapping of the description, with unknown and repeated keys reported.
class MapFields {
public:
    // An empty list of allowed keys takes any name (symbols, labels, linkage names).
    MapFields(Parser& p, const YAML::Node& n, const std::string& what,
              std::initializer_list<const char*> allowed)
        : MapFields(p, n, lineOf(n), what, allowed) {}
    // Takes the line from valueLine, so a key with nothing after it is reported at the key itself
    // instead of at an unknown place.
    MapFields(Parser& p, const Field& f, const std::string& what,
              std::initializer_list<const char*> allowed)
        : MapFields(p, f.value, f.valueLine(), what, allowed) {}
    // The other two constructors end up here, so the checks on keys exist once.
    MapFields(Parser& p, const YAML::Node& n, int line, const std::string& what,
              std::initializer_list<const char*> allowed);
    // True when the node was a mapping and the work budget lasted to its end. Unknown or repeated
    // keys are reported but leave it true, so the remaining entries are still read and checked.
    bool ok() const { return ok_; }
    const std::vector<Field>& all() const { return fields_; }
    // Null means the key was not accepted from the mapping; a key with an empty value still has a
    // Field. The pointer refers into fields_, so it must not outlive this object.
    const Field* get(const char* key) const {
        for (auto& f : fields_)
            if (f.key == key) return &f;
        return nullptr;
    }

private:
    std::vector<Field> fields_;
    bool ok_ = false;
};

// Reads one module, once. run loads the entry file, loadIncludes adds the files it names, readTop
// collects all symbol names and then reads the bodies, and checkNesting walks the finished
// symbols. The counters and caches cover the whole read and are not reset, so a second run needs a
// new Parser. The references passed in must outlive it. fail names whatever file is in file_, so a
// step that turns to another file has to set file_ before it reports anything.
class Parser {
public:
    Parser(const std::string& name, const AssetReader& assets, GraphicFactory& graphics,
           std::vector<ContentError>& errors)
        : name_(name), assets_(assets), graphics_(graphics), errors_(errors) {}

    std::shared_ptr<ModuleDef> run();

    void fail(int line, std::string message) { failAt(file_, line, std::move(message)); }
    // Takes the file explicitly, for checks made after reading, when file_ no longer says where
    // the symbol came from.
    void failAt(const std::string& file, int line, std::string message) {
        // A garbage file could fault on every line; the first few hundred say enough.
        if (faults_ < kMaxReported) {
            // With a limit of 300, faults 1 to 300 are stored here and fault 301 becomes the note
            // below.
            errors_.push_back({file, line, std::move(message)});
        } else if (faults_ == kMaxReported) {
            errors_.push_back({file, line, "too many faults; the rest are not listed"});
        }
        // Counted even when not listed, because run and readSpan decide by this number and not by
        // the size of errors_, which may hold entries from before this parser started.
        ++faults_;
    }
    // Counts one unit of work; false (reported once) when the description is too large.
    bool spend(int line) {
        // The first 100000 units pass. After that each call returns false, which makes MapFields
        // not ok and ends the list loops, so reading unwinds quickly without visiting the rest.
        if (++items_ <= kMaxItems) return true;
        if (items_ == kMaxItems + 1) {
            // Said even when other faults filled the list: it explains why reading stopped.
            errors_.push_back({file_, line, "description too large (more than " +
                                                std::to_string(kMaxItems) + " entries)"});
            // The entry above bypasses failAt, so the fault is counted by hand; otherwise a
            // truncated read could pass as a complete one.
            ++faults_;
        }
        return false;
    }

    // Scalar readers: nothing (and a fault) when the value has the wrong type.
    std::optional<std::string> text(const Field& f, const std::string& what) {
        // Any scalar passes, so an unquoted 12 or true is read as the text "12" or "true". An
        // empty value is null and not a scalar, and is therefore a fault, while a quoted empty
        // string is accepted.
        if (f.value.IsScalar()) return f.value.Scalar();
        fail(f.valueLine(), what + ": \"" + f.key + "\" must be text");
        return std::nullopt;
    }
    // Like text, but for values that must not be empty, such as symbol names and file paths.
    std::optional<std::string> name(const Field& f, const std::string& what) {
        auto s = text(f, what);
        if (s && s->empty()) {
            fail(f.valueLine(), what + ": \"" + f.key + "\" is empty");
            return std::nullopt;
        }
        return s;
    }
    // The key for the message is passed separately because for labels f.key is the label's own
    // name while the faulty value is its frame.
    std::optional<int> integer(const Field& f, const std::string& what, const std::string& key) {
        int out = 0;
        if (f.value.IsScalar() && parseInt(f.value.Scalar(), out)) return out;
        fail(f.valueLine(), what + ": \"" + key + "\" must be a whole number" + got(f.value));
        return std::nullopt;
    }
    std::optional<double> number(const Field& f, const std::string& what) {
        double out = 0;
        if (f.value.IsScalar() && parseDouble(f.value.Scalar(), out)) return out;
        fail(f.valueLine(), what + ": \"" + f.key + "\" must be a number" + got(f.value));
        return std::nullopt;
    }
    // yaml-cpp's conversion decides what counts as a boolean, so yes, no, on and off are taken as
    // well as true and false.
    std::optional<bool> boolean(const Field& f, const std::string& what) {
        bool out = false;
        if (f.value.IsScalar() && YAML::convert<bool>::decode(f.value, out)) return out;
        fail(f.valueLine(), what + ": \"" + f.key + "\" must be true or false" + got(f.value));
        return std::nullopt;
    }
    // Ending for "must be ..." messages that says what was found. A null value adds nothing, as
    // there is nothing to quote. It is public and static so that MapFields can use it too.
    static std::string got(const YAML::Node& v) {
        if (v.IsScalar()) return ", not " + quoted(v.Scalar());
        if (v.IsMap()) return ", not a mapping";
        if (v.IsSequence()) return ", not a list";
        return "";
    }

private:
    // One file of the description: the entry file or one it includes.
    struct Source {
        std::string file;  // asset path
        YAML::Node doc;
        std::vector<Field> symbols;  // this file's symbols whose names are not taken
        // Set by the first pass of readTop and used again by the second. It stays empty for a file
        // without content, so test it before asking ok().
        std::optional<MapFields> top;
    };
    // Where a name was first defined, for the message about the second definition.
    struct Place {
        std::string file;
        int line = 0;
        std::string str() const { return file + ":" + std::to_string(line); }
    };

    std::optional<YAML::Node> loadFile(const std::string& path, int line, const std::string& what);
    void loadIncludes(size_t index, std::vector<std::string>& chain);
    bool claim(std::map<std::string, Place>& taken, const std::string& kind, const std::string& key,
               int line);
    void readTop(ModuleDef& def);
    void readSymbol(const std::string& symName, const Field& f, Symbol& sym);
    void readScripts(const Field& f, Symbol& sym, const std::string& what);
    void readLayer(const YAML::Node& n, int index, Symbol& sym);
    bool readSpan(const YAML::Node& n, const std::string& what, const Symbol& sym, Span& span);
    bool readFrames(const Field* f, const std::string& what, const Symbol& sym, Span& span);
    void readProps(const MapFields& m, const std::string& what, Keyframe& k, bool allowTween);
    void readText(const Field& f, const std::string& what, Span& span);
    void readKeys(const Field& f, const std::string& what, Span& span);
    void readLinkage(const Field& f, ModuleDef& def);
    void readSounds(const Field& f, ModuleDef& def);
    GraphicAssetPtr graphic(const std::string& rel, int line, const std::string& what);
    void checkNesting(const ModuleDef& def);
    std::string modulePath(const std::string& rel) const { return "modules/" + name_ + "/" + rel; }

    std::string name_;
    const AssetReader& assets_;
    GraphicFactory& graphics_;
    std::vector<ContentError>& errors_;
    // File named in faults reported through fail. loadFile changes it for the time of parsing and
    // puts it back; loadIncludes and readTop set it as they move between files.
    std::string file_;
    std::vector<Source> sources_;  // entry file first, then includes in the order met
    size_t bytes_ = 0;             // of all files together
    // First definition of each name across all files. Symbols, linkage names and sounds are
    // separate, so a sound may share its name with a symbol.
    std::map<std::string, Place> symbolPlaces_, linkagePlaces_, soundPlaces_;
    // Every fault, listed or not. Anything other than 0 at the end means no definition is
    // returned.
    size_t faults_ = 0;
    size_t items_ = 0;
    // Names from all files, complete before the first symbol body is read, so a reference can be
    // checked at once whatever the order of definitions.
    std::set<std::string> symbolNames_;
    // Keyed by the path as written in the description, relative to the module folder.
    std::map<std::string, GraphicAssetPtr> graphicCache_;
    std::set<std::string> badGraphics_;
    // Symbols as they are read, including those with faults. They move into the definition only
    // when the whole read had none.
    std::map<std::string, std::shared_ptr<Symbol>> building_;
};

MapFields::MapFields(Parser& p, const YAML::Node& n, int line, const std::string& what,
                     std::initializer_list<const char*> allowed) {
    // ok_ is still false here, which tells the caller to leave the value alone.
    if (!n.IsMap()) {
        p.fail(line, what + " must be a mapping" + Parser::got(n));
        return;
    }
    ok_ = true;
    for (auto it = n.begin(); it != n.end(); ++it) {
        // Paid before the key is examined, so unknown and repeated keys use up the budget too. A
        // mapping reached through several aliases pays again on each visit.
        if (!p.spend(lineOf(it->first))) {
            ok_ = false;
            return;
        }
        if (!it->first.IsScalar()) {
            p.fail(lineOf(it->first), what + ": keys must be names");
            continue;
        }
        std::string key = it->first.Scalar();
        bool known = allowed.size() == 0 ||
                     std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* a) { return key == a; });
        if (!known) {
            std::string msg = what + ": unknown key " + quoted(key);
            for (const char* a : allowed) {
                // Short keys get less tolerance, since two edits could turn them into almost
                // anything. "key" is one edit from "keys" and gets the hint; "nmae" is two edits
                // from "name" and, with four letters, gets none. The first allowed name near
                // enough is offered, not the nearest.
                if (editDistance(key, a) <= (key.size() > 4 ? 2u : 1u)) {
                    msg += std::string(" (did you mean \"") + a + "\"?)";
                    break;
                }
            }
            p.fail(lineOf(it->first), msg);
            continue;
        }
        // yaml-cpp hands over both entries of a repeated key. The first one stays and the second
        // is reported and dropped, so get has a single answer.
        if (get(key.c_str())) {
            p.fail(lineOf(it->first), what + ": key " + quoted(key) + " given twice");
            continue;
        }
        fields_.push_back({key, it->first, it->second});
    }
}

std::shared_ptr<ModuleDef> Parser::run() {
    // The name becomes a folder in every path built by modulePath, so it is checked before
    // anything is read. It must be a single path component: no slash and no leading dot.
    bool safeName = !name_.empty() && isSafeRelativePath(name_) &&
                    name_.find('/') == std::string::npos && name_[0] != '.';
    if (!safeName) {
        // No description path can be formed from a refused name, so the fault is filed under the
        // parent folder.
        file_ = "modules";
        fail(0, "refused module name " + quoted(name_));
        return nullptr;
    }
    file_ = modulePath("module.yaml");
    auto def = std::make_shared<ModuleDef>();
    def->name = name_;
    def->file = file_;

    auto doc = loadFile(file_, 0, "module description");
    if (!doc) return nullptr;
    // The entry file has to be the first element; readTop recognises it by index 0 and takes
    // module, document and root from it.
    sources_.push_back({file_, *doc, {}, std::nullopt});
    // Covers following includes, reading and the nesting check. An exception is filed under
    // whatever file_ holds at that moment.
    try {
        std::vector<std::string> chain{file_};
        loadIncludes(0, chain);
        readTop(*def);
        // Skipped after any fault: half-read symbols would lead to misleading reports about
        // nesting.
        if (faults_ == 0) checkNesting(*def);
    } catch (const std::exception& e) {
        // yaml-cpp may still throw on odd node graphs; that is a fault of the file too.
        fail(0, std::string("unreadable description: ") + e.what());
    }
    // All or nothing: one fault anywhere discards the definition, however much of it was read.
    if (faults_ != 0) return nullptr;
    for (auto& [n, s] : building_) def->symbols[n] = s;
    return def;
}

// Reads and parses one file of the description. A missing file is reported at the line
// that asked for it (0 for the entry file).
std::optional<YAML::Node> Parser::loadFile(const std::string& path, int line, const std::string& what) {
    // On failure the fault belongs to the file that asked for this one, which is why file_ is not
    // switched until the text has been read and its size accepted.
    std::optional<std::string> src = assets_.read(path);
    if (!src) {
        fail(line, what + " not found");
        return std::nullopt;
    }
    // Added before the test, so the running total spans files. Two files of 600000 bytes each
    // exceed the limit of 1048576 at the second, before that one is parsed.
    bytes_ += src->size();
    if (bytes_ > kMaxDescriptionBytes) {
        fail(line, "module description larger than " + std::to_string(kMaxDescriptionBytes) +
                       " bytes" + (sources_.empty() ? "" : " with its included files"));
        return std::nullopt;
    }
    // From here faults concern the new file itself. Both handlers below fall through to the line
    // that restores file_, so the including file is current again whether or not parsing worked.
    const std::string saved = file_;
    file_ = path;
    std::optional<YAML::Node> doc;
    try {
        // A file without content loads as a null node, which counts as loaded; readTop decides
        // whether that is allowed.
        doc = YAML::Load(*src);
    } catch (const YAML::Exception& e) {
        fail(e.mark.is_null() ? 0 : e.mark.line + 1, "YAML syntax: " + e.msg);
    } catch (const std::exception& e) {
        fail(0, std::string("unreadable description: ") + e.what());
    }
    file_ = saved;
    return doc;
}

// Follows the "include" list of a file, depth first. Paths are relative to the module
// folder; a file may be included once, and never by a file it includes itself.
void Parser::loadIncludes(size_t index, std::vector<std::string>& chain) {
    // A copy of the handle and not a reference into sources_, because the recursive call below
    // appends to sources_ and may move its elements.
    const YAML::Node doc = sources_[index].doc;
    // Not reported here: readTop builds a MapFields over the same node and reports it there.
    if (!doc.IsMap()) return;
    file_ = sources_[index].file;
    YAML::Node list;
    // Looked up by hand instead of through MapFields, which would charge the budget and report
    // unknown keys now and then again in readTop.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it->first.IsScalar() && it->first.Scalar() == "include") list = it->second;
    }
    // No include key and an include key with nothing after it both mean there is nothing to
    // follow.
    if (!list.IsDefined() || list.IsNull()) return;
    if (!list.IsSequence()) {
        fail(lineOf(list), "include must be a list of files" + got(list));
        return;
    }
    for (const auto& entry : list) {
        // Set again on each round, because a nested call leaves file_ at the last file it looked
        // at.
        file_ = sources_[index].file;
        const int line = lineOf(entry);
        if (!spend(line)) return;
        if (!entry.IsScalar() || entry.Scalar().empty()) {
            fail(line, "include: each entry must be a file name" + got(entry));
            continue;
        }
        const std::string rel = entry.Scalar();
        if (!isSafeRelativePath(rel)) {
            fail(line, "include: refused path " + quoted(rel));
            continue;
        }
        // Six characters is the least that leaves a name before the extension: "a.yaml" passes and
        // a bare ".yaml" does not. The comparison is case-sensitive.
        if (rel.size() < 6 || rel.compare(rel.size() - 5, 5, ".yaml") != 0) {
            fail(line, "include: " + quoted(rel) + " is not a .yaml file");
            continue;
        }
        const std::string path = modulePath(rel);
        // Asked before the test for a second inclusion. Files on the chain are also in sources_,
        // so with the order reversed a cycle would be reported as a mere repeat.
        if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
            std::string cycle;
            bool on = false;
            for (auto& c : chain) {
                // Leaves out the files that lead up to the cycle. If module.yaml includes a.yaml,
                // a.yaml includes b.yaml and b.yaml includes a.yaml, the text starts at a.yaml and
                // reads a, b, a.
                on = on || c == path;
                if (on) cycle += quoted(c) + " -> ";
            }
            fail(line, "include: " + quoted(rel) + " includes itself: " + cycle + quoted(path));
            continue;
        }
        if (std::any_of(sources_.begin(), sources_.end(),
                        [&](const Source& s) { return s.file == path; })) {
            fail(line, "include: " + quoted(rel) + " is included twice");
            continue;
        }
        auto doc2 = loadFile(path, line, "included file " + quoted(rel));
        if (!doc2) continue;
        // Added before descending, so that the files below can recognise this one as already
        // included.
        sources_.push_back({path, *doc2, {}, std::nullopt});
        chain.push_back(path);
        // chain holds the path from the entry file to the current one, so the new path is pushed
        // for this call alone and popped right after.
        loadIncludes(sources_.size() - 1, chain);
        chain.pop_back();
    }
}

// Records where a name is defined; false (and a fault naming both places) when it is
// already defined in this file or another.
bool Parser::claim(std::map<std::string, Place>& taken, const std::string& kind,
                   const std::string& key, int line) {
    // emplace leaves an existing entry as it is, so a third definition is also reported against
    // the first. Repeats inside one mapping were already dropped by MapFields; what this mainly
    // catches are repeats between files.
    auto [it, fresh] = taken.emplace(key, Place{file_, line});
    if (fresh) return true;
    fail(line, kind + " " + quoted(key) + " is defined twice: here and at " + it->second.str());
    return false;
}

// Goes over sources_ twice, with the entry file's own keys checked in between. sources_ does not
// grow any more at this point, so references to its elements stay valid throughout.
void Parser::readTop(ModuleDef& def) {
    // First every file's names, so that spans and linkage may refer to symbols defined
    // further down or in another file.
    bool anySymbols = false;
    for (size_t i = 0; i < sources_.size(); ++i) {
        Source& src = sources_[i];
        file_ = src.file;
        const bool entry = i == 0;
        if (!src.doc.IsDefined() || src.doc.IsNull()) {
            // An included file may be empty (a scene not written yet); the entry may not.
            if (entry) fail(1, "module description is empty");
            continue;
        }
        if (entry) {
            // Kept in the Source because the second pass reads linkage and sounds from it without
            // checking the keys again.
            src.top.emplace(*this, src.doc, "module description",
                            std::initializer_list<const char*>{"module", "document", "root", "include",
                                                               "linkage", "sounds", "symbols"});
        } else {
            // module, document and root are missing from this list, so an included file that gives
            // one of them gets an unknown key fault.
            src.top.emplace(*this, src.doc, "included file",
                            std::initializer_list<const char*>{"include", "linkage", "sounds", "symbols"});
        }
        if (!src.top->ok()) continue;
        if (const Field* f = src.top->get("symbols")) {
            // Set by the presence of the key, in any file, so an entry file may leave all its
            // symbols to its includes.
            anySymbols = true;
            MapFields all(*this, *f, "symbols", {});
            for (auto& sf : all.all()) {
                // A name already taken is not queued, so the body of the second definition is not
                // read.
                if (!claim(symbolPlaces_, "symbol", sf.key, sf.line())) continue;
                symbolNames_.insert(sf.key);
                // Copied, since the MapFields it comes from ends with this block.
                src.symbols.push_back(sf);
            }
        }
    }
    // Without a usable entry file the checks below have nothing to look at, and the reason has
    // been reported already.
    if (sources_.empty() || !sources_[0].top || !sources_[0].top->ok()) return;

    file_ = sources_[0].file;
    const MapFields& top = *sources_[0].top;
    if (const Field* f = top.get("module")) {
        auto v = text(*f, "module description");
        if (v && *v != name_)
            fail(f->valueLine(), "module name " + quoted(*v) + " does not match its folder " +
                                       quoted(name_));
    } else {
        fail(1, "module description: missing \"module\" (the module's name)");
    }
    if (const Field* f = top.get("document")) {
        if (auto v = name(*f, "module description")) def.documentClass = *v;
    }
    if (!anySymbols) fail(1, "module description: missing \"symbols\"");
    if (const Field* f = top.get("root")) {
        if (auto v = name(*f, "module description")) {
            def.rootSymbol = *v;
            if (!symbolNames_.count(*v))
                fail(f->valueLine(), "root symbol " + quoted(*v) + " is not defined");
        }
    } else {
        fail(1, "module description: missing \"root\" (the root symbol)");
    }

    for (Source& src : sources_) {
        if (!src.top || !src.top->ok()) continue;
        file_ = src.file;
        for (auto& sf : src.symbols) {
            auto sym = std::make_shared<Symbol>();
            sym->name = sf.key;
            // Line and file are stored in the symbol because checkNesting reports on it after all
            // files have been read.
            sym->line = sf.line();
            sym->file = src.file;
            if (sf.key.empty()) fail(sf.line(), "symbols: a symbol name is empty");
            readSymbol(sf.key, sf, *sym);
            // Stored even if reading it produced faults; run then drops everything anyway.
            building_[sf.key] = sym;
        }
        if (const Field* f = src.top->get("linkage")) readLinkage(*f, def);
        if (const Field* f = src.top->get("sounds")) readSounds(*f, def);
    }
}

void Parser::readSymbol(const std::string& symName, const Field& f, Symbol& sym) {
    const std::string what = "symbol " + quoted(symName);
    MapFields m(*this, f, what, {"frames", "class", "labels", "scripts", "layers"});
    if (!m.ok()) return;

    // Read before labels, scripts and layers, whose frame numbers are checked against sym.frames.
    // Fields are fetched by name, so the order of keys in the file does not matter.
    if (const Field* fr = m.get("frames")) {
        if (auto v = integer(*fr, what, "frames")) {
            if (*v < 1 || *v > kMaxFrames) {
                fail(fr->valueLine(), what + ": frames must be between 1 and " +
                                            std::to_string(kMaxFrames));
            } else {
                sym.frames = *v;
            }
        }
    }
    if (const Field* c = m.get("class")) {
        if (auto v = name(*c, what)) sym.className = *v;
    }
    if (const Field* l = m.get("labels")) {
        MapFields labels(*this, *l, what + " labels", {});
        // The labels seen so far by frame. sym.labels maps the other way and could not show that
        // a: 5 and b: 5 claim the same frame.
        std::map<int, std::string> byFrame;
        for (auto& lf : labels.all()) {
            if (lf.key.empty()) {
                fail(lf.line(), what + ": a label is empty");
                continue;
            }
            auto frame = integer(lf, what + " label " + quoted(lf.key), "frame");
            if (!frame) continue;
            if (*frame < 1 || *frame > sym.frames) {
                fail(lf.valueLine(), what + ": label " + quoted(lf.key) + " at frame " +
                                           std::to_string(*frame) + " is outside frames 1-" +
                                           std::to_string(sym.frames));
                continue;
            }
            auto [it, fresh] = byFrame.emplace(*frame, lf.key);
            if (!fresh) {
                fail(lf.line(), what + ": frame " + std::to_string(*frame) +
                                    " has two labels, " + quoted(it->second) + " and " +
                                    quoted(lf.key));
                continue;
            }
            sym.labels[lf.key] = *frame;
        }
    }
    if (const Field* s = m.get("scripts")) readScripts(*s, sym, what);
    if (const Field* ls = m.get("layers")) {
        if (!ls->value.IsSequence()) {
            fail(ls->valueLine(), what + ": layers must be a list" + got(ls->value));
            return;
        }
        int index = 0;
        for (const auto& ln : ls->value) {
            // Charged for the list entry itself; the layer's keys and spans are charged separately
            // as they are read.
            if (!spend(lineOf(ln))) return;
            readLayer(ln, ++index, sym);
        }
    }
}

void Parser::readScripts(const Field& f, Symbol& sym, const std::string& what) {
    MapFields scripts(*this, f, what + " scripts", {});
    for (auto& sf : scripts.all()) {
        // Script frames are the keys of the mapping, so they arrive as text and are parsed here
        // instead of through integer.
        int frame = 0;
        if (!parseInt(sf.key, frame)) {
            fail(sf.line(), what + ": script frame " + quoted(sf.key) + " must be a whole number");
            continue;
        }
        const std::string at = what + ": script at frame " + std::to_string(frame);
        if (frame < 1 || frame > sym.frames) {
            fail(sf.line(), at + " is outside frames 1-" + std::to_string(sym.frames));
            continue;
        }
        // MapFields compares keys as text, so "5" and "+5" pass it as two keys. Both parse to
        // frame 5, and the second is caught here.
        if (sym.scripts.count(frame)) {
            fail(sf.line(), at + " is given twice");
            continue;
        }
        FrameScript script;
        if (sf.value.IsScalar()) {
            if (sf.value.Scalar() != "stop") {
                fail(sf.valueLine(), at + ": " + quoted(sf.value.Scalar()) +
                                           " is not a script (stop, {dispatch: name} or "
                                           "{stop: true, dispatch: name})");
                continue;
            }
            script.stop = true;
        } else {
            MapFields sm(*this, sf, at, {"stop", "dispatch"});
            if (!sm.ok()) continue;
            if (const Field* st = sm.get("stop")) {
                if (auto v = boolean(*st, at)) script.stop = *v;
            }
            if (const Field* d = sm.get("dispatch")) {
                if (auto v = name(*d, at)) script.dispatch = *v;
            }
            // Catches {stop: false} and an empty mapping. When dispatch was given but could not be
            // used, its own fault is already recorded, and the last test prevents a second message
            // for it.
            if (!script.stop && script.dispatch.empty() && !sm.get("dispatch")) {
                fail(sf.valueLine(), at + " does nothing");
                continue;
            }
        }
        sym.scripts[frame] = script;
    }
}

void Parser::readLayer(const YAML::Node& n, int index, Symbol& sym) {
    // The position, counted from 1, identifies the layer until a name has been read; from then on
    // messages use the name.
    std::string what = "layer " + std::to_string(index) + " in symbol " + quoted(sym.name);
    MapFields m(*this, n, what, {"name", "spans"});
    if (!m.ok()) return;
    Layer layer;
    if (const Field* nf = m.get("name")) {
        if (auto v = text(*nf, what)) {
            layer.name = *v;
            what = "layer " + quoted(*v) + " in symbol " + quoted(sym.name);
        }
    }
    if (const Field* sp = m.get("spans")) {
        if (!sp->value.IsSequence()) {
            fail(sp->valueLine(), what + ": spans must be a list" + got(sp->value));
        } else {
            for (const auto& sn : sp->value) {
                // Leaves the loop but not the method, so the spans read so far are still checked
                // and stored.
                if (!spend(lineOf(sn))) break;
                Span span;
                // A span with faults inside is left out, so the overlap check below does not
                // compare frame ranges that may be wrong.
                if (readSpan(sn, "span of " + what, sym, span)) layer.spans.push_back(std::move(span));
            }
        }
    }

    // The file may list spans in any order. Spans with the same first frame keep their order from
    // the file, so overlap messages are the same from run to run.
    std::stable_sort(layer.spans.begin(), layer.spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    // Comparing neighbours would not be enough. For 1-20, 2-3 and 10-12 the third clears 2-3 but
    // lies inside 1-20, which reach still points to because 3 is not beyond 20. Ranges include
    // both ends: 1-5 and 6-10 fit, 1-5 and 5-9 overlap.
    const Span* reach = nullptr;  // the span that ends last so far
    for (const Span& s : layer.spans) {
        if (reach && s.first <= reach->last) {
            fail(s.line, "span of " + what + ": frames " + std::to_string(s.first) + "-" +
                             std::to_string(s.last) + " overlap the span at line " +
                             std::to_string(reach->line) + " (frames " +
                             std::to_string(reach->first) + "-" + std::to_string(reach->last) +
                             ")");
        }
        if (!reach || s.last > reach->last) reach = &s;
    }

    // Ids run through the whole symbol: after layers of 3 and 2 spans the next layer starts at 5.
    // They are given after sorting, so within a layer they follow frame order, and before the
    // push, so the new layer does not count itself.
    int nextId = 0;
    for (const Layer& l : sym.layers) nextId += static_cast<int>(l.spans.size());
    for (Span& s : layer.spans) s.id = nextId++;
    sym.layers.push_back(std::move(layer));
}

bool Parser::readSpan(const YAML::Node& n, const std::string& what, const Symbol& sym, Span& span) {
    span.line = lineOf(n);
    MapFields m(*this, n, what,
                {"frames", "graphic", "symbol", "text", "name", "keys", "mouse", "x", "y",
                 "scaleX", "scaleY", "scale", "rotation", "alpha", "visible"});
    if (!m.ok()) return false;
    // Comparing with this count at the end shows whether anything below failed, without passing a
    // result through each helper. Faults in the span's key names were counted earlier and do not
    // make the span unusable.
    const size_t before = faults_;

    // Comes first because readKeys checks against span.first and span.last, and a span without
    // keys takes its single frame from there. The result is not needed: a failure shows in
    // faults_.
    readFrames(m.get("frames"), what, sym, span);

    const Field* g = m.get("graphic");
    const Field* s = m.get("symbol");
    const Field* t = m.get("text");
    // Each test gives 0 or 1, so the sum is the number of kinds given. Reading goes on after a
    // wrong count so that faults inside the given ones are reported in the same run.
    int kinds = (g != nullptr) + (s != nullptr) + (t != nullptr);
    if (kinds == 0) fail(span.line, what + ": places nothing (give one of graphic, symbol, text)");
    if (kinds > 1) fail(span.line, what + ": give only one of graphic, symbol, text");

    // Read before readText, which compares it with a name given inside the text.
    if (const Field* nf = m.get("name")) {
        if (auto v = text(*nf, what)) span.name = *v;
    }
    if (g) {
        if (auto rel = name(*g, what)) span.graphic = graphic(*rel, g->valueLine(), what);
    }
    if (s) {
        if (auto v = name(*s, what)) {
            span.symbol = *v;
            if (!symbolNames_.count(*v)) fail(s->valueLine(), what + ": unknown symbol " + quoted(*v));
        }
    }
    if (t) readText(*t, what, span);
    if (const Field* mf = m.get("mouse")) {
        if (auto v = boolean(*mf, what)) span.mouseEnabled = *v;
    }

    if (const Field* kf = m.get("keys")) {
        // With keys present the values belong to the individual keys, so the same properties on
        // the span itself would have no clear frame to apply to.
        for (const char* p : {"x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible"}) {
            if (const Field* direct = m.get(p)) {
                fail(direct->line(), what + ": \"" + p +
                                         "\" given on a span with keys (put it in a key)");
            }
        }
        readKeys(*kf, what, span);
    } else {
        // A span without keys gets one keyframe at its first frame, so an accepted span always has
        // at least one key.
        Keyframe k;
        k.frame = span.first;
        readProps(m, what, k, false);
        span.keys.push_back(k);
    }
    return faults_ == before;
}

// Accepts nothing, "all", a single frame or a pair; 7 becomes 7-7 and [3, 9] becomes 3-9, both
// ends included.
bool Parser::readFrames(const Field* f, const std::string& what, const Symbol& sym, Span& span) {
    // The full range is set before any check, so after a fault the span's keys are checked against
    // the widest range and do not add faults that merely follow from this one.
    span.first = 1;
    span.last = sym.frames;
    if (!f || (f->value.IsScalar() && f->value.Scalar() == "all")) return true;
    const YAML::Node& v = f->value;
    int a = 0, b = 0;
    if (v.IsScalar() && parseInt(v.Scalar(), a)) {
        b = a;
    } else if (v.IsSequence() && v.size() == 2 && v[0].IsScalar() && v[1].IsScalar() &&
               parseInt(v[0].Scalar(), a) && parseInt(v[1].Scalar(), b)) {
    } else {
        fail(lineOf(v), what + ": frames must be all, a frame or [first, last]" + got(v));
        return false;
    }
    if (a > b) {
        fail(lineOf(v), what + ": frames " + std::to_string(a) + "-" + std::to_string(b) +
                            " end before they start");
        return false;
    }
    // a is known not to exceed b here, so testing the lower end of one and the upper end of the
    // other bounds both.
    if (a < 1 || b > sym.frames) {
        fail(lineOf(v), what + ": frames " + std::to_string(a) + "-" + std::to_string(b) +
                            " are outside frames 1-" + std::to_string(sym.frames));
        return false;
    }
    span.first = a;
    span.last = b;
    return true;
}

// Fills the properties shared by plain spans and keys. A property that is absent, or whose value
// could not be read, is left without a value in the keyframe instead of getting a default here.
void Parser::readProps(const MapFields& m, const std::string& what, Keyframe& k, bool allowTween) {
    auto num = [&](const char* key, std::optional<double>& out) {
        if (const Field* f = m.get(key)) out = number(*f, what);
    };
    num("x", k.x);
    num("y", k.y);
    num("rotation", k.rotation);
    num("scaleX", k.scaleX);
    num("scaleY", k.scaleY);
    // Shorthand that sets both axes. Given next to scaleX or scaleY it would be unclear which
    // value wins, so that is a fault even if the numbers agree.
    if (const Field* f = m.get("scale")) {
        if (m.get("scaleX") || m.get("scaleY")) {
            fail(f->line(), what + ": \"scale\" together with \"scaleX\" or \"scaleY\"");
        } else if (auto v = number(*f, what)) {
            k.scaleX = k.scaleY = *v;
        }
    }
    if (const Field* f = m.get("alpha")) {
        auto v = number(*f, what);
        // When the number could not be read v is empty, the range test is skipped and the empty
        // value is stored, so there is no second fault.
        if (v && (*v < 0 || *v > 1)) {
            fail(f->valueLine(), what + ": alpha must be between 0 and 1");
        } else {
            k.alpha = v;
        }
    }
    if (const Field* f = m.get("visible")) k.visible = boolean(*f, what);
    if (!allowTween) return;
    if (const Field* f = m.get("tween")) {
        bool on = false;
        if (!f->value.IsScalar()) {
            // Ease names are tried before booleans. true stands for linear, and false is accepted
            // and means the same as leaving tween out.
            fail(f->valueLine(), what + ": \"tween\" must be an ease name" + got(f->value));
        } else if (auto e = easeByName(f->value.Scalar())) {
            k.tween = *e;
        } else if (YAML::convert<bool>::decode(f->value, on)) {
            if (on) k.tween = Ease::Linear;
        } else {
            fail(f->valueLine(), what + ": unknown ease " + quoted(f->value.Scalar()) +
                                       " (quadOut, quadIn, quadInOut, backInOut, cubicInOut, "
                                       "linear or true)");
        }
    }
}

// The stored keys lie inside the span and their frames strictly increase, which also means no two
// share a frame.
void Parser::readKeys(const Field& f, const std::string& what, Span& span) {
    if (!f.value.IsSequence() || f.value.size() == 0) {
        fail(f.valueLine(), what + ": keys must be a list of at least one key" + got(f.value));
        return;
    }
    // Counts list positions from 1, including keys that turn out to be faulty, so the number in a
    // message matches the place in the file.
    int index = 0;
    for (const auto& kn : f.value) {
        if (!spend(lineOf(kn))) return;
        ++index;
        const std::string kwhat = what + ": key " + std::to_string(index);
        MapFields km(*this, kn, kwhat,
                     {"frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha",
                      "visible", "tween"});
        if (!km.ok()) continue;
        Keyframe k;
        if (const Field* fr = km.get("frame")) {
            auto v = integer(*fr, kwhat, "frame");
            if (!v) continue;
            k.frame = *v;
        } else if (index == 1) {
            // Only the first key may leave out its frame. In a span over frames 10-20 it then sits
            // at 10.
            k.frame = span.first;
        } else {
            fail(lineOf(kn), kwhat + " has no frame");
            continue;
        }
        if (k.frame < span.first || k.frame > span.last) {
            fail(lineOf(kn), kwhat + " at frame " + std::to_string(k.frame) +
                                 " is outside its span (frames " + std::to_string(span.first) +
                                 "-" + std::to_string(span.last) + ")");
            continue;
        }
        // Stored keys are already in rising order, so comparing with the last one covers them all.
        if (!span.keys.empty() && k.frame <= span.keys.back().frame) {
            fail(lineOf(kn), kwhat + " at frame " + std::to_string(k.frame) +
                                 " does not come after the key at frame " +
                                 std::to_string(span.keys.back().frame));
            continue;
        }
        readProps(km, kwhat, k, true);
        span.keys.push_back(k);
    }
    // A tween runs from its key to the next one, so the last key cannot have any.
    if (!span.keys.empty() && span.keys.back().tween) {
        fail(lineOf(f.value[f.value.size() - 1]),
             what + ": the last key has a tween but no key to tween to");
    }
}

void Parser::readText(const Field& f, const std::string& what, Span& span) {
    const std::string twhat = what + " text";
    MapFields m(*this, f, twhat,
                {"name", "text", "font", "size", "color", "bold", "width", "height", "align"});
    if (!m.ok()) return;
    TextDef def;
    if (const Field* nf = m.get("name")) {
        if (auto v = text(*nf, twhat)) {
            // The instance name may stand on the span, in the text or in both, provided the two
            // agree.
            if (!span.name.empty() && span.name != *v) {
                fail(nf->line(), what + ": two instance names, " + quoted(span.name) + " and " +
                                     quoted(*v));
            }
            span.name = *v;
        }
    }
    if (const Field* tf = m.get("text")) {
        // A text key with nothing after it is allowed and leaves the text as it was, although
        // text() would report it.
        if (!tf->value.IsNull()) {
            if (auto v = text(*tf, twhat)) def.text = *v;
        }
    }
    if (const Field* ff = m.get("font")) {
        if (auto v = name(*ff, twhat)) def.style.font = *v;
    }
    // Zero is refused and the limit itself is allowed: with a limit of 1000, 0 and 1000.5 are
    // faults and 1000 is not. On a fault out keeps the value it had.
    auto positive = [&](const char* key, double limit, double& out) {
        const Field* pf = m.get(key);
        if (!pf) return;
        auto v = number(*pf, twhat);
        if (!v) return;
        if (*v <= 0 || *v > limit) {
            fail(pf->valueLine(), twhat + ": \"" + key + "\" must be above 0 and at most " +
                                        std::to_string(static_cast<int>(limit)));
            return;
        }
        out = *v;
    };
    positive("size", 1000, def.style.size);
    positive("width", kMaxTextBox, def.width);
    positive("height", kMaxTextBox, def.height);
    if (const Field* cf = m.get("color")) {
        std::string c = cf->value.IsScalar() ? cf->value.Scalar() : std::string();
        std::string hex;
        // Both notations are cut down to the bare digits, as std::from_chars with base 16 takes no
        // prefix. "#ff8000" and 0xff8000 both leave "ff8000", which is 16744448. Anything else
        // leaves hex empty and fails the length test below.
        if (c.size() == 7 && c[0] == '#') hex = c.substr(1);
        if (c.size() == 8 && c[0] == '0' && (c[1] == 'x' || c[1] == 'X')) hex = c.substr(2);
        unsigned value = 0;
        auto r = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Six digits and a full read are both required: "#12345g" has the right length but parsing
        // stops at the g.
        if (hex.size() == 6 && r.ec == std::errc() && r.ptr == hex.data() + hex.size()) {
            def.style.color = value;
        } else {
            // An unquoted #rrggbb is a YAML comment, which leaves the value empty.
            fail(cf->valueLine(), twhat + ": color must be \"#rrggbb\" (quoted)" + got(cf->value));
        }
    }
    if (const Field* bf = m.get("bold")) {
        if (auto v = boolean(*bf, twhat)) def.style.bold = *v;
    }
    if (const Field* af = m.get("align")) {
        auto v = text(*af, twhat);
        if (v && *v == "left") {
            def.style.align = TextAlign::Left;
        } else if (v && *v == "center") {
            def.style.align = TextAlign::Center;
        } else if (v && *v == "right") {
            def.style.align = TextAlign::Right;
        } else if (v) {
            // Reached only with a value that was read but not recognised; a value of the wrong
            // type has already been reported by text.
            fail(af->valueLine(), twhat + ": align must be left, center or right, not " + quoted(*v));
        }
    }
    span.text = def;
}

void Parser::readLinkage(const Field& f, ModuleDef& def) {
    MapFields m(*this, f, "linkage", {});
    for (auto& lf : m.all()) {
        const std::string what = "linkage " + quoted(lf.key);
        // The name is claimed before its target is checked, so a second definition is reported
        // even if the first one was faulty.
        if (!claim(linkagePlaces_, "linkage name", lf.key, lf.line())) continue;
        auto v = name(lf, what);
        if (!v) continue;
        if (!symbolNames_.count(*v)) {
            fail(lf.valueLine(), what + ": unknown symbol " + quoted(*v));
            continue;
        }
        def.linkage[lf.key] = *v;
    }
}

void Parser::readSounds(const Field& f, ModuleDef& def) {
    MapFields m(*this, f, "sounds", {});
    for (auto& sf : m.all()) {
        const std::string what = "sound " + quoted(sf.key);
        if (!claim(soundPlaces_, "sound", sf.key, sf.line())) continue;
        auto rel = name(sf, what);
        if (!rel) continue;
        if (!isSafeRelativePath(*rel)) {
            fail(sf.valueLine(), what + ": refused path " + quoted(*rel));
            continue;
        }
        // A path of fewer than four characters gives an empty extension and is refused below. Case
        // is ignored: "hit.OGG" yields ".ogg".
        std::string ext = rel->size() >= 4 ? rel->substr(rel->size() - 4) : std::string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".ogg" && ext != ".wav") {
            fail(sf.valueLine(), what + ": " + quoted(*rel) + " is not an .ogg or .wav file");
            continue;
        }
        std::string path = modulePath(*rel);
        // Existence is all that is tested; the sound's contents are not read here.
        if (!assets_.exists(path)) {
            fail(sf.valueLine(), what + ": missing sound file " + quoted(*rel));
            continue;
        }
        // Stores the full asset path under modules/, not the relative one from the description.
        def.soundFiles[sf.key] = path;
    }
}

// Returns null after a fault reported now or at an earlier use of the same file. A fault has been
// counted either way, so a span holding a null drawing from here never reaches a returned
// definition.
GraphicAssetPtr Parser::graphic(const std::string& rel, int line, const std::string& what) {
    if (!isSafeRelativePath(rel)) {
        fail(line, what + ": refused drawing path " + quoted(rel));
        return nullptr;
    }
    // One drawing per file, shared by every span that shows it.
    if (auto it = graphicCache_.find(rel); it != graphicCache_.end()) return it->second;
    if (badGraphics_.count(rel)) return nullptr;  // reported at its first use
    const std::string path = modulePath(rel);
    std::optional<std::string> svg = assets_.read(path);
    if (!svg) {
        badGraphics_.insert(rel);
        fail(line, what + ": missing drawing " + quoted(rel));
        return nullptr;
    }
    std::string why;
    GraphicAssetPtr g;
    // An exception from the factory is turned into a reason and then treated like a null result,
    // so one bad drawing does not end the reading of the rest.
    try {
        g = graphics_.fromSvg(*svg, path, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!g) {
        badGraphics_.insert(rel);
        fail(line, what + ": drawing " + quoted(rel) + " is not usable: " +
                       (why.empty() ? std::string("no reason given") : why));
        return nullptr;
    }
    graphicCache_[rel] = g;
    return g;
}

// Symbols may not contain themselves, and one instance may not build an absurd number of
// clips (a few nested symbols with many spans multiply).
void Parser::checkNesting(const ModuleDef&) {
    // White symbols have not been visited, Gray ones are on the stack and Black ones are finished
    // and counted. The walk uses its own stack, so deep nesting does not deepen the call stack.
    // White comes first because a new map entry starts as zero.
    enum Mark { White, Gray, Black };
    std::map<std::string, Mark> mark;
    // Clips below one instance of a finished symbol, not counting that instance itself.
    std::map<std::string, unsigned long long> clips;
    // A symbol and the position of the next span to look at, so the walk can resume there after a
    // child is done.
    struct Frame {
        const Symbol* sym;
        size_t layer = 0, span = 0;
    };
    for (auto& [startName, start] : building_) {
        // Already handled as part of an earlier symbol, so each symbol is counted once however
        // often it is used.
        if (mark[startName] != White) continue;
        std::vector<Frame> stack{{start.get()}};
        mark[startName] = Gray;
        while (!stack.empty()) {
            // This reference is invalid after the push further down, because the vector may move
            // its elements; nothing reads it between the push and the next round.
            Frame& top = stack.back();
            const Symbol& sym = *top.sym;
            if (top.layer < sym.layers.size()) {
                const Layer& layer = sym.layers[top.layer];
                if (top.span >= layer.spans.size()) {
                    ++top.layer;
                    top.span = 0;
                    continue;
                }
                // The position advances before the child is pushed, so on return the walk
                // continues with the following span instead of entering the same child again.
                const Span& s = layer.spans[top.span++];
                auto child = building_.find(s.symbol);
                // Spans that show a drawing or text have no symbol and therefore nothing to
                // descend into.
                if (s.symbol.empty() || child == building_.end()) continue;
                Mark cm = mark[s.symbol];
                if (cm == White) {
                    mark[s.symbol] = Gray;
                    stack.push_back({child->second.get()});
                } else if (cm == Gray) {
                    std::string chain;
                    bool on = false;
                    // Skips the symbols above the cycle. With a holding b, b holding c and c
                    // holding b, the message lists b, c, b. The walk then goes on, so further
                    // cycles are found too.
                    for (const Frame& f : stack) {
                        on = on || f.sym->name == s.symbol;
                        if (on) chain += quoted(f.sym->name) + " -> ";
                    }
                    failAt(sym.file, s.line, "symbol " + quoted(sym.name) + " contains itself: " +
                                                 chain + quoted(s.symbol));
                }
                continue;
            }
            // All children are done: count what one instance builds.
            unsigned long long n = 0;
            bool childTooBig = false;
            for (const Layer& l : sym.layers) {
                for (const Span& s : l.spans) {
                    // One clip for the span itself, plus whatever its symbol builds. If A has 100
                    // drawings, B has 100 spans of A and C has 100 spans of B, then A builds 100,
                    // B 100 * 101 = 10100 and C 100 * 10101 = 1010100, which is over the limit.
                    unsigned long long c = 1;
                    if (!s.symbol.empty() && mark[s.symbol] == Black) c += clips[s.symbol];
                    childTooBig = childTooBig || c > kMaxInstances;
                    // Held at one above the limit: still recognisable as too many, while sums
                    // through further levels cannot overflow.
                    n = std::min(n + c, kMaxInstances + 1);
                }
            }
            clips[sym.name] = n;
            if (n > kMaxInstances && !childTooBig)
                failAt(sym.file, sym.line, "symbol " + quoted(sym.name) + " would build more than " +
                                               std::to_string(kMaxInstances) + " clips");
            mark[sym.name] = Black;
            stack.pop_back();
        }
    }
}

}  // namespace

// Each call uses a fresh Parser, so limits, caches and fault counts start at zero. Faults are
// appended to errors and earlier entries stay. The result is null exactly when this call found at
// least one fault.
std::shared_ptr<ModuleDef> parseModule(const std::string& name, const AssetReader& assets,
                                       GraphicFactory& graphics, std::vector<ContentError>& errors) {
    return Parser(name, assets, graphics, errors).run();
}

}  // namespace rt
