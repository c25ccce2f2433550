#include "app/NodePath.h"

#include "runtime/Lookup.h"
#include "runtime/Runtime.h"

namespace app {

namespace {

void collectLoaders(const rt::Container& c, const std::string& module, rt::ModuleLoaderPtr& loaded,
                    rt::ModuleLoaderPtr& loading) {
    // Scripts resolve paths on every tick they wait, over screens of a hundred snowflakes:
    // leaves are passed over and only plain containers can be loaders.
    for (const auto& child : c.children()) {
        if (loaded) return;
        if (!child->isContainer()) continue;
        if (child->kind() == rt::NodeKind::Container) {
            if (auto* l = dynamic_cast<rt::ModuleLoader*>(child.get()); l && l->moduleName() == module) {
                if (l->loaded()) {
                    loaded = std::static_pointer_cast<rt::ModuleLoader>(child);
                    return;
                }
                if (!loading) loading = std::static_pointer_cast<rt::ModuleLoader>(child);
            }
        }
        collectLoaders(static_cast<const rt::Container&>(*child), module, loaded, loading);
    }
}

}  // namespace

rt::ModuleLoaderPtr findLoader(const rt::Container& root, const std::string& module) {
    rt::ModuleLoaderPtr loaded, loading;
    collectLoaders(root, module, loaded, loading);
    if (loaded) return loaded;
    // A loader kept off the stage whose content is shown elsewhere (the shell does that).
    if (auto* r = rt::Runtime::current()) {
        for (auto& l : r->loaders()) {
            if (l->moduleName() != module) continue;
            if (l->loaded()) {
                // Loaded but not shown (the exit dialog before the back key): not reachable.
                if (l->content()->stage()) return l;
                continue;
            }
            if (!loading) loading = l;
        }
    }
    return loading;
}

Resolved resolvePath(const rt::Stage& stage, const std::string& path) {
    Resolved r;
    if (path.empty()) {
        r.error = "empty path";
        return r;
    }
    size_t slash = path.find('/');
    std::string module = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto loader = findLoader(stage, module);
    if (!loader) {
        r.error = "no module \"" + module + "\" on the stage";
        return r;
    }
    if (!loader->loaded()) {
        r.error = "module \"" + module + "\" is not loaded yet";
        return r;
    }
    const rt::ClipPtr& content = loader->content();
    if (rest.empty()) {
        r.node = content;
        return r;
    }
    r.node = rt::findPath(*content, rest);
    if (r.node) return r;

    // Name the first part that is missing.
    rt::DisplayPtr at = content;
    std::string walked = module;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto c = std::dynamic_pointer_cast<rt::Container>(at);
        rt::DisplayPtr next = c ? c->getChildByName(part) : nullptr;
        if (!next) {
            r.error = "no \"" + part + "\" in " + walked;
            return r;
        }
        at = next;
        walked += "/" + part;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    r.error = "no " + path;
    return r;
}

}  // namespace app
