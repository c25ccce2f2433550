#pragma once
// The end of a scene, the same for every level: the scene's progress keys, the score
// table, and back to the level's hub. Controller::finishScene runs the three in a row;
// a scene that does more between them (level 2 shows an ad and a next button after the
// table) calls the pieces itself.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Clip.h"

namespace reusables {

class scorClass;

// What a level's scenes need to know of their hub.
struct LevelHub {
    std::string keySuffix;                  // of the scene keys: "" (l1..l4), "_1" (l1_1..)
    int frame = 1;                          // the root's frame of the hub
    std::function<rt::DisplayPtr()> make;   // a new hub controller
};

class SceneEnd {
public:
    // "l<n><suffix>"
    static std::string sceneKey(const LevelHub& level, int n);
    // Scene n is done: its key becomes 2 and, with opensNext, the next scene's key is
    // raised to 1 (a higher value stays).
    static void writeKeys(const LevelHub& level, int scene, bool opensNext = true);
    // The score table (tabelaScor of the root) shows punctaj; `then` runs when it has gone.
    static std::shared_ptr<scorClass> showTable(const rt::ClipPtr& root, std::function<void()> then);
    // The scene clip leaves the root (if it is still there), the root goes to the hub's
    // frame and a new hub controller is added to it.
    static void backToHub(const LevelHub& level, const rt::ClipPtr& root, const rt::DisplayPtr& sceneClip);
};

}  // namespace reusables
