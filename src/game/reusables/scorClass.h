#pragma once
// The score table at the end of a scene: the board comes in, its digit boxes c_1..c_5 roll
// one after another, left to right, to the digits of punctaj (right-aligned; zero digits do
// not roll), the board stays 3 s, goes out, and the callback runs.
//
// The table clip: frame 1 rest; frames 2-4 in, frame 4 stops and dispatches "gataAnim";
// frames 5-8 out, frame 8 stops and dispatches "gataAnim2". Each box shows 0 on frame 1
// and rolls forward through frames labelled "n1".."n9".
#include <functional>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Timer.h"

namespace reusables {

class scorClass : public rt::EventTarget {
public:
    static constexpr int kBoxes = 5;
    static constexpr double kHoldMs = 3000;

    scorClass(rt::ClipPtr mc, std::function<void()> fct);
    ~scorClass() override;

    rt::ClipPtr _mc;
    std::function<void()> _fct;
    std::vector<rt::ClipPtr> _arrCaseteS;
    std::string str;
    int _nrC = 0;

    // The digits a score shows: decimal without leading zeros; a score the boxes cannot
    // hold shows the largest one they can (99999), a negative one 0.
    static std::string digitsOf(int score);

private:
    void boardArrived(rt::Event& e);
    void rollStep();
    void watchRoll(rt::Event& e);
    void nextDigit();
    void digitsDone();
    void holdOver(rt::Event& e);
    void boardLeft(rt::Event& e);

    rt::ClipPtr rolling_;
    std::string rollLabel_;
    rt::TimerPtr hold_;
};

}  // namespace reusables
