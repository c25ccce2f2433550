/*
 * Loads the level's pictures one after another, then adds Tamsel_main as a child. Control circles
 * from loadPicture through a loader event to nextPicture until VarClass::_incarcate, the index of
 * the picture in work, reaches the end of _arrImg. A failure repeats the same index until the
 * tries run out, then leaves an empty clip there. Slot i of _arrMC belongs to name i of _arrImg.
 */
#include "game/specialized/Niv2/Tamsel.h"

#include <cmath>
#include <string>

#include "game/reusables/VarClass.h"
#include "game/specialized/Niv2/Tamsel_main.h"
#include "runtime/Graphic.h"
#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Trace.h"

namespace specialized::Niv2 {

using reusables::VarClass;

// A clip already on the stage starts at once; otherwise the start waits for ADDED_TO_STAGE.
Tamsel::Tamsel() {
    if (stage()) {
        preload();
        return;
    }
    on(rt::ev::ADDED_TO_STAGE, this, &Tamsel::onStage);
}

std::string Tamsel::picturePath(int n) { return "png/img" + std::to_string(n) + ".png"; }

void Tamsel::storeDefaults() {
    VarClass::_level.sceneDefaults("_1");
    VarClass::_level.setInt("punctaj", 0);
    VarClass::_nivDif = 1;
}

void Tamsel::onStage(rt::Event&) {
    off(rt::ev::ADDED_TO_STAGE, this, &Tamsel::onStage);
    preload();
}

void Tamsel::preload() {
    // Guards against a second start, which would reset the shared lists in the middle of loading.
    if (started_) return;
    started_ = true;
    for (const char* name : {"tabelaScor", "mcInter", "moregames"}) rt::need(*this, name)->setVisible(false);
    VarClass::_arrImg.clear();
    for (int n = 1; n <= kPictures; ++n) VarClass::_arrImg.push_back("img" + std::to_string(n));
    VarClass::_arrMC.assign(kPictures, nullptr);
    // Each slot gets a clip of its own; passing one clip to assign would have put the same one in
    // all of them.
    for (auto& holder : VarClass::_arrMC) holder = rt::make<rt::Clip>();
    VarClass::_incarcate = 0;
    tries_ = 0;
    loadPicture();
}

void Tamsel::loadPicture() {
    int index = VarClass::_incarcate;
    // A fresh holder and loader for every try, so a failed one leaves nothing behind.
    rt::ClipPtr holder = module() ? module()->create(VarClass::_arrImg[index]) : nullptr;
    if (!holder) holder = rt::make<rt::Clip>();
    VarClass::_arrMC[index] = holder;
    loader_ = rt::make<rt::PictureLoader>();
    // The listeners are attached before load is called, so an early event is not missed.
    loader_->on(rt::ev::COMPLETE, this, &Tamsel::pictureLoaded);
    loader_->on(rt::ev::IO_ERROR, this, &Tamsel::pictureFailed);
    loader_->on(rt::ev::PROGRESS, this, &Tamsel::pictureProgress);
    ++tries_;
    loader_->load(picturePath(index + 1));
    holder->addChild(loader_);
}

// Called first on success and on failure, so one try cannot be counted twice.
void Tamsel::stopListening() {
    if (!loader_) return;
    loader_->off(rt::ev::COMPLETE, this, &Tamsel::pictureLoaded);
    loader_->off(rt::ev::IO_ERROR, this, &Tamsel::pictureFailed);
    loader_->off(rt::ev::PROGRESS, this, &Tamsel::pictureProgress);
}

void Tamsel::pictureLoaded(rt::Event&) {
    stopListening();
    nextPicture();
}

void Tamsel::pictureFailed(rt::Event& e) {
    stopListening();
    // _incarcate counts from 0 but the files from 1: index 0 is png/img1.png.
    int n = VarClass::_incarcate + 1;
    if (tries_ < kTriesPerPicture) {
        rt::trace("Skarvelle: picture " + picturePath(n) + " failed (" + e.text + "), trying again");
        loadPicture();
        return;
    }
    // A picture that never arrives must not hold the whole level back.
    rt::trace("Skarvelle: picture " + picturePath(n) + " failed " + std::to_string(tries_) +
              " times; the level goes on without it");
    VarClass::_arrMC[VarClass::_incarcate] = rt::make<rt::Clip>();
    nextPicture();
}

void Tamsel::pictureProgress(rt::Event& e) {
    // Without a known total there is no percentage, and the division below would be by zero. 512
    // of 2048 bytes shows 25%.
    if (e.bytesTotal <= 0) return;
    auto percent = static_cast<int>(std::floor(100 * e.bytesLoaded / e.bytesTotal));
    rt::need<rt::TextField>(*this, "fer_wait/loader_txt")->setText(std::to_string(percent) + "%");
}

void Tamsel::nextPicture() {
    // Dropping this reference does not lose a loaded picture, since its holder has the loader as a
    // child.
    loader_.reset();
    tries_ = 0;
    ++VarClass::_incarcate;
    if (VarClass::_incarcate >= static_cast<int>(VarClass::_arrImg.size())) {
        preloadDone();
        return;
    }
    loadPicture();
}

void Tamsel::preloadDone() {
    // The defaults are stored before Tamsel_main is made, so it starts from a score of 0.
    storeDefaults();
    // The waiting panel would cover the scene buttons; it comes back while an ad is up.
    rt::need(*this, "fer_wait")->setVisible(false);
    // The chooser's sign shows its picture from the first visit on, not only after a scene.
    auto self = selfAs<rt::Clip>();
    Tamsel_main::placePicture(self, 3, "main/mc");
    addChild(rt::make<Tamsel_main>());
}

RT_REGISTER_CLASS(Tamsel, "specialized::Niv2::Tamsel");

}  // namespace specialized::Niv2
