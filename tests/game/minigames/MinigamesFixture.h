#pragma once
// The minigames on their real boards from the Skarvelle module, headless, with the game
// state at its start-up values. The boards are built from the module's description on a
// small host clip on the stage that stands for the level's root as the scene leaves it
// when it starts a game: the board (gameMc or memoMc), the score and pop-up texts and a
// pointer clip. The level's own code does not run, so only the game under test moves
// anything. Pointer actions go through the real hit testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClickPoint.h"
#include "game/reusables/VarClass.h"
#include "harness/GameHarness.h"
#include "runtime/Assets.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/sound/SoundSystem.h"

namespace minigamestest {

class MinigamesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reusables::VarClass::reset();
        std::vector<rt::ContentError> errors;
        def = rt::parseModule("Skarvelle", h.runtime().assets(), h.runtime().graphics(), errors);
        for (auto& e : errors) ADD_FAILURE() << e.str();
        ASSERT_TRUE(def);
        host = rt::make<rt::Clip>();
        host->setName("host");
        h.stage().addChild(host);
    }
    void TearDown() override { reusables::VarClass::reset(); }

    // Puts an instance of a board symbol on the host under its instance name.
    rt::ClipPtr placeBoard(const std::string& symbol, double x = 0, double y = 0) {
        auto board = def->instantiate(symbol);
        EXPECT_TRUE(board) << symbol;
        if (!board) return board;
        board->setName(symbol);
        board->setX(x);
        board->setY(y);
        host->addChild(board);
        return board;
    }
    std::shared_ptr<rt::TextField> addText(const std::string& name, const std::string& text) {
        auto t = rt::make<rt::TextField>();
        t->setName(name);
        t->setText(text);
        t->setMouseEnabled(false);
        host->addChild(t);
        return t;
    }
    // The module's library sound, or (while the level has not got it yet) its first one.
    rt::Sound sound(const std::string& name) {
        if (def->soundFiles.count(name)) return rt::Sound::library(*def, name);
        return def->soundFiles.empty() ? rt::Sound() : rt::Sound::library(*def, def->soundFiles.begin()->first);
    }
    std::string soundName(const std::string& name) {
        if (def->soundFiles.count(name) || def->soundFiles.empty()) return name;
        return def->soundFiles.begin()->first;
    }
    bool soundStarted(const std::string& name) {
        for (auto& p : rt::SoundSystem::of(h.runtime()).recentPlays())
            if (p.name == name) return true;
        return false;
    }

    // Where the pointer can reach the node; a failed test (naming what is in the way) if
    // nowhere.
    bool pointAt(const rt::DisplayObject& node, rt::Point& at) {
        app::ClickPoint p = app::findClickPoint(h.stage(), node);
        if (!p.ok) {
            ADD_FAILURE() << p.error;
            return false;
        }
        at = p.at;
        return true;
    }
    bool move(const rt::DisplayObject& node) {
        rt::Point at;
        if (!pointAt(node, at)) return false;
        h.driver().moveTo(at.x, at.y);
        return true;
    }
    bool click(const rt::DisplayObject& node) {
        rt::Point at;
        if (!pointAt(node, at)) return false;
        h.driver().moveTo(at.x, at.y);
        h.driver().down();
        h.driver().up();
        return true;
    }

    harness::GameHarness h;
    rt::ModuleDefPtr def;
    rt::ClipPtr host;
};

}  // namespace minigamestest
