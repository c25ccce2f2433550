#pragma once
// The cup game. A bone is hidden under the first of three cups on the board `animatieAN`;
// the cups are swapped two at a time while the player watches, then the player picks the
// cup that hides the bone. Three right picks in a row win (success callback, after the
// right sound); a wrong pick plays the wrong sound, then Vessa's line, and the rounds start
// again from the first. The counter `txtOs` shows the bones still to find.
//
//     auto game = rt::make<albaNeagraGame>(rt::need(_root, "animatieAN"), Sound::library("magic"),
//                                          Sound::library("soundG"), "g1", _root, win);
//
// The host keeps the game until the win. Its listeners, sounds and lines call it only
// while it lives.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/sound/Sound.h"

namespace reusables {
class playOtherSound;
}

namespace reusables::minigames {

class albaNeagraGame : public rt::EventTarget {
public:
    static constexpr int kBonesToWin = 3;
    static constexpr int kCups = 3;
    // The board's frames: it hides the bone from kHideFrame and says "gataBila" at the end;
    // the answer cups are on kAnswerFrame.
    static constexpr int kHideFrame = 2, kAnswerFrame = 40;
    // Frames of an answer cup.
    static constexpr int kClosed = 1, kEmpty = 2, kWithBone = 3;
    // The mouth of Vessa that says the wrong-pick line, under the root.
    static constexpr const char* kMouth = "sc_2/mcVessa/gura";

    // By difficulty (_nivDif of VarClass, held to 0..2) and bones found in a row (2 or more
    // count as 2): the last swap index of a round, so a round has limit + 1 swaps.
    static int limitFor(int nivDif, int bonesFound);

    albaNeagraGame(rt::ClipPtr board, rt::Sound rightSound, rt::Sound wrongSound, std::string wrongLine,
                   rt::ClipPtr root, std::function<void()> success);
    ~albaNeagraGame() override;

    int _nrOase = 0;
    int _raspAN = 0;
    int _nrAnimAN = 0;
    std::vector<int> _arrAmestecareAN{0, 1, 2};
    int _nr0 = 0, _nr1 = 1;

    // Swaps done so far in this round (for watching the game from outside).
    int swapsThisRound() const { return swaps_; }
    bool picking() const { return picking_; }

private:
    void startRound();
    void boneHidden(rt::Event&);
    void swap();
    void swapDone(rt::Event&);
    void askForPick();
    void picked(rt::Event&);
    void rightSoundOver();
    void wrongSoundOver();
    void lineOver();
    void showCounter();

    rt::ClipPtr board_;
    rt::Sound rightSound_;
    rt::Sound wrongSound_;
    std::string wrongLine_;
    rt::ClipPtr root_;
    std::function<void()> success_;
    std::array<rt::ClipPtr, kCups> cups_;
    std::array<rt::ClipPtr, kCups> answers_;
    rt::ClipPtr swapping_;
    rt::SoundChannelPtr channel_;
    std::shared_ptr<playOtherSound> line_;
    int swaps_ = 0;
    bool picking_ = false;
};

}  // namespace reusables::minigames
