#include "game/reusables/SnowflakeAs.h"

#include <cmath>

#include "runtime/Module.h"
#include "runtime/Random.h"
#include "runtime/Runtime.h"

namespace reusables {

RT_REGISTER_CLASS(SnowflakeAs, "reusables::SnowflakeAs");

SnowflakeAs::SnowflakeAs() = default;
SnowflakeAs::~SnowflakeAs() = default;

void SnowflakeAs::SetInitialProperties() {
    xSpeed = 0.05 + 0.1 * rt::random();
    ySpeed = 0.1 + 3 * rt::random();
    radius = 0.1 + 2 * rt::random();
    scale = 0.01 + rt::random();
    alphaValue = 0.1 + rt::random();
    // A flake not yet on the stage still lives in the stage's area.
    const rt::Stage* s = stage();
    maxWidth = s ? s->stageWidth() : rt::Stage::kWidth;
    maxHeight = s ? s->stageHeight() : rt::Stage::kHeight;
    setX(rt::random() * maxWidth);
    setY(rt::random() * maxHeight);
    xPos = x();
    swayCos_ = std::cos(xPos), swaySin_ = std::sin(xPos);
    turnCos_ = std::cos(xSpeed), turnSin_ = std::sin(xSpeed);
    setScale(scale);
    setAlpha(alphaValue);
    on(rt::ev::ENTER_FRAME, this, &SnowflakeAs::fall);
}

void SnowflakeAs::fall(rt::Event&) {
    xPos += xSpeed;
    const double c = swayCos_ * turnCos_ - swaySin_ * turnSin_;
    swaySin_ = swaySin_ * turnCos_ + swayCos_ * turnSin_;
    swayCos_ = c;
    setX(x() + radius * swayCos_);
    setY(y() + ySpeed);
    // height() measures the flake's drawing, and is never negative: it is asked for only
    // once the flake's top could be past the bottom of the stage.
    if (y() > maxHeight && y() - height() > maxHeight) {
        setY(-10 - height());
        setX(rt::random() * maxWidth);
    }
}

}  // namespace reusables
