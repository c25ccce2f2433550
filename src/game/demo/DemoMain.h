#pragma once
// Document class of the demo module: once the heroine has walked in, the title fades in,
// the cat jumps when tapped and the star lets a balloon go.
#include <memory>

#include "runtime/Clip.h"
#include "runtime/Graphic.h"

namespace demo {

class DemoMain : public rt::Clip {
public:
    DemoMain();
    int jumps() const { return jumps_; }
    int balloons() const { return balloons_; }

private:
    void introDone(rt::Event& e);
    void catClicked(rt::Event& e);
    void starClicked(rt::Event& e);
    void land();

    std::shared_ptr<rt::Clip> cat_;
    std::shared_ptr<rt::Clip> star_;
    std::shared_ptr<rt::TextField> counter_;
    double catY_ = 0;
    bool jumping_ = false;
    int jumps_ = 0;
    int balloons_ = 0;
};

}  // namespace demo
