#pragma once
// What the two tilt-steered games share: ten objects dropped one after another from their
// editor places on a drop timer, each falling on a tween and put back when its fall ends,
// the kinds handed out from a shuffled order (shuffled again after every tenth drop), and a
// figure steered every frame by the device's tilt. catchGame and watchGameAs give the
// board, the pace, what a fall is checked for and how the figure moves.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Timer.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace reusables::minigames {

class FallingGame : public rt::EventTarget {
public:
    static constexpr int kObjects = 10;
    // Every frame the figure moves by the tilt reading times this many pixels.
    static constexpr double kTiltSpeed = 70;
    // Before the first drop.
    static constexpr double kFirstDropMs = 500;

    struct Pace {
        double nextDropMs;
        double fallSeconds;
    };

    ~FallingGame() override;

    // Stops the round where it is: the falls, the figure, the drops (and what the game adds).
    void inchideJoc();
    void inchideJoc(rt::Event&) { inchideJoc(); }

    int _nrOb = 0;
    int _nrObPica = 0;
    std::vector<int> _arrFrame;
    int _frameOb = 0;
    std::vector<std::pair<double, double>> _arrLocOb;
    std::vector<rt::TweenPtr> _arrTween;
    // Latest tilt reading, in the game's sense: the figure moves by -accelX (and +accelY).
    std::optional<double> accelX, accelY;

    // The objects in their shuffled order, and the markers.
    std::vector<rt::ClipPtr> _arrOb;
    std::vector<rt::ClipPtr> _arrVieti;

    enum class State { Running, Won, Lost, Closed };
    State state() const { return state_; }

protected:
    // Shuffles the host's list (in place, so the host sees the order too) and the kinds, and
    // records the start places. The game then calls startDropping and startSteering.
    FallingGame(std::vector<rt::ClipPtr>& objects, std::vector<rt::ClipPtr> markers, int kinds,
                std::function<void()> success, std::function<void(rt::Event&)> failure,
                std::function<void()> close);

    // Hides the system pointer and drops the first object after kFirstDropMs.
    void startDropping();
    // From the next frame on, reads the tilt and steers the figure.
    void startSteering();

    // The game's pace at difficulty nivDif.
    virtual Pace pace(int nivDif) const = 0;
    virtual double fallToY() const = 0;
    // Run on every update of every fall.
    virtual void checkFalls() = 0;
    // Moves the figure by the latest reading (there is one).
    virtual void steer() = 0;
    // What the game stops besides the falls, the figure and the drops.
    virtual void stopMore() {}

    // Object index back to its start place, hidden.
    void putBack(int index);
    // Every object back to its start place.
    void allBack();
    // Stops the falls, the figure and the drop timer.
    void stopAll();
    // Plays sound once at the game's volume; when it has ended, the failure callback runs.
    void failAfter(rt::Sound& sound);
    void succeed();

    State state_ = State::Running;

private:
    void dropNext();
    void onFrame(rt::Event&);

    std::function<void()> success_;
    std::function<void(rt::Event&)> failure_;
    // Kept for the host; the games never call it.
    std::function<void()> close_;
    rt::TimerPtr dropTimer_;
    rt::SoundChannelPtr failChannel_;
};

}  // namespace reusables::minigames
