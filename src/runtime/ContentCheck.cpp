#include "ContentCheck.h"

#include <yaml-cpp/yaml.h>

#include <set>

#include "Assets.h"
#include "sound/Decode.h"

namespace rt {
namespace {

// Line of the top-level "document" key; the definition keeps only its value.
int documentLine(const AssetReader& assets, const std::string& file) {
    try {
        auto src = assets.read(file);
        if (!src) return 0;
        YAML::Node doc = YAML::Load(*src);
        if (!doc.IsMap()) return 0;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it->first.IsScalar() && it->first.Scalar() == "document")
                return it->first.Mark().line + 1;
        }
    } catch (const std::exception&) {
    }
    // A file that is missing, does not parse or lacks the key ends here, so the fault is still
    // reported, only without a line.
    return 0;
}

void checkClasses(const ModuleDef& def, const AssetReader& assets,
                  std::vector<ContentError>& errors) {
    if (!def.documentClass.empty() && !ClassRegistry::find(def.documentClass)) {
        errors.push_back({def.file, documentLine(assets, def.file),
                          "document class \"" + def.documentClass + "\" is not registered in code"});
    }
    for (const auto& [name, sym] : def.symbols) {
        if (!sym->className.empty() && !ClassRegistry::find(sym->className)) {
            // A symbol that records no file of its own is reported against the module's file.
            errors.push_back({sym->file.empty() ? def.file : sym->file, sym->line,
                              "symbol \"" + name + "\": class \"" + sym->className +
                                  "\" is not registered in code"});
        }
    }
}

// Each sound decoded as the game would decode it, so a broken file is found before a child hears
// silence.
void checkSounds(const ModuleDef& def, const AssetReader& assets, std::vector<ContentError>& errors) {
    const DecodeLimits limits;
    std::set<std::string> seen;
    for (const auto& [linkage, path] : def.soundFiles) {
        // Several linkage names may share one file: it is decoded once, and a fault names only the
        // first linkage that led to it.
        if (!seen.insert(path).second) continue;
        std::string why;
        // The size limit applies while reading, before any decoding. Both steps write to the same
        // reason, so a failed read and a failed decode end in the one message below.
        auto bytes = assets.readAtMost(path, limits.maxFileBytes, why);
        if (bytes) {
            if (decodeSound(*bytes, why, limits)) continue;
        }
        errors.push_back({path, 0, "sound \"" + linkage + "\" does not decode: " + why});
    }
}

}  // namespace

std::vector<ContentError> checkAllModules(const AssetReader& assets, GraphicFactory& graphics,
                                          std::vector<std::shared_ptr<const ModuleDef>>* defs) {
    std::vector<ContentError> errors;
    std::set<std::string> usedLibraries;
    for (const std::string& entry : assets.list("modules")) {
        if (!isSafeRelativePath(entry) || entry.find('/') != std::string::npos) {
            errors.push_back({"modules", 0, "refused module folder name"});
            continue;
        }
        const std::string folder = "modules/" + entry;
        const std::string file = folder + "/module.yaml";
        if (!assets.exists(file)) {
            // Plain files beside the modules are not modules; a folder with content is.
            if (!assets.list(folder).empty())
                errors.push_back({folder, 0, "module folder has no module.yaml"});
            continue;
        }
        std::vector<std::string> libraries;
        // Parsing adds its own faults to the shared list and may give no definition; the checks
        // that need one are then skipped and the walk goes on to the next module.
        auto def = parseModule(entry, assets, graphics, errors, &libraries);
        if (def) {
            checkClasses(*def, assets, errors);
            checkSounds(*def, assets, errors);
            errors.insert(errors.end(), def->refused.begin(), def->refused.end());
            // Handed over even when the checks above found faults in it.
            if (defs) defs->push_back(def);
        }
        // Done outside the test for a definition, so libraries named by a module that failed to
        // parse still count as used.
        usedLibraries.insert(libraries.begin(), libraries.end());
    }
    // A library is read as part of the modules that use it; one nobody uses is not checked.
    for (const std::string& entry : assets.list("library")) {
        const std::string folder = "library/" + entry;
        if (!assets.exists(folder + "/library.yaml")) {
            if (!assets.list(folder).empty()) errors.push_back({folder, 0, "library folder has no library.yaml"});
            continue;
        }
        if (!usedLibraries.count(entry))
            errors.push_back({folder + "/library.yaml", 0, "library \"" + entry + "\" is used by no module"});
    }
    return errors;
}

}  // namespace rt
