#pragma once
// The exit dialog (document class of the fer_iesire module): three game tiles from the
// exit feed and the two answers, "DA" (leave) and "NU" (stay).
#include "game/PromoPanel.h"

namespace specialized {

class exitAs : public PromoPanel {
public:
    exitAs();

private:
    void answer(rt::Event& e);
};

}  // namespace specialized
