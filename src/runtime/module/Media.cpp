// The files a description names: drawings (read once each, shared by every span that shows
// them), library sounds, and the linkage names code creates clips by.
#include <algorithm>

#include "runtime/Assets.h"
#include "runtime/Graphic.h"
#include "runtime/SvgLimits.h"
#include "runtime/Trace.h"
#include "runtime/module/Reader.h"

namespace rt::modread {

// Loads a drawing or finds it already loaded. Null means a fault was reported, now or at an
// earlier use of the same file. A drawing over the limits is no fault: it is noted in refused_ and
// comes back as an empty graphic, so callers can place it like any other.
GraphicAssetPtr Reader::graphic(const std::string& rel, int line, const std::string& what) {
    if (!isSafeRelativePath(rel)) {
        fail(line, what + ": refused drawing path " + quoted(rel));
        return nullptr;
    }
    const std::string path = assetPath(rel);
    if (auto it = graphicCache_.find(path); it != graphicCache_.end()) return it->second;
    if (badGraphics_.count(path)) return nullptr;  // reported at its first use
    // A drawing past its limits is shown as nothing: the module (and the game) goes on.
    auto refuse = [&](const std::string& reason) -> GraphicAssetPtr {
        std::string message = what + ": drawing " + quoted(rel) + " refused (" + reason + "); shown as nothing";
        tracef(file_, ":", line, ": ", message);
        refused_.push_back({file_, line, message});
        auto none = std::make_shared<EmptyGraphic>();
        none->setSource(path);
        // Cached like a real drawing, so later uses share the empty one and the refusal is noted
        // once.
        graphicCache_[path] = none;
        return none;
    };
    const SvgLimits limits;
    std::string why;
    // Checked before reading, so an oversized file is not loaded at all. When the size is unknown,
    // the check is passed over and the read decides.
    if (auto size = assets_.size(path); size && *size > limits.maxBytes)
        return refuse(std::to_string(*size) + " bytes, more than the " + std::to_string(limits.maxBytes) + " allowed");
    std::optional<std::string> svg = assets_.read(path);
    if (!svg) {
        badGraphics_.insert(path);
        fail(line, what + ": missing drawing " + quoted(rel));
        return nullptr;
    }
    if (!svgWithinLimits(*svg, why, limits)) return refuse(why);
    GraphicAssetPtr g;
    // A throw and a null result end in the same fault below, with why carrying the reason.
    try {
        g = graphics_.fromSvg(*svg, path, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!g) {
        badGraphics_.insert(path);
        fail(line, what + ": drawing " + quoted(rel) + " is not usable: " +
                       (why.empty() ? std::string("no reason given") : why));
        return nullptr;
    }
    graphicCache_[path] = g;
    return g;
}

// Maps linkage names to symbols. symbolNames_ must already hold every symbol of the module, or a
// valid target is reported as unknown.
void Reader::readLinkage(const Field& f, ModuleDef& def) {
    MapFields m(*this, f, "linkage", {});
    for (auto& lf : m.all()) {
        const std::string what = "linkage " + quoted(lf.key);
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

// Records the path of each sound by name; the file is only checked for existence here, not read.
void Reader::readSounds(const Field& f, ModuleDef& def) {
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
        // The extension is the last four characters in lower case, so "hit.OGG" passes. A shorter
        // name gives an empty extension and is refused.
        std::string ext = rel->size() >= 4 ? rel->substr(rel->size() - 4) : std::string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".ogg" && ext != ".wav") {
            fail(sf.valueLine(), what + ": " + quoted(*rel) + " is not an .ogg or .wav file");
            continue;
        }
        std::string path = assetPath(*rel);
        if (!assets_.exists(path)) {
            fail(sf.valueLine(), what + ": missing sound file " + quoted(*rel));
            continue;
        }
        def.soundFiles[sf.key] = path;
    }
}

}  // namespace rt::modread
