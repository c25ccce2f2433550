// Level 2's hub: the pictures loaded one at a time (and a broken one given up on), the
// store's defaults, the unlock sequence of the scene buttons and the start of a scene.
#include <filesystem>
#include <fstream>

#include "Niv2Fixture.h"
#include "game/specialized/Niv2/Tamsel.h"
#include "runtime/Trace.h"
#include "runtime/services/PictureLoader.h"
#include "services/TempDir.h"

namespace niv2test {
namespace {

using reusables::VarClass;
using specialized::Niv2::Tamsel;
namespace fs = std::filesystem;

// Starts the level on a prepared store, runs the headless clock until VarClass::_incarcate reaches
// Tamsel::kPictures, and then compares clips, store and VarClass with what the chooser should
// show. The fixture tests share the harness and store accessors of Niv2Fixture, which resets
// VarClass around each test because its static state outlives a harness. The picture test stands
// outside the fixture since its harness needs its own assets folder. The store has to be filled
// before load(), and the lock is looked at one tick after the pictures are in, before
// waitChooser() runs past it.
class Niv2Hub : public Niv2Fixture {};

// Gives null both for a null holder and for one without a loader, so it can be polled while the
// holders are still being filled.
rt::PictureLoaderPtr loaderIn(const rt::ClipPtr& holder) {
    if (!holder) return nullptr;
    for (auto& c : holder->children())
        if (auto l = std::dynamic_pointer_cast<rt::PictureLoader>(c)) return l;
    return nullptr;
}

TEST_F(Niv2Hub, PicturesArriveOneAtATimeThenTheDefaultsAndTheFirstLock) {
    // Values unlike the defaults are planted first, so the later checks for a score of 0 and a
    // difficulty of 1 prove that the start of the level overwrote them.
    store().setInt("punctaj", 250);
    VarClass::_nivDif = 2;
    load();
    int mostAtOnce = 0;
    // The condition doubles as a sampler: each time it is evaluated it adds up the loaders at work
    // and keeps the peak. A peak of 0 would fail too, so the check below also proves that a load
    // was seen in progress.
    h->until([&] {
        int loading = 0;
        for (auto& holder : VarClass::_arrMC)
            if (auto l = loaderIn(holder)) loading += l->loading();
        mostAtOnce = std::max(mostAtOnce, loading);
        return VarClass::_incarcate == Tamsel::kPictures;
    }, 5000);
    EXPECT_EQ(mostAtOnce, 1) << "only one picture loads at a time";
    // Fatal, because the loop below indexes the holders up to 9. The arrays count from 0 and the
    // pictures from 1, so picture 3 is at index 2.
    ASSERT_EQ(VarClass::_arrMC.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(VarClass::_arrImg[n - 1], "img" + std::to_string(n));
        auto l = loaderIn(VarClass::_arrMC[n - 1]);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->source(), Tamsel::picturePath(n));
        EXPECT_TRUE(l->content()) << "the picture is in its holder";
    }
    EXPECT_EQ(VarClass::_arrMC[2]->parent(), clip("main/mc").get()) << "picture 3 on the chooser's sign";

    h->ticks(1);
    const char* defaults[] = {"l1_1=1", "l2_1=0", "l3_1=0", "l4_1=0", "f1_1=false", "f2_1=true", "f3_1=true",
                              "f4_1=true", "punctaj=0"};
    // Each entry is split at its equals sign: "l1_1=1" gives the key "l1_1" and the wanted text
    // "1". Keys starting with f are read as booleans, the others as integers, where a missing one
    // reads as -1 and so matches no default.
    for (const char* kv : defaults) {
        std::string key(kv, std::string(kv).find('='));
        std::string want = std::string(kv).substr(key.size() + 1);
        std::string got = key.rfind("f", 0) == 0 ? (store().getBool(key).value_or(false) ? "true" : "false")
                                                 : std::to_string(store().getInt(key).value_or(-1));
        EXPECT_EQ(got, want) << key;
    }
    EXPECT_EQ(VarClass::_nivDif, 1) << "every start of the level";
    EXPECT_TRUE(soundStarted("lacat"));
    EXPECT_TRUE(clip("scena_1/lacat")->isPlaying()) << "scene 1's lock breaks";
    EXPECT_FALSE(clip("scena_1")->buttonMode()) << "nothing reacts before the lock is over";
    EXPECT_FALSE(clip("fer_wait")->visible());

    waitChooser();
    // The frames follow the stored states: l1_1 is 1 and shows frame 2, while l2_1 and l3_1 are 0
    // and show frame 1.
    EXPECT_EQ(clip("scena_1")->currentFrame(), 2);
    EXPECT_EQ(clip("scena_2")->currentFrame(), 1);
    EXPECT_EQ(clip("scena_3")->currentFrame(), 1);
    EXPECT_EQ(h->text(kM + "txtPT"), "0");
    // Locked scenes do not react.
    ASSERT_TRUE(h->press(kM + "scena_2"));
    ASSERT_TRUE(h->press(kM + "scena_3"));
    // Starting a scene moves the root to frame 2, so staying on 1 means both presses went
    // unanswered.
    EXPECT_EQ(root()->currentFrame(), 1);
}

// Which lock breaks on a showing of the chooser, for stores as earlier visits left them.
TEST_F(Niv2Hub, UnlockSequenceByStore) {
    // writeF1 decides whether any of the flags f1_1 to f3_1 are stored; when it is false, f1 and
    // f2 are not used. The entry of frames for the breaking button is not used either, as its
    // frame is worked out from the store.
    struct Case {
        const char* what;
        int l1, l2;
        bool f1, f2;
        bool writeF1;
        int breaks;  // 0: none
        int frames[3];
    } cases[] = {
        {"scene 1 done: scene 2's lock breaks once", 2, 1, false, true, true, 2, {3, 2, 1}},
        {"nothing new: no lock", 2, 1, false, false, true, 0, {3, 2, 1}},
        {"flags lost: all come back and scene 1's breaks again", 2, 1, false, false, false, 1, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a fresh game and store. The old loader and harness go first, then the
        // static state is cleared before the new harness exists.
        loader.reset();
        h.reset();
        VarClass::reset();
        h = std::make_unique<harness::GameHarness>();
        store().setInt("l1_1", c.l1);
        store().setInt("l2_1", c.l2);
        store().setInt("l3_1", 0);
        if (c.writeF1) {
            store().setBool("f1_1", c.f1);
            store().setBool("f2_1", c.f2);
            store().setBool("f3_1", true);
        }
        load();
        h->until([&] { return VarClass::_incarcate == Tamsel::kPictures; }, 5000);
        h->ticks(1);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            // A button may have no lock on its present frame; the cast then gives null, which
            // counts as not playing.
            auto lock = std::dynamic_pointer_cast<rt::Clip>(h->find(kM + "scena_" + std::to_string(n) + "/lacat"));
            EXPECT_EQ(lock && lock->isPlaying(), n == c.breaks);
        }
        waitChooser();
        if (c.breaks) {
            // Breaking a lock clears its flag, which is why the second case, with the flag already
            // false, breaks nothing. A missing flag reads as true here and fails.
            EXPECT_FALSE(store().getBool("f" + std::to_string(c.breaks) + "_1").value_or(true));
        }
        if (!c.writeF1) {
            // This test does not write f4_1 itself, so a true value can only come from the level.
            EXPECT_TRUE(store().getBool("f4_1").value_or(false)) << "the four flags come back together";
        }
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            // The frame of a broken lock's button is its state + 1 once the lock is over.
            int want = n == c.breaks ? store().getInt("l" + std::to_string(n) + "_1").value_or(0) + 1 : c.frames[n - 1];
            EXPECT_EQ(clip("scena_" + std::to_string(n))->currentFrame(), want);
            // Scene 3 is stored as 0 in every case, so it alone stays without a reaction.
            EXPECT_EQ(clip("scena_" + std::to_string(n))->buttonMode(), n <= 2);
        }
    }
}

// A picture that is missing or broken is asked for again a few times; then the level goes
// on without it and the trace says so.
TEST(Niv2HubPictures, BrokenPicturesAreRetriedThenLeftOut) {
    VarClass::reset();
    svctest::TempDir dir;
    // The pictures are spoiled in a copy, leaving the shared assets as they are. One file is
    // missing and the other exists but cannot be decoded, which covers both kinds of failure.
    fs::copy(VESSA_ASSETS_DIR, dir.path(), fs::copy_options::recursive);
    fs::remove(dir.file("png/img3.png"));
    std::ofstream(dir.file("png/img5.png"), std::ios::binary) << "not a picture at all";
    // Earlier tests may have left messages, and the checks below must find only those of this run.
    rt::clearTraceLog();
    harness::GameHarness h(1, dir.path());
    auto loader = h.loadModule("Skarvelle");
    h.until([&] { return VarClass::_incarcate == Tamsel::kPictures; }, 5000);
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        std::string path = Tamsel::picturePath(n);
        // The searched text stops at the bracket, so any reason for the failure matches.
        EXPECT_TRUE(rt::traceContains("picture " + path + " failed (")) << "each failure is traced";
        EXPECT_TRUE(rt::traceContains("picture " + path + " failed " + std::to_string(Tamsel::kTriesPerPicture) +
                                      " times; the level goes on without it"));
        EXPECT_EQ(VarClass::_arrMC[n - 1]->numChildren(), 0) << "its holder stays empty";
    }
    EXPECT_FALSE(rt::traceContains("picture " + Tamsel::picturePath(4) + " failed"));
    EXPECT_TRUE(loaderIn(VarClass::_arrMC[3])->content()) << "the next pictures still arrive";
    h.until([&] { return h.clip("Skarvelle/scena_1")->buttonMode(); }, 5000);
    EXPECT_EQ(h.clip("Skarvelle/main/mc")->numChildren(), 1) << "picture 3's empty holder on the sign";
    VarClass::reset();
}

// Leaving a root frame and coming back shows what the editor placed there afresh: a clip
// code removed comes back, and its picture holder is empty again.
TEST_F(Niv2Hub, ChooserFrameComesBackFresh) {
    load();
    waitChooser();
    // Holding the old panel keeps it alive, so the new one cannot get the same address and the
    // comparison below is meaningful.
    auto panel = clip("main");
    auto picture = rt::make<rt::Clip>();
    clip("main/mc")->addChild(picture);
    root()->removeChild(panel);
    EXPECT_FALSE(h->find(kM + "main"));
    // The chooser is frame 1, so the root has to go to another frame before it can come back.
    root()->gotoAndStop(8);
    root()->gotoAndStop(1);
    auto again = clip("main");
    EXPECT_NE(again, panel);
    EXPECT_EQ(clip("main/mc")->numChildren(), 0);
    EXPECT_EQ(clip("scena_1")->currentFrame(), 1) << "the buttons too, as the editor left them";
}

}  // namespace
}  // namespace niv2test
