/*
 * Records a finished scene, shows the score table and returns the root to its hub. With the suffix
 * "_1", finishing scene 2 sets l2_1 to 2 and raises l3_1 to at least 1.
 */
#include "game/reusables/SceneEnd.h"

#include "game/reusables/VarClass.h"
#include "game/reusables/scorClass.h"
#include "runtime/Lookup.h"

namespace reusables {

std::string SceneEnd::sceneKey(const LevelHub& level, int n) { return "l" + std::to_string(n) + level.keySuffix; }

void SceneEnd::writeKeys(const LevelHub& level, int scene, bool opensNext) {
    VarClass::_level.setInt(sceneKey(level, scene), 2);
    // Raised rather than set, so replaying a scene does not turn the next one's 2 back into 1.
    if (opensNext) VarClass::_level.raiseInt(sceneKey(level, scene + 1), 1);
}

std::shared_ptr<scorClass> SceneEnd::showTable(const rt::ClipPtr& root, std::function<void()> then) {
    return rt::make<scorClass>(rt::need(root, "tabelaScor"), std::move(then));
}

void SceneEnd::backToHub(const LevelHub& level, const rt::ClipPtr& root, const rt::DisplayPtr& sceneClip) {
    // Removed before the root leaves its frame, so the next play starts from a fresh clip.
    if (sceneClip && sceneClip->parent() == root.get()) root->removeChild(sceneClip);
    root->gotoAndStop(level.frame);
    if (level.make) root->addChild(level.make());
}

}  // namespace reusables
