#pragma once
// How the application gives the runtime its sound output. Both keep the same timing
// (the runtime clock decides when a sound ends); they differ only in being heard.
namespace rt {
class Runtime;
}

namespace plat {

// Plays through the default SDL audio device. Without one (no device, SDL_AUDIODRIVER
// refusing, a failed open) it traces why and runs silently; returns whether it is audible.
bool attachDesktopAudio(rt::Runtime& runtime);
// Headless: the same channels and completions, nothing rendered.
void attachSilentAudio(rt::Runtime& runtime);

}  // namespace plat
