#include "platform/sdl/SdlLoop.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <exception>

#include "platform/render/Renderer.h"
#include "platform/sdl/FixedStep.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StageFit.h"
#include "runtime/Lookup.h"
#include "runtime/Trace.h"

namespace plat {

namespace {

// The most ticks one loop iteration runs to catch up with a slow frame.
constexpr int kMaxCatchUp = 5;
// Game time after which what waits for the first frame runs anyway (a module that never
// arrives leaves the stage white).
constexpr double kLatestFirstFrameMs = 500;

WindowResult noDisplay(const std::string& why) {
    return {2, "vessa: no display available (" + why + "). Run with --headless to play without a window."};
}

rt::Key arrowKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: return rt::Key::Left;
        case SDLK_RIGHT: return rt::Key::Right;
        case SDLK_UP: return rt::Key::Up;
        case SDLK_DOWN: return rt::Key::Down;
        default: return rt::Key::None;
    }
}

class WindowLoop {
public:
    WindowLoop(rt::Runtime& rt, const WindowOptions& o, SdlWindow& w) : rt_(rt), opt_(o), win_(w) {}

    void run() {
        Uint64 freq = SDL_GetPerformanceFrequency();
        // The first tick is due at once: the shell's first module arrives in it, and the
        // title need not wait a tick behind a blank frame.
        Uint64 last = SDL_GetPerformanceCounter() - Uint64(std::ceil(rt::Runtime::kTickMs * double(freq) / 1000.0));
        while (!done_) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e);
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = double(now - last) * 1000.0 / double(freq);
            last = now;
            if (opt_.frame) opt_.frame();
            int n = clock_.advance(elapsed);
            for (int i = 0; i < n && !finished(); ++i) rt_.tick();
            if (finished()) break;

            bool shown = present();
            win_.setCursor(rt_.handCursor(), rt_.pointerVisible());
            if (!afterFirstDone_ && (firstShown_ || rt_.nowMs() >= kLatestFirstFrameMs)) {
                afterFirstDone_ = true;
                if (opt_.afterFirstFrame) opt_.afterFirstFrame();
            }

            // A presented frame waits for the display's refresh when there is vsync; one
            // that showed nothing new sleeps until the next tick or the next event, so an
            // idle screen costs next to nothing.
            if (!shown || !win_.vsync()) {
                double wait = clock_.msUntilNext();
                if (wait >= 1 && SDL_WaitEventTimeout(&e, int(wait))) handle(e);
            }
        }
    }

private:
    // Uploads only what the renderer repainted; the texture keeps the rest of the last frame.
    // A frame that changed nothing is not presented at all, unless the window needs its
    // picture again (shown, exposed, resized). True when something was presented.
    bool present() {
        size_t unchanged = canvas_.stats().unchangedFrames;
        canvas_.render(*rt_.stage());
        if (canvas_.stats().unchangedFrames != unchanged && !textureLost_) {
            if (!reshow_) return false;
            reshow_ = false;
            win_.present(nullptr, 0);
            return true;
        }
        reshow_ = false;
        changed_.clear();
        if (!textureLost_) {
            // Each box is an upload of its own: many small ones (snow) go up as the one box
            // around them all.
            const auto& boxes = canvas_.repainted();
            if (boxes.size() > kMaxUploads) {
                plat::PixelBox all = boxes[0];
                for (const auto& b : boxes) all = all.united(b);
                changed_.push_back(SDL_Rect{all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0});
            } else {
                for (const auto& b : boxes)
                    if (!b.empty()) changed_.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
            }
        }
        textureLost_ = false;
        win_.present(canvas_.pixels(), canvas_.stride(), changed_);
        // Start-up is measured up to this line: the first frame with anything drawn on it
        // (frames before the shell's first module arrives are plain white).
        const auto& st = canvas_.stats();
        if (!firstShown_ && st.straightBlits + st.resampledBlits > 0) {
            firstShown_ = true;
            rt::tracef("window: first frame shown");
        }
        return true;
    }

    bool finished() {
        if (rt_.exitRequested()) done_ = true;
        if (opt_.seconds && rt_.nowMs() >= *opt_.seconds * 1000.0) done_ = true;
        return done_;
    }

    void pointer(int wx, int wy, int what) {
        StageFit fit;
        win_.size(fit.windowW, fit.windowH);
        rt::Point p = fit.toStage(wx, wy);
        if (what == 0) rt_.pointerMove(p.x, p.y);
        else if (what == 1) rt_.pointerDown(p.x, p.y);
        else rt_.pointerUp(p.x, p.y);
    }

    void key(rt::Key k) {
        if (opt_.keyDown) opt_.keyDown(k);
        else rt_.keyDown(k);
    }

    void setActive(bool on) {
        if (on == active_) return;
        active_ = on;
        if (opt_.focus) opt_.focus(on);
        else rt_.stage()->dispatchEvent(on ? rt::ev::ACTIVATE : rt::ev::DEACTIVATE);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: done_ = true; break;
            case SDL_MOUSEMOTION: pointer(e.motion.x, e.motion.y, 0); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) pointer(e.button.x, e.button.y, 1);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) pointer(e.button.x, e.button.y, 2);
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11 && !e.key.repeat) {
                    if (win_.toggleFullscreen()) textureLost_ = true;
                } else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat) {
                    key(rt::Key::Back);
                } else if (rt::Key a = arrowKey(k); a != rt::Key::None && !e.key.repeat) {
                    key(a);
                    if (opt_.arrow) opt_.arrow(a, true);
                }
                break;
            }
            case SDL_KEYUP:
                if (rt::Key a = arrowKey(e.key.keysym.sym); a != rt::Key::None && opt_.arrow) opt_.arrow(a, false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                textureLost_ = true;  // the texture's pixels are gone: upload the whole frame
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
                    default: break;
                }
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: reshow_ = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    rt::Runtime& rt_;
    const WindowOptions& opt_;
    SdlWindow& win_;
    Renderer canvas_;
    std::vector<SDL_Rect> changed_;
    static constexpr size_t kMaxUploads = 16;
    bool textureLost_ = false;
    bool reshow_ = true;  // the window shows nothing yet
    bool firstShown_ = false;
    bool afterFirstDone_ = false;
    FixedStep clock_{rt::Runtime::kTickMs, kMaxCatchUp};
    bool done_ = false;
    bool active_ = true;
};

}  // namespace

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#else
    return true;
#endif
}

WindowResult runWindow(rt::Runtime& runtime, const WindowOptions& options) {
    if (!displayAvailable()) return noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Video stays initialised until the process ends: shutting it down unloads the X11
    // libraries, after which their cached allocations show up as unexplained leaks.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noDisplay(SDL_GetError());

    SdlWindow window;
    std::string error;
    if (!window.open("Vessa", rt::Stage::kWidth, rt::Stage::kHeight, options.fullscreen, error))
        return noDisplay(error);
    runtime.settings().fullScreen = options.fullscreen;

    WindowLoop loop(runtime, options, window);
    try {
        loop.run();
    } catch (const rt::ContentFault& f) {
        return {1, std::string("vessa: content fault: ") + f.what()};
    }
    return {};
}

}  // namespace plat
