#pragma once
// The stage stretched to fill the window exactly (no bars, proportions not kept), and
// window pointer positions mapped back to stage coordinates the same way.
#include "runtime/Geometry.h"

namespace plat {

struct StageFit {
    int windowW = 800, windowH = 480;
    int stageW = 800, stageH = 480;

    rt::Point toStage(double wx, double wy) const {
        double sx = windowW > 0 ? double(stageW) / windowW : 1;
        double sy = windowH > 0 ? double(stageH) / windowH : 1;
        return {wx * sx, wy * sy};
    }
};

}  // namespace plat
