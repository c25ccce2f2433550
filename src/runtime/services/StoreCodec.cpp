/*
 * Turns a map of named values into checked text and back. encode writes the header and one line
 * per entry, then passes that to seal, which appends the count and checksum. decode works from the
 * outside in: size, trailer and checksum come first, and entries are parsed only once those hold.
 * The first failure sets error and yields no map, so a caller never gets part of a store.
 */
#include "runtime/services/StoreCodec.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace rt::storecodec {

namespace {

constexpr const char* kHeader = "vessa-store 1";

// Hashes the first n bytes of s, so decode can check the text before the trailer without copying
// it; n must not exceed s.size(). The unsigned char cast keeps bytes above 127 from being
// sign-extended into the upper bits of h.
uint32_t fnv1a(const std::string& s, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(s[i]);
        h *= 16777619u;
    }
    return h;
}

// Padded to eight lower-case digits, 255 giving "000000ff", because decode compares the checksum
// as text.
std::string hex8(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// The word must be a number to its last character: "12x", "+5" and, with a 32-bit int, 3000000000
// all fail.
bool parseInt(const std::string& word, int& out) {
    const char* b = word.data();
    const char* e = b + word.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && !word.empty();
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

bool validKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (unsigned char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string encode(const StoreMap& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "int " + key + " " + std::to_string(*i) + "\n";
        } else if (const bool* b = std::get_if<bool>(&value)) {
            out += "bool " + key + (*b ? " true\n" : " false\n");
        } else {
            // An empty list leaves two words, "ints" and the key, which decode reads back as an
            // empty list.
            out += "ints " + key;
            for (int v : std::get<std::vector<int>>(value)) out += " " + std::to_string(v);
            out += "\n";
        }
    }
    return seal(std::move(out), values.size());
}

std::string seal(std::string body, size_t entries) {
    // The hash is taken before += appends, so it covers the body alone. The body must finish with
    // a line end, or the trailer would run on from the last entry.
    body += "end " + std::to_string(entries) + " " + hex8(fnv1a(body, body.size())) + "\n";
    return body;
}

std::optional<StoreMap> decode(const std::string& text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "file too large";
        return std::nullopt;
    }
    // The trailer is the last line; everything before it is checksummed.
    if (text.empty() || text.back() != '\n') {
        error = "truncated (no final line end)";
        return std::nullopt;
    }
    // Starting at size() - 2 steps over the final line end. For a text of just one line end the
    // subtraction wraps to the largest size_t, rfind gives 0, and the empty trailer is refused
    // below.
    size_t trailerStart = text.rfind('\n', text.size() - 2);
    trailerStart = trailerStart == std::string::npos ? 0 : trailerStart + 1;
    auto trailer = splitWords(text.substr(trailerStart));
    if (trailer.size() != 3 || trailer[0] != "end") {
        error = "truncated (no trailer)";
        return std::nullopt;
    }
    if (trailer[2] != hex8(fnv1a(text, trailerStart))) {
        error = "checksum mismatch";
        return std::nullopt;
    }
    std::istringstream in(text.substr(0, trailerStart));
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = "unknown header";
        return std::nullopt;
    }
    StoreMap values;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        auto words = splitWords(line);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (words.size() < 2) return fail("malformed entry");
        const std::string& type = words[0];
        const std::string& key = words[1];
        if (!validKey(key)) return fail("bad key");
        if (values.count(key)) return fail("duplicate key " + key);
        if (type == "int") {
            int v;
            if (words.size() != 3 || !parseInt(words[2], v)) return fail("bad integer");
            values[key] = v;
        } else if (type == "bool") {
            if (words.size() != 3 || (words[2] != "true" && words[2] != "false"))
                return fail("bad boolean");
            values[key] = words[2] == "true";
        } else if (type == "ints") {
            // The subtraction cannot wrap, since fewer than two words were refused above.
            if (words.size() - 2 > kMaxListLength) return fail("list too long");
            std::vector<int> list;
            for (size_t i = 2; i < words.size(); ++i) {
                int v;
                if (!parseInt(words[i], v)) return fail("bad list entry");
                list.push_back(v);
            }
            values[key] = std::move(list);
        } else {
            return fail("unknown type " + type);
        }
    }
    int count;
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    if (!parseInt(trailer[1], count) || count < 0 || static_cast<size_t>(count) != values.size()) {
        error = "entry count mismatch";
        return std::nullopt;
    }
    return values;
}

}  // namespace rt::storecodec
