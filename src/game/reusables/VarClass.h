#pragma once
// The game-state record: process-wide values that every module and controller reads and
// writes directly. There are no instances.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/reusables/Glows.h"
#include "game/reusables/LevelStore.h"
#include "runtime/Clip.h"

namespace reusables {

class AdMobAs;
class GAnalyticsAs;

class VarClass {
public:
    VarClass() = delete;

    // The persistent progress store "level" (keys: punctaj, arrPunctaj, level1, l1, f1, ...).
    static LevelStore _level;
    // The application identifier as the platform reports it; empty until the shell sets it.
    static std::string _appID;
    static std::shared_ptr<AdMobAs> adMobEv;
    static std::shared_ptr<GAnalyticsAs> analyticsEv;
    // Volume of voices and effects: 1 full, 0 silent; follows the music switch.
    static int _vol;
    // Which level module the level chooser loaded (1 or 2).
    static std::optional<int> _levelLoad;
    // The start-up promotion check allows the promotion panel.
    static bool _interBol;
    // The promotion panel has not been shown yet in this run.
    static bool _interFirst;
    // Difficulty of level 2's scenes and minigames: 0, 1 or 2.
    static int _nivDif;
    // Linkage names of the library clips that show level 2's pictures.
    static std::vector<std::string> _arrImg;
    // The clips that receive level 2's pictures.
    static std::vector<rt::ClipPtr> _arrMC;
    // How many of level 2's pictures have been loaded.
    static int _incarcate;
    // First-visit flag of level 2's scenes.
    static bool _firstBolS2;
    static const Glows GLOWS;

    // Every field back to its value at start-up (the store's contents are not touched).
    static void reset();
};

}  // namespace reusables
