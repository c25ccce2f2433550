#include <sstream>

#include "app/App.h"
#include "platform/audio/AttachAudio.h"
#include "runtime/services/Url.h"

namespace app {

namespace {

std::string text(const rt::StoreValue& v) {
    if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    std::string s = "[";
    for (int n : std::get<std::vector<int>>(v)) s += (s.size() > 1 ? "," : "") + std::to_string(n);
    return s + "]";
}

class StoreAdapter : public StoreView {
public:
    explicit StoreAdapter(std::shared_ptr<rt::Store> s) : store_(std::move(s)) {}
    std::string dump() const override {
        std::string out;
        for (const auto& [key, v] : store_->values()) out += key + "=" + text(v) + "\n";
        return out;
    }
    std::optional<std::string> value(const std::string& key) const override {
        auto it = store_->values().find(key);
        if (it == store_->values().end()) return std::nullopt;
        return text(it->second);
    }

private:
    std::shared_ptr<rt::Store> store_;
};

class TiltAdapter : public TiltInput {
public:
    explicit TiltAdapter(std::shared_ptr<rt::Accelerometer> a) : accel_(std::move(a)) {}
    void setTilt(double x, double y) override { accel_->setReading(x, y); }

private:
    std::shared_ptr<rt::Accelerometer> accel_;
};

}  // namespace

void attachServices(App& app) {
    // Tools that only read content get no store, network or sensors.
    if (app.options().mode != Mode::Window && app.options().mode != Mode::Headless) return;
    plat::ServiceOptions so;
    so.dataDir = app.options().dataDir;
    if (app.options().mode == Mode::Window) {
        if (!app.options().promoBase.empty()) rt::setPromoBase(app.options().promoBase);
        // The sound device is opened by the window after its first frame (Run.cpp).
        app.attached_ = plat::attachDesktopServices(app.runtime(), so);
    } else {
        // Headless runs are tests and tools: they never reach past loopback. The promotion
        // server points at a closed local port, so the game takes its offline path at once.
        // --promo-base points a run at a test server instead.
        rt::setPromoBase(app.options().promoBase.empty() ? "http://127.0.0.1:9/" : app.options().promoBase);
        // Same channels and completions as in a window, so headless runs time sounds alike.
        app.attached_ = plat::attachHeadlessServices(app.runtime(), so);
        plat::attachSilentAudio(app.runtime());
    }

    if (app.attached_.store) app.services().store = std::make_shared<StoreAdapter>(app.attached_.store);
    if (app.attached_.accelerometer)
        app.services().tilt = std::make_shared<TiltAdapter>(app.attached_.accelerometer);
}

}  // namespace app
