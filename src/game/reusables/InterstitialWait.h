#pragma once
// The pause after a level 2 scene's score table: the waiting panel `fer_wait` shows, the
// interstitial ad is asked for, and when it has closed ("closeAdMob") the panel hides and
// `then` runs. Without an ad service `then` runs at once. The ad service's listener keeps
// the wait alive until the ad has closed; `then` should hold its controller weakly
// (rt::callback).
//
//     InterstitialWait::start(_root, rt::callback(this, &Tamsel_sc2::showNext));
#include <functional>
#include <memory>

#include "runtime/Clip.h"

namespace reusables {

class InterstitialWait : public rt::EventTarget {
public:
    static void start(const rt::ClipPtr& root, std::function<void()> then);

    InterstitialWait(rt::ClipPtr root, std::function<void()> then);

private:
    void adClosed(rt::Event&);

    rt::ClipPtr root_;
    std::function<void()> then_;
};

}  // namespace reusables
