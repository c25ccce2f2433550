#pragma once
// The SDL window, its renderer and the streaming texture the frames are shown through.
#include <SDL.h>

#include <string>
#include <vector>

namespace plat {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with SDL's reason in error.
    bool open(const char* title, int stageW, int stageH, bool fullscreen, std::string& error);

    // Shows an ARGB32 frame of stage size stretched over the whole window. Only the changed
    // rectangles of pixels are uploaded (all of it when the list is empty); null pixels:
    // nothing changed since the last frame shown.
    void present(const void* pixels, int stride, const std::vector<SDL_Rect>& changed = {});
    // True when the frames now go through a new texture, which holds nothing yet.
    bool toggleFullscreen();
    void size(int& w, int& h) const;
    // Hand or arrow; shown or hidden. Only changes are sent to SDL.
    void setCursor(bool hand, bool visible);
    bool vsync() const { return vsync_; }
    SDL_Window* window() const { return window_; }

private:
    // Software: SDL copies (or stretches) the frames into the window's own surface.
    enum class Presenting { Software, Accelerated };
    // Replaces the renderer and its texture; false when SDL cannot make that kind.
    bool makeRenderer(Presenting how);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    int cursorState_ = -1;
    bool vsync_ = false;
    Presenting presenting_ = Presenting::Software;
    int stageW_ = 0;
    int stageH_ = 0;
};

}  // namespace plat
