// The game in a browser page. The page (web/index.html) gives a canvas with the id "stage";
// this runs the game on it:
// - the clock: a setTimeout loop cut into fixed 1/60 s ticks (requestAnimationFrame would stop
//   in a hidden page and under a virtual-time screenshot);
// - the frame: the renderer's pixels put on the canvas, which the page's style stretches over
//   the screen as the desktop window does (exact fit);
// - input: mouse and touch as the pointer, Escape and the browser's back as the back key;
// - the network: the browser's fetch, with the desktop's limits;
// - the progress store: its folder /data lives in IndexedDB, read before the game starts and
//   written back after each change (one transaction, so a closed tab leaves old or new);
// - a hidden page sends the game to the background, a shown one brings it back.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AttachAudio.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/FixedStep.h"
#include "platform/web/PngGraphic.h"
#include "platform/web/WebFetcher.h"
#include "runtime/Assets.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Trace.h"
#include "runtime/services/Accelerometer.h"
#include "runtime/services/AdClient.h"
#include "runtime/services/AnalyticsClient.h"
#include "runtime/services/HttpFetcher.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/Lifecycle.h"
#include "runtime/services/LinkOpener.h"
#include "runtime/services/Store.h"
#include "runtime/services/Url.h"
#include "runtime/sound/SoundSystem.h"

namespace {

constexpr int kMaxCatchUp = 5;
constexpr double kStoreSyncMs = 1000;

EM_JS(void, vessa_blit, (const uint8_t* rgba, int w, int h), {
    const canvas = document.getElementById('stage');
    if (!canvas) return;
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    if (!Module.vessaCtx) Module.vessaCtx = canvas.getContext('2d');
    const bytes = HEAPU8.slice(rgba, rgba + w * h * 4);
    Module.vessaCtx.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), w, h), 0, 0);
});

EM_JS(void, vessa_store_mount, (), {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function(err) {
        if (err) console.warn('vessa: the saved progress could not be read (' + err + '); starting afresh');
        Module.ccall('vessa_start', null, [], []);
    });
});

EM_JS(void, vessa_store_sync, (), {
    if (Module.vessaSyncing) { Module.vessaSyncAgain = true; return; }
    Module.vessaSyncing = true;
    FS.syncfs(false, function done(err) {
        if (err) console.warn('vessa: the progress could not be saved (' + err + ')');
        if (Module.vessaSyncAgain) { Module.vessaSyncAgain = false; FS.syncfs(false, done); return; }
        Module.vessaSyncing = false;
        if (Module.onVessaSaved) Module.onVessaSaved();
    });
});

// ?promo=PATH points the promotion feed at a folder of the page's own server (tests and
// previews); nothing else can be named, so a link cannot send the game elsewhere.
EM_JS(char*, vessa_promo_base, (), {
    const p = new URLSearchParams(location.search).get('promo');
    const allowed = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-/.';
    if (!p || p.includes('..') || p.startsWith('/') || [...p].some((c) => !allowed.includes(c))) return 0;
    const s = location.origin + '/' + p + (p.endsWith('/') ? "" : '/');
    const n = lengthBytesUTF8(s) + 1, m = _malloc(n);
    stringToUTF8(s, m, n);
    return m;
});

EM_JS(void, vessa_started, (), {
    if (Module.onVessaStarted) Module.onVessaStarted();
});

class Game {
public:
    Game()
        : runtime_(std::make_unique<rt::Runtime>(std::make_shared<rt::FolderAssets>("/assets"),
                                                 std::make_shared<plat::PngFactory>("/rasters"))) {
        rt::Runtime& r = *runtime_;
        // Written in the tick: the page's file system lives on the page's own thread, so a
        // worker would only hand the write back to it.
        store_ = rt::Store::open("/data", rt::Store::kDefaultName, rt::Store::Writing::Inline);
        lifecycle_ = rt::make<rt::Lifecycle>(r);
        rt::Runtime* rtp = runtime_.get();
        lifecycle_->setVolumeHook([rtp](double v) { rt::SoundSystem::of(*rtp).setGlobalVolume(v); });
        r.setService<rt::Store>(store_);
        r.setService<rt::Lifecycle>(lifecycle_);
        r.setService<rt::Accelerometer>(std::make_shared<rt::Accelerometer>());
        r.setService<rt::LinkOpener>(std::make_shared<rt::TracingLinkOpener>());
        r.setService<rt::AdClient>(rt::make<rt::NullAdClient>());
        r.setService<rt::AnalyticsClient>(std::make_shared<rt::NullAnalyticsClient>());
        r.setService<rt::HttpFetcher>(std::make_shared<plat::WebFetcher>());
        r.setService<rt::ImageDecoder>(std::make_shared<plat::WebPngDecoder>());
        plat::attachDesktopAudio(r);
        if (const auto* shell = rt::ClassRegistry::find("Main")) r.stage()->addChild((*shell)());
        last_ = emscripten_get_now();
    }

    void frame() {
        double now = emscripten_get_now();
        int n = clock_.advance(now - last_);
        last_ = now;
        for (int i = 0; i < n; ++i) runtime_->tick();
        present();
        if (now - lastSync_ >= kStoreSyncMs) {
            lastSync_ = now;
            vessa_store_sync();
        }
    }

    void pointer(double cssX, double cssY, int what) {
        double w = 0, h = 0;
        emscripten_get_element_css_size("#stage", &w, &h);
        double x = w > 0 ? cssX * rt::Stage::kWidth / w : cssX;
        double y = h > 0 ? cssY * rt::Stage::kHeight / h : cssY;
        if (what == 0) runtime_->pointerMove(x, y);
        else if (what == 1) runtime_->pointerDown(x, y);
        else runtime_->pointerUp(x, y);
    }

    void back() { lifecycle_->backKey(); }

    void setActive(bool on) {
        if (on) lifecycle_->notifyActivate();
        else lifecycle_->notifyDeactivate();
        if (!on) {
            store_->flush();
            vessa_store_sync();
        }
    }

private:
    void present() {
        size_t unchanged = renderer_.stats().unchangedFrames;
        renderer_.render(*runtime_->stage());
        if (renderer_.stats().unchangedFrames != unchanged) return;
        plat::Image img = renderer_.image();
        rgba_.resize(size_t(img.width) * size_t(img.height) * 4);
        uint8_t* out = rgba_.data();
        for (int y = 0; y < img.height; ++y) {
            const uint32_t* row = img.row(y);
            for (int x = 0; x < img.width; ++x, out += 4) {
                uint32_t v = row[x];
                // The stage is opaque white under everything, so the pixels are opaque.
                out[0] = uint8_t(v >> 16);
                out[1] = uint8_t(v >> 8);
                out[2] = uint8_t(v);
                out[3] = 255;
            }
        }
        vessa_blit(rgba_.data(), img.width, img.height);
        if (!started_) {
            started_ = true;
            vessa_started();
        }
    }

    std::unique_ptr<rt::Runtime> runtime_;
    std::shared_ptr<rt::Store> store_;
    std::shared_ptr<rt::Lifecycle> lifecycle_;
    plat::Renderer renderer_;
    plat::FixedStep clock_{rt::Runtime::kTickMs, kMaxCatchUp};
    std::vector<uint8_t> rgba_;
    double last_ = 0, lastSync_ = 0;
    bool started_ = false;
};

Game* game = nullptr;

EM_BOOL onFrame(double, void*) {
    if (game) game->frame();
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!game) return EM_FALSE;
    int what = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? 0 : type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 1 : 2;
    if (what != 0 && e->button != 0) return EM_FALSE;
    game->pointer(e->targetX, e->targetY, what);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!game) return EM_FALSE;
    // The first finger is the pointer; the mouse events a browser makes up after it are not
    // sent twice, since the touch is taken (returned true).
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        int what = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 1 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 0 : 2;
        game->pointer(t.targetX, t.targetY, what);
        break;
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (!game || e->repeat) return EM_FALSE;
    if (std::string(e->key) == "Escape") {
        game->back();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (game) game->setActive(!e->hidden);
    return EM_TRUE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vessa_start() {
    rt::setTraceSink([](const std::string& line) { emscripten_log(EM_LOG_CONSOLE, "trace: %s", line.c_str()); });
    if (char* promo = vessa_promo_base()) {
        rt::setPromoBase(promo);
        std::free(promo);
    }
    game = new Game();
    emscripten_set_mousedown_callback("#stage", nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback("#stage", nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback("#stage", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#stage", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#stage", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#stage", nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_timeout_loop(onFrame, rt::Runtime::kTickMs, nullptr);
}

// The browser's back button (the page turns it into this call).
EMSCRIPTEN_KEEPALIVE void vessa_back() {
    if (game) game->back();
}

}  // extern "C"

int main() {
    vessa_store_mount();
    return 0;
}
