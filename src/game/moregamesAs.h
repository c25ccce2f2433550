#pragma once
// The more-games panel: three tiles from the more-games feed; closing it says "DA" to the
// screen that opened it, which hides the panel's holder.
#include "game/PromoPanel.h"

class moregamesAs : public PromoPanel {
public:
    moregamesAs();

private:
    void addStage(rt::Event& e);
    void closePanel(rt::Event& e);
    bool started_ = false;
};
