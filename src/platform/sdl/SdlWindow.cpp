#include "platform/sdl/SdlWindow.h"

#include "runtime/Trace.h"

namespace plat {

SdlWindow::~SdlWindow() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open(const char* title, int stageW, int stageH, bool fullscreen, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageW, stageH, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    stageW_ = stageW;
    stageH_ = stageH;
    // Smooth stretching of the stage to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The frames are drawn on the CPU, so a window that shows the stage at its own size
    // only needs them copied into it: bringing up a GL stack for that cost most of
    // start-up (70 ms of the window's 150 on a software GL stack). A stage stretched from
    // the start (full screen) goes through the GPU. Either falls back to the other.
    Presenting first = fullscreen ? Presenting::Accelerated : Presenting::Software;
    Presenting other = fullscreen ? Presenting::Software : Presenting::Accelerated;
    if (!makeRenderer(first) && !makeRenderer(other)) {
        error = SDL_GetError();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return true;
}

bool SdlWindow::makeRenderer(Presenting how) {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    if (how == Presenting::Software) {
        // Straight into the window's own surface (shared memory on X11); without this
        // hint SDL backs that surface with a GL texture, which is the cost being avoided.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Cairo's ARGB32 is a native-endian 32-bit word, which is SDL's ARGB8888.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, stageW_, stageH_);
    if (!texture_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    presenting_ = how;
    rt::tracef("window: frames shown through SDL's ", info.name, " renderer");
    return true;
}

void SdlWindow::present(const void* pixels, int stride, const std::vector<SDL_Rect>& changed) {
    if (pixels && changed.empty()) {
        SDL_UpdateTexture(texture_, nullptr, pixels, stride);
    } else if (pixels) {
        for (const SDL_Rect& r : changed) {
            const auto* first = static_cast<const unsigned char*>(pixels) + size_t(r.y) * size_t(stride) + size_t(r.x) * 4;
            SDL_UpdateTexture(texture_, &r, first, stride);
        }
    }
    SDL_RenderClear(renderer_);
    // No destination rectangle: the whole window, whatever its proportions.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full || presenting_ == Presenting::Accelerated) return false;
    // Stretched from now on: worth the GPU, taken once. SDL makes the window again for GL.
    if (!makeRenderer(Presenting::Accelerated)) makeRenderer(Presenting::Software);
    return true;
}

void SdlWindow::size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void SdlWindow::setCursor(bool hand, bool visible) {
    int state = (hand ? 1 : 0) | (visible ? 2 : 0);
    if (state == cursorState_) return;
    cursorState_ = state;
    if (hand && hand_) SDL_SetCursor(hand_);
    else if (arrow_) SDL_SetCursor(arrow_);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace plat
