#pragma once
// Level 1, scene 4: Vessa dresses for the party. She talks to her reflection, the book has
// her choose one of three outfits on a board, and the player opens the wardrobe's doors and
// drags the chosen outfit's four pieces onto her; a piece of another outfit on its place costs
// points. The scene ends the level: scene 4 is marked done, the level's score joins the score
// history, the score table shows it, and btn_next tells the main module ("finGame").
#include <memory>
#include <string>
#include <vector>

#include "game/reusables/ButtonClass.h"
#include "game/reusables/Controller.h"
#include "game/reusables/playOtherSound.h"

namespace reusables {
class scorClass;
}

namespace specialized::Niv1 {

class Tamsel_sc4 : public reusables::Controller {
public:
    static constexpr int kPlaces = 4;
    static constexpr int kOutfits = 3;
    static constexpr int kRightPoints = 30;
    static constexpr int kWrongPoints = 20;

    Tamsel_sc4();

    int _cadru = 0;
    int _iteratie = 0;
    // drag_10, drag_11, drag_12, drag_20, ... drag_42: place-major, outfit-minor.
    std::vector<rt::ClipPtr> _arrDrag;
    std::vector<rt::ClipPtr> _arrUsi;
    std::vector<rt::ClipPtr> _arrBut;
    std::vector<rt::ClipPtr> _arrDrop;
    int _ales = -1;
    bool _dragBol = false;
    int tmpI = -1;
    int tmpAles = -1;
    double currX = 0;
    double currY = 0;
    int currInd = 0;
    int _puse = 0;
    std::shared_ptr<reusables::ButtonClass> bt;

    // The place (0..3) and outfit (0..2) a piece's name gives ("drag_32": 2, 2); false for
    // any other name.
    static bool pieceOf(const std::string& name, int& place, int& outfit);

protected:
    void addStage() override;
    void updateStage() override;

private:
    // The bubble's lines by step (_iteratie), in Tamsel_sc4.cpp.
    static const reusables::LineStep<Tamsel_sc4> kLines[3];

    void mergeMaiDeparte();
    void textOn();
    void nextBubble();
    void showBoard();
    void boardOpen(rt::Event& e);
    void boardChoice(rt::Event& e);
    void boardClosed(rt::Event& e);
    void choiceOver(rt::Event& e);
    void choiceOut(rt::Event& e);
    void doorClick(rt::Event& e);
    void pieceDown(rt::Event& e);
    void pieceUp(rt::Event& e);
    void putBack(const rt::ClipPtr& piece);
    void dressed();
    void magicEnded(rt::Event& e);
    void sayReady();
    void arataScor();
    void tableClosed();
    void finalGame(rt::Event& e);

    void listenToChoices(const std::vector<rt::ClipPtr>& clips, bool on);
    int indexIn(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* t) const;

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr board_;
    rt::ClipPtr held_;
    std::shared_ptr<reusables::playOtherSound> _soundV;
    std::shared_ptr<reusables::scorClass> table_;
};

}  // namespace specialized::Niv1
