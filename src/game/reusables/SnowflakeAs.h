#pragma once
// One falling snowflake (the library clip "Snowflake" of the winter level): drifts down,
// swaying sideways, and starts again above the top edge once it has left the bottom.
#include "runtime/Clip.h"

namespace reusables {

class SnowflakeAs : public rt::Clip {
public:
    SnowflakeAs();
    ~SnowflakeAs() override;

    // Call right after adding the flake to its holder: draws speed, sway, size and alpha,
    // places the flake anywhere on the stage and starts its motion on the next frame.
    void SetInitialProperties();

    double xSpeed = 0;      // sway phase growth per frame (radians)
    double ySpeed = 0;      // fall per frame (px)
    double radius = 0;      // sway amplitude (px per frame)
    double scale = 1;
    double alphaValue = 1;
    double maxWidth = 0;
    double maxHeight = 0;
    double xPos = 0;        // sway phase (radians)

private:
    void fall(rt::Event& e);

    // The sway phase grows by xSpeed a frame, so its cosine is carried along by one fixed
    // turn a frame rather than a call to cos for each of a hundred flakes.
    double swayCos_ = 1, swaySin_ = 0, turnCos_ = 1, turnSin_ = 0;
};

}  // namespace reusables
