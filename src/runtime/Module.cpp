/*
 * Builds clips from module descriptions and runs the loader that puts a module on the display. A
 * load is queued with Runtime::post; when it runs, finish takes the definition from the runtime's
 * cache or parses it, builds the root inside the module's scope, adds it as a child and dispatches
 * the outcome. A ticket counter ties each queued finish to its load, so a later load or unload
 * cancels it. Unloading closes the scope before the display tree is taken apart.
 */
#include "Module.h"

#include "Lookup.h"
#include "Runtime.h"
#include "Trace.h"
#include "sound/SoundSystem.h"

namespace rt {

// Line breaks and the spaces around them shrink to one space, or to none before a closing bracket:
// "bad (x\n  )" becomes "bad (x)".
std::string ContentError::str() const {
    // One line per fault, whatever a library put in its message.
    std::string text = file + ":" + std::to_string(line) + ": " + message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            out += text[i];
            continue;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\n' || text[i + 1] == '\r')) ++i;
        // A closing bracket on a line of its own joins the text it closes.
        if (i + 1 < text.size() && text[i + 1] != ')') out += ' ';
    }
    return out;
}

SymbolPtr ModuleDef::findSymbol(const std::string& symbolName) const {
    auto it = symbols.find(symbolName);
    return it == symbols.end() ? nullptr : it->second;
}

namespace {
ClipPtr build(const ModuleDef& def, const SymbolPtr& sym, const std::string& className) {
    // Factories take no arguments, so the symbol and its module are left here while the clip is
    // constructed, and cleared before its first frame runs and may build other clips.
    auto& pending = detail::pendingClip();
    pending = {sym, def.shared_from_this()};
    ClipPtr c;
    if (!className.empty()) {
        if (auto* f = ClassRegistry::find(className)) {
            c = (*f)();
        } else {
            // Cleared first because contentFault throws in strict mode and would leave the symbol
            // for an unrelated clip; set again below for the plain clip that stands in.
            pending = {};
            contentFault("module " + def.name + ": no class \"" + className + "\" is registered");
            pending = {sym, def.shared_from_this()};
        }
    }
    if (!c) c = rt::make<Clip>();
    pending = {};
    c->enterFirstFrame();
    return c;
}
}  // namespace

ClipPtr ModuleDef::instantiate(const std::string& symbolName) const {
    auto sym = findSymbol(symbolName);
    if (!sym) return nullptr;
    return build(*this, sym, sym->className);
}

ClipPtr ModuleDef::create(const std::string& linkageName) const {
    auto it = linkage.find(linkageName);
    // A linkage name pointing to a missing symbol ends in the same fault as an unknown name.
    ClipPtr c = it == linkage.end() ? nullptr : instantiate(it->second);
    if (!c) {
        contentFault("module " + name + " has no library clip \"" + linkageName + "\"");
        return rt::make<Clip>();
    }
    return c;
}

ClipPtr ModuleDef::instantiateRoot() const {
    auto sym = findSymbol(rootSymbol);
    if (!sym) {
        contentFault("module " + name + " has no root symbol \"" + rootSymbol + "\"");
        return rt::make<Clip>();
    }
    // The document class wins over the class the root symbol names.
    return build(*this, sym, documentClass.empty() ? sym->className : documentClass);
}

namespace {
std::map<std::string, ClassRegistry::Factory>& classes() {
    // A local static exists from its first use, so registrars in other source files can add
    // classes during static initialisation, whatever their order.
    static std::map<std::string, ClassRegistry::Factory> m;
    return m;
}
}  // namespace

void ClassRegistry::add(const std::string& name, Factory f) { classes()[name] = std::move(f); }

ClassRegistry::Factory ClassRegistry::take(const std::string& name) {
    auto node = classes().extract(name);
    return node ? std::move(node.mapped()) : Factory();
}

// The pointer leads into the map: adding other classes leaves it valid, taking this class out does
// not.
const ClassRegistry::Factory* ClassRegistry::find(const std::string& name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : &it->second;
}

// --- loader -------------------------------------------------------------------------------

ModuleLoader::ModuleLoader() = default;
ModuleLoader::~ModuleLoader() {
    if (scope_) scope_->close();
}

void ModuleLoader::load(const std::string& moduleName) {
    unload();
    moduleName_ = moduleName;
    scope_ = std::make_shared<Scope>(moduleName);
    unsigned long long ticket = ++ticket_;
    std::weak_ptr<ModuleLoader> weak = selfAs<ModuleLoader>();
    Runtime::get().noteLoader(selfAs<ModuleLoader>());
    // The weak pointer lets a loader die while its load is queued; the call then does nothing.
    Runtime::get().post([weak, ticket] {
        if (auto me = weak.lock()) me->finish(ticket);
    });
}

void ModuleLoader::finish(unsigned long long ticket) {
    if (ticket != ticket_) return;
    Runtime& r = Runtime::get();
    auto& cache = r.moduleCache();
    auto it = cache.find(moduleName_);
    if (it == cache.end()) {
        std::vector<ContentError> errors;
        auto parsed = parseModule(moduleName_, r.assets(), r.graphics(), errors);
        // One error refuses the module even if a definition came back. Nothing is cached then, so
        // the next load parses again.
        if (!parsed || !errors.empty()) {
            std::string text = "module " + moduleName_ + " cannot be loaded";
            for (auto& e : errors) {
                trace(e.str());
                text += "\n" + e.str();
            }
            Event fail(ev::IO_ERROR);
            fail.text = text;
            trace(text.substr(0, text.find('\n')));
            // In strict mode the throw comes before the dispatch, so ioError listeners run only in
            // lenient mode.
            if (strict()) throw ContentFault(text);
            dispatchEvent(fail);
            return;
        }
        it = cache.emplace(moduleName_, std::move(parsed)).first;
    }
    // Played again from the cache too: what its drawings' caches lost since, and what
    // unloading let go undrawn, is got ready again.
    r.graphics().moduleLoaded(*it->second);
    def_ = it->second;
    screenShown_ = 0;
    SoundSystem::of(r).preload(*def_);  // decoded as the module arrives, not when a sound first plays
    {
        // Code run while the root is built finds its module through this scope; the guard ends
        // before the root is added and "complete" is dispatched.
        ScopeGuard g(scope_);
        content_ = def_->instantiateRoot();
        content_->setName(moduleName_);
    }
    if (ticket != ticket_) return;  // unloaded while the document class was being built
    addChild(content_);
    Event done(ev::COMPLETE);
    dispatchEvent(done);
}

namespace {
// Takes a module's display tree apart, so the cycles its code made (controllers holding
// their root, listeners holding controllers) are broken.
void teardown(DisplayObject* n) {
    n->removeAllListeners();
    if (auto* clip = dynamic_cast<Clip*>(n)) clip->stop();
    if (auto* c = dynamic_cast<Container*>(n)) {
        // A copy of the list keeps the children alive after removeChildren, until each has been
        // taken apart in turn.
        auto kids = c->children();
        c->removeChildren();
        for (auto& k : kids) teardown(k.get());
    }
}
}  // namespace

void ModuleLoader::unload() {
    // Cancels a finish still queued or under way, even when there is no content yet.
    ++ticket_;
    if (def_)
        if (Runtime* r = Runtime::current()) r->graphics().moduleUnloaded(*def_);
    if (scope_) scope_->close();
    if (content_) {
        // The local pointer keeps the root alive through teardown, while loaded() already answers
        // false to code that runs meanwhile.
        ClipPtr c = std::move(content_);
        content_ = nullptr;
        removeChild(c.get());
        teardown(c.get());
    }
    scope_ = nullptr;
}

void ModuleLoader::noteScreen() {
    // finish resets screenShown_ to 0, so the first call on frame 1 is reported, and repeats on
    // the same frame are not.
    if (!content_ || !def_ || content_->currentFrame() == screenShown_) return;
    screenShown_ = content_->currentFrame();
    if (Runtime* r = Runtime::current()) r->graphics().screenShown(*def_, screenShown_);
}

std::shared_ptr<const ModuleDef> currentModule() {
    Runtime* r = Runtime::current();
    if (!r) return nullptr;
    // Works because load names the scope after the module, the same name that keys the cache.
    auto it = r->moduleCache().find(currentScope()->name());
    return it == r->moduleCache().end() ? nullptr : it->second;
}

}  // namespace rt
