#pragma once
// Clips named by a path: a loaded module's name, then instance names separated by "/"
// ("Demo/cat", "main/btn_playGame"). The module is the first loaded rt::ModuleLoader of
// that name found in the stage tree (children in drawing order, depth first); loaders
// kept off the stage cannot be reached.
#include <string>

#include "runtime/Module.h"
#include "runtime/Runtime.h"

namespace app {

struct Resolved {
    rt::DisplayPtr node;
    std::string error;  // why nothing was found
    explicit operator bool() const { return node != nullptr; }
};

// The first loader of the module in the tree below root, loaded ones before loading ones.
rt::ModuleLoaderPtr findLoader(const rt::Container& root, const std::string& module);

Resolved resolvePath(const rt::Stage& stage, const std::string& path);

}  // namespace app
