/*
 * Prepares a wide scene and scrolls it afterwards. beginWideScene expects the layout to be
 * finished, because it reads each object's alpha to decide whether it takes the pointer, and it
 * ends by filling snowMc through letItSnow.
 */
#include "game/reusables/WideScene.h"

#include <memory>

#include "game/reusables/ScoreText.h"
#include "game/reusables/SnowflakeAs.h"
#include "game/reusables/VarClass.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

namespace reusables {

void mouseOff(const rt::ClipPtr& clip) {
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
}

void beginWideScene(const rt::ClipPtr& root, const std::vector<rt::ClipPtr>& objects, const char* scoreText,
                    int snowflakes, const std::function<void()>& openingSpeech,
                    const std::function<void()>& enableScene) {
    auto snow = rt::need(root, "snowMc");
    mouseOff(snow);
    mouseOff(rt::need(root, "locElemM"));
    for (auto& el : objects)
        if (el->alpha() == 0) mouseOff(el);
    showPunctaj(root, scoreText);
    if (VarClass::_firstBolS2) {
        // Cleared before the speech starts, so the next set-up goes straight to enableScene unless
        // the flag has been raised again.
        VarClass::_firstBolS2 = false;
        openingSpeech();
    } else {
        enableScene();
    }
    letItSnow(root, snow, snowflakes);
}

int indexOf(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* target) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == target) return static_cast<int>(i);
    return -1;
}

void letItSnow(const rt::ClipPtr& root, const rt::ClipPtr& holder, int n) {
    auto mod = root->module();
    if (!mod) return;
    for (int i = 0; i < n; ++i) {
        auto flake = std::dynamic_pointer_cast<SnowflakeAs>(mod->create("Snowflake"));
        // Null covers both no clip created and a clip of another class.
        if (!flake) {
            rt::trace("the library clip Snowflake does not fall by itself; no snow");
            return;
        }
        holder->addChild(flake);
        // Runs after addChild because it reads the stage size, which a flake has only once its
        // holder is on the stage.
        flake->SetInitialProperties();
    }
}

void showArrows(const std::vector<rt::ClipPtr>& arrows, bool left, bool right) {
    arrows[0]->setVisible(left);
    arrows[1]->setVisible(right);
}

void scrollView(const rt::ClipPtr& scene, const std::vector<rt::ClipPtr>& arrows, int arrow, double leftView,
                double rightView) {
    showArrows(arrows, true, true);
    // The scene moves against the view: from x = 0 the right arrow gives -800, and with rightView
    // at -800 that arrow is then hidden. The comparisons below are exact, so both end views must
    // lie whole steps of 800 from the starting x.
    scene->setX(scene->x() + (arrow == 0 ? 800 : -800));
    if (scene->x() == rightView) arrows[1]->setVisible(false);
    if (scene->x() == leftView) arrows[0]->setVisible(false);
}

}  // namespace reusables
