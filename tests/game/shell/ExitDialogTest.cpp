/*
 * Runs the whole game through its shell and checks the Back key's exit dialog. Back mutes the
 * sound and brings up Main's loaderFer; bt_nu removes it and restores the volume, while bt_da
 * requests the exit. A test must call start before any key, click or volume check.
 */
#include "ShellFixture.h"

#include "game/Main.h"

using namespace shelltest;

namespace {

struct ExitDialog : Shell {
    // Main is looked for among the stage's direct children; null if it is not there.
    std::shared_ptr<Main> shell() {
        for (auto& c : h->stage().children())
            if (auto m = std::dynamic_pointer_cast<Main>(c)) return m;
        return nullptr;
    }
    // Being attached is not enough: the dialog must also be Main's last child, which draws it
    // above everything else in Main.
    bool dialogShown() {
        auto m = shell();
        return m && m->loaderFer && m->loaderFer->parent() == m.get() &&
               m->getChildIndex(m->loaderFer.get()) == m->numChildren() - 1;
    }
};

TEST_F(ExitDialog, BackNoAndBackAgain) {
    start();
    h->ticks(5);
    EXPECT_DOUBLE_EQ(volume(), 1);
    EXPECT_TRUE(h->key(rt::Key::Back));  // cancelled: the dialog instead of leaving
    EXPECT_TRUE(dialogShown());
    EXPECT_DOUBLE_EQ(volume(), 0);
    EXPECT_TRUE(h->key(rt::Key::Back));  // again: nothing more, and the game stays
    EXPECT_TRUE(dialogShown());
    EXPECT_DOUBLE_EQ(volume(), 0);
    EXPECT_FALSE(h->runtime().exitRequested());
    ASSERT_TRUE(h->click("fer_iesire/bt_nu"));
    EXPECT_FALSE(dialogShown()) << "one answer closes it";
    EXPECT_FALSE(h->find("fer_iesire")) << "nothing of the dialog is left on the screen";
    EXPECT_DOUBLE_EQ(volume(), 1);
    EXPECT_TRUE(h->key(rt::Key::Back));
    EXPECT_TRUE(dialogShown());
    EXPECT_DOUBLE_EQ(volume(), 0);
    ASSERT_TRUE(h->click("fer_iesire/bt_da"));
    EXPECT_TRUE(h->runtime().exitRequested());
}

// No tick runs between start and Back, so the dialog's loader is still unfinished. The mute must
// not wait for it, and the dialog must appear without a second press.
TEST_F(ExitDialog, BackBeforeTheDialogHasArrived) {
    start();
    EXPECT_TRUE(h->key(rt::Key::Back));
    EXPECT_DOUBLE_EQ(volume(), 0);
    ASSERT_TRUE(shell());
    EXPECT_FALSE(shell()->loaderFer->loaded());
    h->ticks(3);
    EXPECT_TRUE(dialogShown());
    ASSERT_TRUE(h->click("fer_iesire/bt_nu"));
    EXPECT_DOUBLE_EQ(volume(), 1);
}

TEST_F(ExitDialog, BackgroundAndForegroundWithTheDialogOpen) {
    start();
    h->ticks(5);
    h->app().setActive(false);
    EXPECT_DOUBLE_EQ(volume(), 0);
    h->app().setActive(true);
    EXPECT_DOUBLE_EQ(volume(), 1);
    h->key(rt::Key::Back);
    h->app().setActive(false);
    h->app().setActive(true);
    EXPECT_DOUBLE_EQ(volume(), 1);  // back to full although the dialog is still open
    EXPECT_TRUE(dialogShown());
}

}  // namespace
