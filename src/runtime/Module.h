#pragma once
// Content modules: a description (symbols, linkage names, sounds) read from
// assets/modules/<Name>/module.yaml, code classes registered by name, and the loader
// node that puts a module on the display.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Clip.h"

namespace rt {

class AssetReader;
class GraphicFactory;

// A fault in a module description: file, line and what is wrong.
struct ContentError {
    std::string file;
    int line = 0;
    std::string message;
    std::string str() const;
};

class ModuleDef : public std::enable_shared_from_this<ModuleDef> {
public:
    std::string name;
    std::string file;            // the description's path, for messages
    std::string documentClass;   // registered class of the root; empty: plain clip
    std::string rootSymbol;
    std::map<std::string, SymbolPtr> symbols;
    std::map<std::string, std::string> linkage;      // linkage name -> symbol name
    std::map<std::string, std::string> soundFiles;   // linkage name -> file under the module
    std::vector<std::string> libraries;              // shared libraries it uses (folder names)
    // What the module goes on without: drawings past their limits, shown as nothing.
    // Traced when the module loads; reported by the content check.
    std::vector<ContentError> refused;

    SymbolPtr findSymbol(const std::string& symbolName) const;
    // Builds an instance of a symbol: its registered class if it names one, else a plain
    // clip; children of frame 1 built, frame 1 scripts run. Null when unknown.
    ClipPtr instantiate(const std::string& symbolName) const;
    // Builds the library clip of a linkage name; a content fault when unknown.
    ClipPtr create(const std::string& linkageName) const;
    // Builds the root, with the document class as its class.
    ClipPtr instantiateRoot() const;
};

// Game classes by name: document classes of modules and classes of library clips.
class ClassRegistry {
public:
    using Factory = std::function<ClipPtr()>;
    static void add(const std::string& name, Factory f);
    static const Factory* find(const std::string& name);
    // Takes a class out (a test of what the game does while a class is not built yet);
    // returns its factory, to add it back.
    static Factory take(const std::string& name);

    template <class T>
    struct Registrar {
        explicit Registrar(const std::string& name) {
            ClassRegistry::add(name, [] { return std::static_pointer_cast<Clip>(rt::make<T>()); });
        }
    };
};

// Registers a Clip subclass under a name, from a source file of the game.
#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)
#define RT_REGISTER_CLASS(Type, Name) \
    static ::rt::ClassRegistry::Registrar<Type> RT_CONCAT(rtRegistrar_, __LINE__)(Name)

// Reads and checks a module description; definitions are shared by every load. The shared
// libraries it asked for are added to librariesUsed, also when it has faults.
std::shared_ptr<ModuleDef> parseModule(const std::string& name, const AssetReader& assets,
                                       GraphicFactory& graphics, std::vector<ContentError>& errors,
                                       std::vector<std::string>* librariesUsed = nullptr);

// A display node that loads a module by name. "complete" is dispatched on a later tick,
// once the module's root (with its document class) has been built and added as this
// node's child; "ioError" (with the reason in Event::text) when it cannot be loaded.
class ModuleLoader : public Container {
public:
    ModuleLoader();
    ~ModuleLoader() override;

    void load(const std::string& moduleName);
    // Removes the content and stops everything the module made: timers, tweens, sounds,
    // listeners and playing timelines. Safe to call at any time, also while loading.
    void unload();

    const ClipPtr& content() const { return content_; }
    const std::string& moduleName() const { return moduleName_; }
    const ScopePtr& moduleScope() const { return scope_; }
    const std::shared_ptr<const ModuleDef>& def() const { return def_; }
    bool loaded() const { return content_ != nullptr; }
    // Tells the graphics when the content's root has moved to another frame; once a tick.
    void noteScreen();

private:
    void finish(unsigned long long ticket);
    int screenShown_ = 0;
    std::string moduleName_;
    ClipPtr content_;
    ScopePtr scope_;
    std::shared_ptr<const ModuleDef> def_;
    unsigned long long ticket_ = 0;
};

using ModuleLoaderPtr = std::shared_ptr<ModuleLoader>;

// The module a piece of code belongs to (by its scope), or null in application code.
std::shared_ptr<const ModuleDef> currentModule();

}  // namespace rt
