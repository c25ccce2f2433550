// The files of a description: the entry file, the files it includes and the shared
// libraries it uses, each read and parsed once.
#include <algorithm>

#include "runtime/Assets.h"
#include "runtime/module/Reader.h"

namespace rt::modread {

namespace {
bool safeFolderName(const std::string& n) {
    return !n.empty() && isSafeRelativePath(n) && n.find('/') == std::string::npos && n[0] != '.';
}
}  // namespace

// Reads and parses one file. A missing file is reported at the line that asked for it
// (0 for the entry file), in the file being read.
std::optional<YAML::Node> Reader::loadFile(const std::string& path, int line, const std::string& what) {
    auto tooLarge = [&] {
        fail(line, "module description larger than " + std::to_string(kMaxDescriptionBytes) + " bytes" +
                       (sources_.empty() ? "" : " with its included files"));
        return std::nullopt;
    };
    // A file known to be too large is refused before it is read.
    if (auto n = assets_.size(path); n && bytes_ + *n > kMaxDescriptionBytes) return tooLarge();
    std::optional<ParseAhead::Parsed> ready = ahead_.take(path);
    std::optional<std::string> src = ready ? std::move(ready->text) : assets_.read(path);
    if (!src) {
        fail(line, what + " not found");
        return std::nullopt;
    }
    bytes_ += src->size();
    if (bytes_ > kMaxDescriptionBytes) return tooLarge();
    const std::string saved = file_;
    file_ = path;
    std::optional<YAML::Node> doc;
    try {
        if (!ready) {
            doc = YAML::Load(*src);
        } else if (ready->error) {
            std::rethrow_exception(ready->error);
        } else {
            doc = ready->doc;
        }
    } catch (const YAML::Exception& e) {
        fail(e.mark.is_null() ? 0 : e.mark.line + 1, "YAML syntax: " + e.msg);
    } catch (const std::exception& e) {
        fail(0, std::string("unreadable description: ") + e.what());
    }
    file_ = saved;
    return doc;
}

// The entries of a top-level list of a file ("include", "libraries"), each counted; a value
// that is not a list is a fault.
std::vector<YAML::Node> Reader::entriesOf(const Source& src, const char* key, const std::string& needs) {
    useSource(src);
    std::vector<YAML::Node> out;
    if (!src.doc.IsMap()) return out;
    YAML::Node list;
    for (auto it = src.doc.begin(); it != src.doc.end(); ++it) {
        if (it->first.IsScalar() && it->first.Scalar() == key) list = it->second;
    }
    if (list.IsNull()) return out;
    if (!list.IsSequence()) {
        fail(lineOf(list), std::string(key) + " must be " + needs + got(list));
        return out;
    }
    for (const auto& entry : list) {
        if (!spend(lineOf(entry))) break;
        out.push_back(entry);
    }
    return out;
}

void Reader::addSource(Source::Kind kind, const std::string& file, const std::string& dir, int line,
                       const std::string& what, std::vector<std::string>& chain) {
    auto doc = loadFile(file, line, what);
    if (!doc) return;
    sources_.push_back({kind, file, dir, *doc, {}, std::nullopt});
    const size_t index = sources_.size() - 1;
    readAhead(sources_[index]);
    chain.push_back(file);
    followIncludes(index, chain);
    followLibraries(index, chain);
    chain.pop_back();
}

// Included files are named relative to the folder of the file's module (or library); a
// file may be included once, and never by a file it includes itself.
void Reader::followIncludes(size_t index, std::vector<std::string>& chain) {
    const Source src = sources_[index];
    for (const YAML::Node& entry : entriesOf(src, "include", "a list of files")) {
        useSource(src);
        const int line = lineOf(entry);
        if (!entry.IsScalar() || entry.Scalar().empty()) {
            fail(line, "include: each entry must be a file name" + got(entry));
            continue;
        }
        const std::string rel = entry.Scalar();
        if (!isSafeRelativePath(rel)) {
            fail(line, "include: refused path " + quoted(rel));
            continue;
        }
        if (rel.size() < 6 || rel.compare(rel.size() - 5, 5, ".yaml") != 0) {
            fail(line, "include: " + quoted(rel) + " is not a .yaml file");
            continue;
        }
        const std::string path = src.dir + rel;
        if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
            std::string cycle;
            bool on = false;
            for (auto& c : chain) {
                on = on || c == path;
                if (on) cycle += quoted(c) + " -> ";
            }
            fail(line, "include: " + quoted(rel) + " includes itself: " + cycle + quoted(path));
            continue;
        }
        if (std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.file == path; })) {
            fail(line, "include: " + quoted(rel) + " is included twice");
            continue;
        }
        const Source::Kind kind = src.kind == Source::Library ? Source::Library : Source::Included;
        addSource(kind, path, src.dir, line, "included file " + quoted(rel), chain);
    }
}

// Libraries are folders under library/ of symbols and styles that several modules use.
// Each is read once, however many files ask for it.
void Reader::followLibraries(size_t index, std::vector<std::string>& chain) {
    const Source src = sources_[index];
    for (const YAML::Node& entry : entriesOf(src, "libraries", "a list of library names")) {
        useSource(src);
        const int line = lineOf(entry);
        if (!entry.IsScalar() || !safeFolderName(entry.Scalar())) {
            fail(line, "libraries: refused library name" + got(entry));
            continue;
        }
        const std::string dir = "library/" + entry.Scalar() + "/";
        const std::string path = dir + "library.yaml";
        if (std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.file == path; }))
            continue;
        addSource(Source::Library, path, dir, line, "library " + quoted(entry.Scalar()), chain);
    }
}

// Reads the files a file includes and the libraries it names, and has them parsed while
// the reader goes on. Only what would be read anyway: paths and names that pass the checks
// of followIncludes and followLibraries, within the bytes left. What the reader then
// refuses is never taken and is dropped with the reader.
void Reader::readAhead(const Source& src) {
    if (!src.doc.IsMap()) return;
    constexpr size_t kMaxAheadPerFile = 32;
    std::vector<std::string> paths;
    for (const auto& kv : src.doc) {
        if (!kv.first.IsScalar() || !kv.second.IsSequence()) continue;
        const bool include = kv.first.Scalar() == "include";
        if (!include && kv.first.Scalar() != "libraries") continue;
        for (const auto& entry : kv.second) {
            if (paths.size() >= kMaxAheadPerFile) break;
            if (!entry.IsScalar()) continue;
            const std::string& v = entry.Scalar();
            if (include && isSafeRelativePath(v) && v.size() >= 6 && v.compare(v.size() - 5, 5, ".yaml") == 0)
                paths.push_back(src.dir + v);
            if (!include && safeFolderName(v)) paths.push_back("library/" + v + "/library.yaml");
        }
    }
    for (const std::string& path : paths) {
        if (ahead_.has(path) ||
            std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.file == path; }))
            continue;
        const size_t room = kMaxDescriptionBytes - std::min(kMaxDescriptionBytes, bytes_ + ahead_.pendingBytes());
        if (auto n = assets_.size(path); n && *n > room) continue;
        std::optional<std::string> text = assets_.read(path);
        if (text && text->size() <= room) ahead_.add(path, std::move(*text));
    }
    ahead_.start();
}

std::vector<std::string> Reader::libraries() const {
    std::vector<std::string> out;
    const std::string prefix = "library/";
    for (const Source& s : sources_)
        if (s.kind == Source::Library && s.dir.rfind(prefix, 0) == 0 && s.file == s.dir + "library.yaml")
            out.push_back(s.dir.substr(prefix.size(), s.dir.size() - prefix.size() - 1));
    return out;
}

}  // namespace rt::modread
