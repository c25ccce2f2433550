// Reading the fields of one mapping of a description: known keys, types and bounds.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/module/Reader.h"

namespace rt::modread {

// Makes text from a description fit for a one-line message: control characters become '?', and
// anything past 60 bytes is cut and marked with "...".
std::string quoted(const std::string& s) {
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

// yaml-cpp counts lines from 0, so 1 is added; a result of 0 means the place is unknown.
int lineOf(const YAML::Node& n) {
    if (!n.IsDefined()) return 0;
    YAML::Mark m = n.Mark();
    return m.is_null() ? 0 : m.line + 1;
}

// Levenshtein distance ignoring case, kept in a single row of the table. diag holds the previous
// row's value at j - 1, which the row has already overwritten. Two swapped letters cost 2: "widht"
// is 2 away from "width".
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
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

// Succeeds only when the whole string is one number that fits: "12px", an empty string and an
// overflowing value all fail. from_chars takes no leading '+', so it is skipped by hand and "+5"
// gives 5.
bool parseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

// Same rules as parseInt, but from_chars also reads "inf" and "nan", which the isfinite test turns
// away.
bool parseDouble(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e && std::isfinite(out);
}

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

// Collects the entries of one mapping. With both key lists empty any key is accepted, which suits
// mappings keyed by names the author chooses. A bad entry is reported and left out while ok stays
// true; ok is false only when the node is no mapping or the entry budget ran out.
MapFields::MapFields(Reader& r, const YAML::Node& n, int line, const std::string& what, Keys allowed,
                     Keys moreAllowed) {
    if (!n.IsMap()) {
        r.fail(line, what + " must be a mapping" + Reader::got(n));
        return;
    }
    ok_ = true;
    const bool any = allowed.size() == 0 && moreAllowed.size() == 0;
    auto isAllowed = [&](const std::string& key) {
        auto match = [&](const char* a) { return key == a; };
        return std::any_of(allowed.begin(), allowed.end(), match) ||
               std::any_of(moreAllowed.begin(), moreAllowed.end(), match);
    };
    // The cap keeps a huge mapping from reserving room for entries the budget may never let
    // through; the vector still grows past 32 when needed.
    fields_.reserve(std::min<size_t>(n.size(), 32));
    // One pass over the entries, each looked at once: every yaml-cpp iterator step and
    // node copy takes a reference count, and a level has thousands of mappings.
    for (const auto& entry : n) {
        const YAML::Node& keyNode = entry.first;
        const int line = lineOf(keyNode);
        if (!r.spend(line)) {
            ok_ = false;
            return;
        }
        if (!keyNode.IsScalar()) {
            r.fail(line, what + ": keys must be names");
            continue;
        }
        const std::string& key = keyNode.Scalar();
        if (!any && !isAllowed(key)) {
            std::string msg = what + ": unknown key " + quoted(key);
            for (Keys list : {allowed, moreAllowed}) {
                for (const char* a : list) {
                    // The message ends in a quote until a suggestion is added and in ')'
                    // afterwards, so only the first close key is offered. Keys of up to 4 letters
                    // may differ by 1 edit, longer ones by 2: "colr" still finds "color".
                    if (msg.back() != ')' && editDistance(key, a) <= (key.size() > 4 ? 2u : 1u))
                        msg += std::string(" (did you mean \"") + a + "\"?)";
                }
            }
            r.fail(line, msg);
            continue;
        }
        // The first value given for a key is the one kept.
        if (get(key.c_str())) {
            r.fail(line, what + ": key " + quoted(key) + " given twice");
            continue;
        }
        fields_.push_back({key, line, entry.second});
    }
}

// faults_ counts every fault, while the list gets at most kMaxReported of them through here, then
// one closing line.
void Reader::failAt(const std::string& file, int line, std::string message) {
    // A garbage file could fault on every line; the first few hundred say enough.
    if (faults_ < kMaxReported) {
        errors_.push_back({file, line, std::move(message)});
    } else if (faults_ == kMaxReported) {
        errors_.push_back({file, line, "too many faults; the rest are not listed"});
    }
    ++faults_;
}

bool Reader::spend(int line) {
    if (++items_ <= kMaxItems) return true;
    // True for exactly one call, so the message appears once although every later call also
    // returns false.
    if (items_ == kMaxItems + 1) {
        // Said even when other faults filled the list: it explains why reading stopped.
        errors_.push_back({file_, line, "description too large (more than " +
                                            std::to_string(kMaxItems) + " entries)"});
        ++faults_;
    }
    return false;
}

std::optional<std::string> Reader::text(const Field& f, const std::string& what) {
    if (f.value.IsScalar()) return f.value.Scalar();
    fail(f.valueLine(), what + ": \"" + f.key + "\" must be text");
    return std::nullopt;
}

std::optional<std::string> Reader::name(const Field& f, const std::string& what) {
    auto s = text(f, what);
    if (s && s->empty()) {
        fail(f.valueLine(), what + ": \"" + f.key + "\" is empty");
        return std::nullopt;
    }
    return s;
}

std::optional<int> Reader::integer(const Field& f, const std::string& what, const std::string& key) {
    int out = 0;
    if (f.value.IsScalar() && parseInt(f.value.Scalar(), out)) return out;
    fail(f.valueLine(), what + ": \"" + key + "\" must be a whole number" + got(f.value));
    return std::nullopt;
}

std::optional<double> Reader::number(const Field& f, const std::string& what) {
    double out = 0;
    if (f.value.IsScalar() && parseDouble(f.value.Scalar(), out)) return out;
    fail(f.valueLine(), what + ": \"" + f.key + "\" must be a number" + got(f.value));
    return std::nullopt;
}

std::optional<bool> Reader::boolean(const Field& f, const std::string& what) {
    bool out = false;
    // The yaml-cpp conversion accepts yes/no and on/off as well as true/false.
    if (f.value.IsScalar() && YAML::convert<bool>::decode(f.value, out)) return out;
    fail(f.valueLine(), what + ": \"" + f.key + "\" must be true or false" + got(f.value));
    return std::nullopt;
}

std::string Reader::got(const YAML::Node& v) {
    if (v.IsScalar()) return ", not " + quoted(v.Scalar());
    if (v.IsMap()) return ", not a mapping";
    if (v.IsSequence()) return ", not a list";
    // A null or undefined value adds nothing to the message.
    return "";
}

}  // namespace rt::modread
