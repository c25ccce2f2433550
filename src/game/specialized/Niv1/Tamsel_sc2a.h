#pragma once
// Level 1, scene 2, the mask: Vessa makes a party mask after one of three models that her
// magic book shows. The player takes the brush from its jar, dips it in a paint pot and
// clicks each part of the mask, then picks decorations off a moving belt and drops them on
// the mask. Ends scene 2: its keys, the score table and back to the hub.
#include <memory>
#include <optional>
#include <vector>

#include "game/reusables/Controller.h"
#include "runtime/Geometry.h"

namespace specialized::Niv1 {

class Tamsel_sc2a : public reusables::Controller {
public:
    static constexpr int kModels = 3;
    static constexpr int kPots = 5;
    static constexpr int kDecorations = 10;
    static constexpr int kPoints = 30;
    static constexpr int kPenalty = 20;
    static constexpr double kBeltStep = 6;      // px a decoration moves each frame
    static constexpr double kBeltEnd = 440;     // x past which a decoration goes round again
    static constexpr double kBeltGap = 20;      // px between two decorations on the belt

    Tamsel_sc2a();

    int _iteratie = 0;
    int _part = 1;
    // Per model: the right pot (0 for cul_1 .. 4 for cul_5) of each part, and the decoration
    // (0 for drag_0 .. 9 for drag_9) that belongs to each place.
    std::vector<std::vector<int>> _arrCorectCul;
    std::vector<std::vector<int>> _arrCorectDec;
    std::vector<rt::ClipPtr> _arrPartiC;
    std::vector<rt::ClipPtr> _arrDec;
    std::vector<rt::ClipPtr> arrCulori;
    std::vector<rt::ClipPtr> _arrDrag;
    rt::ClipPtr pensula;
    rt::Point _locP;
    bool _bolPensula = false;
    std::optional<int> culoare;
    int colorate = 0;
    int _nrDec = 0;
    bool _dragBol = false;
    int tmpI = -1;
    double currX = 0, currY = 0;
    bool _listenersAdded = false;
    rt::ClipPtr lastElement;

protected:
    void addStage() override;
    void updateStage() override;

private:
    void sayFirstLine();
    void hideBubble();
    void sayBookLine();
    void sayLastLine();
    void startPainting();
    void takeBrush(rt::Event& e);
    void dipBrush(rt::Event& e);
    void paintPart(rt::Event& e);
    void putBrushDown();
    void magicEnded(rt::Event& e);
    void startDecorating();
    void startBelt();
    void stopBelt();
    void beltTick(rt::Event& e);
    void decorationDown(rt::Event& e);
    void decorationUp(rt::Event& e);
    void maskDone();
    void plusPunctaj();
    void minusPunctaj();
    void arataScor();
    // Index of a clip in a list, or -1.
    static int indexIn(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* target);

    rt::ClipPtr sc_;
    rt::ClipPtr mcVessa_;
    rt::ClipPtr mcBula_;
    rt::ClipPtr masca_;
    rt::ClipPtr suport_;
    rt::ClipPtr banda_;
};

}  // namespace specialized::Niv1
