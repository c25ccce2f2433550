#pragma once
// Document class of level 2 (module Skarvelle): the root clip itself. Once on the stage it
// loads the level's ten pictures one after another into their holders, then sets the
// level's store defaults, restarts the score, fixes the difficulty and puts the scene
// chooser on the root.
#include <memory>

#include "runtime/Clip.h"
#include "runtime/services/PictureLoader.h"

namespace specialized::Niv2 {

class Tamsel : public rt::Clip {
public:
    static constexpr int kPictures = 10;
    // Tries of one picture before the hub goes on without it.
    static constexpr int kTriesPerPicture = 3;

    Tamsel();

    // "png/img<n>.png", n from 1.
    static std::string picturePath(int n);
    // The level's progress keys where they were never written, a fresh score and the
    // difficulty of every start of the level.
    static void storeDefaults();

private:
    void onStage(rt::Event& e);
    void preload();
    void loadPicture();
    void pictureLoaded(rt::Event& e);
    void pictureFailed(rt::Event& e);
    void pictureProgress(rt::Event& e);
    void stopListening();
    void nextPicture();
    void preloadDone();

    rt::PictureLoaderPtr loader_;
    int tries_ = 0;
    bool started_ = false;
};

}  // namespace specialized::Niv2
