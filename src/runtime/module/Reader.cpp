// The top of a description: its files' names and styles first, then the header, symbols,
// linkage and sounds, then the checks that need every symbol.
#include "runtime/module/Reader.h"

#include "runtime/Assets.h"

namespace rt {

// Runs one Reader for one description. The result is null when the description has any fault, and
// the reasons are then in errors, which the reader fills through the reference it is given.
std::shared_ptr<ModuleDef> parseModule(const std::string& name, const AssetReader& assets,
                                       GraphicFactory& graphics, std::vector<ContentError>& errors,
                                       std::vector<std::string>* librariesUsed) {
    modread::Reader reader(name, assets, graphics, errors);
    auto def = reader.run();
    if (librariesUsed) {
        // Appended after whatever the list already holds, and also when def is null: the libraries
        // read before a fault are still named.
        for (const std::string& l : reader.libraries()) librariesUsed->push_back(l);
    }
    return def;
}

}  // namespace rt

namespace rt::modread {

// Meant to be called once per Reader: nothing here resets sources_, faults_ or building_, and
// readTop counts on the entry file being sources_[0].
std::shared_ptr<ModuleDef> Reader::run() {
    // The name becomes one folder of the path built below, so it must be a single plain component:
    // an empty name, "a/b" and ".x" are all refused.
    bool safeName = !name_.empty() && isSafeRelativePath(name_) &&
                    name_.find('/') == std::string::npos && name_[0] != '.';
    if (!safeName) {
        // fail reports against file_, which no source has set yet.
        file_ = "modules";
        fail(0, "refused module name " + quoted(name_));
        return nullptr;
    }
    const std::string dir = "modules/" + name_ + "/";
    file_ = dir + "module.yaml";
    auto def = std::make_shared<ModuleDef>();
    def->name = name_;
    def->file = file_;
    try {
        std::vector<std::string> chain;
        // Loads depth first: each file is pushed, then its includes and libraries are followed, so
        // sources_ is complete on return. It stays empty only when the entry file itself did not
        // load, which loadFile has reported.
        addSource(Source::Entry, file_, dir, 0, "module description", chain);
        if (sources_.empty()) return nullptr;
        def->libraries = libraries();
        readTop(*def);
        if (faults_ == 0) checkNesting();
        // The count is tested again because checkNesting can add faults of its own; overrides are
        // resolved only once the nesting has been accepted.
        if (faults_ == 0) resolveOverrides();
    } catch (const std::exception& e) {
        // yaml-cpp may still throw on odd node graphs; that is a fault of the file too.
        fail(0, std::string("unreadable description: ") + e.what());
    }
    if (faults_ != 0) return nullptr;
    for (auto& [n, s] : building_) def->symbols[n] = s;
    def->refused = std::move(refused_);
    return def;
}

// Records where a name is defined; false (and a fault naming both places) when it is
// already defined in this file or another.
bool Reader::claim(std::map<std::string, Place>& taken, const std::string& kind, const std::string& key,
                   int line) {
    auto [it, fresh] = taken.emplace(key, Place{file_, line});
    if (fresh) return true;
    fail(line, kind + " " + quoted(key) + " is defined twice: here and at " + it->second.str());
    return false;
}

void Reader::readTop(ModuleDef& def) {
    // Every file's symbol names first, so that spans and linkage may refer to symbols
    // defined further down or in another file.
    bool anySymbols = false;
    for (Source& src : sources_) {
        useSource(src);
        if (!src.doc.IsDefined() || src.doc.IsNull()) {
            // An included file may be empty (a scene not written yet); the entry may not.
            if (src.kind == Source::Entry) fail(1, "module description is empty");
            // top stays unset, and the later loops skip the file by that.
            continue;
        }
        // Only the entry file may name the module, document and root, and a library has no linkage
        // or sounds. Files included by a library are of kind Library too.
        switch (src.kind) {
            case Source::Entry:
                src.top.emplace(*this, src.doc, "module description",
                                MapFields::Keys{"module", "document", "root", "include", "libraries",
                                                "styles", "linkage", "sounds", "symbols"});
                break;
            case Source::Included:
                src.top.emplace(*this, src.doc, "included file",
                                MapFields::Keys{"include", "libraries", "styles", "linkage", "sounds",
                                                "symbols"});
                break;
            case Source::Library:
                src.top.emplace(*this, src.doc, "library",
                                MapFields::Keys{"library", "include", "libraries", "styles", "symbols"});
                break;
        }
        if (!src.top->ok()) continue;
        if (const Field* f = src.top->get("symbols")) {
            // The key alone counts, in any file and even with no entries under it.
            anySymbols = true;
            MapFields all(*this, *f, "symbols", {});
            for (auto& sf : all.all()) {
                // A second definition is reported and its body never read; the first one stands.
                if (!claim(symbolPlaces_, "symbol", sf.key, sf.line())) continue;
                symbolNames_.insert(sf.key);
                src.symbols.push_back(sf);
            }
        }
    }
    // Styles next: texts of any file may use the styles of any other.
    for (Source& src : sources_) {
        if (!src.top || !src.top->ok()) continue;
        useSource(src);
        if (const Field* f = src.top->get("styles")) readStyles(*f);
        if (const Field* f = src.top->get("library")) {
            auto v = text(*f, "library");
            // Cuts off the 8 characters of "library/" and the final slash: "library/ui/" has 11,
            // so substr(8, 2) gives "ui".
            const std::string folder = src.dir.substr(8, src.dir.size() - 9);  // "library/<name>/"
            if (v && *v != folder)
                fail(f->valueLine(), "library name " + quoted(*v) + " does not match its folder " +
                                         quoted(folder));
        }
    }
    // This waits for the first loop, since the root may be a symbol of any file.
    if (sources_[0].top && sources_[0].top->ok()) {
        useSource(sources_[0]);
        readHeader(*sources_[0].top, def, anySymbols);
    }
    for (Source& src : sources_) {
        if (!src.top || !src.top->ok()) continue;
        useSource(src);
        for (auto& sf : src.symbols) {
            auto sym = std::make_shared<Symbol>();
            sym->name = sf.key;
            sym->line = sf.line();
            sym->file = src.file;
            if (sf.key.empty()) fail(sf.line(), "symbols: a symbol name is empty");
            readSymbol(sf.key, sf, *sym);
            // Stored even if readSymbol found faults, as run then returns no definition. claim has
            // made the names unique, so nothing is overwritten.
            building_[sf.key] = sym;
        }
        // Symbols of later files are not in building_ yet; only symbolNames_ is complete at this
        // point.
        if (const Field* f = src.top->get("linkage")) readLinkage(*f, def);
        if (const Field* f = src.top->get("sounds")) readSounds(*f, def);
    }
}

void Reader::readHeader(const MapFields& top, ModuleDef& def, bool anySymbols) {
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
}

}  // namespace rt::modread
