/*
 * Answers taps on the cat and the star with tweens and sounds. A cat tap runs two tweens in a row,
 * up in catClicked and down in land, with jumping_ set from the tap until the landing ends. A star
 * tap makes an independent balloon that removes itself when its tween completes, so several can be
 * in the air together.
 */
#include "game/demo/DemoMain.h"

#include <string>

#include "runtime/Lookup.h"
#include "runtime/Module.h"
#include "runtime/Runtime.h"
#include "runtime/Tween.h"
#include "runtime/sound/Sound.h"

namespace demo {

namespace {
constexpr double kJumpHeight = 90;

void playSound(const rt::Clip& owner, const char* linkage) {
    if (owner.module()) rt::Sound::library(*owner.module(), linkage).play();
}
}  // namespace

DemoMain::DemoMain() {
    cat_ = rt::need<rt::Clip>(*this, "mcCat");
    star_ = rt::need<rt::Clip>(*this, "mcStar");
    counter_ = rt::need<rt::TextField>(*this, "txtJumps");
    // The resting height is read once, before any tween moves the cat; both halves of a jump are
    // computed from it, so repeated jumps do not drift.
    catY_ = cat_->y();

    // The tail is part of the cat as far as a tap is concerned.
    cat_->setMouseChildren(false);
    cat_->setButtonMode(true);
    star_->setMouseChildren(false);
    star_->setButtonMode(true);
    cat_->on(rt::ev::CLICK, this, &DemoMain::catClicked);
    star_->on(rt::ev::CLICK, this, &DemoMain::starClicked);
    on("introDone", this, &DemoMain::introDone);
}

void DemoMain::introDone(rt::Event&) { playSound(*this, "hello"); }

void DemoMain::catClicked(rt::Event&) {
    // Taps during a jump are neither counted nor heard; rise and fall together last 0.25 + 0.3 =
    // 0.55 s.
    if (jumping_) return;
    jumping_ = true;
    ++jumps_;
    counter_->setText("Jumps: " + std::to_string(jumps_));
    playSound(*this, "pop");
    // The tween's callback holds only a weak reference, so a running jump does not keep this clip
    // alive, and land is skipped if it is gone.
    std::weak_ptr<DemoMain> weak = selfAs<DemoMain>();
    rt::TweenProps up;
    up.y = catY_ - kJumpHeight;
    up.scaleY = 1.08;
    rt::TweenOptions opts;
    opts.ease = rt::Ease::QuadOut;
    opts.onComplete = [weak] {
        if (auto me = weak.lock()) me->land();
    };
    rt::Tween::to(cat_, 0.25, up, opts);
}

void DemoMain::land() {
    std::weak_ptr<DemoMain> weak = selfAs<DemoMain>();
    rt::TweenProps down;
    down.y = catY_;
    down.scaleY = 1;
    rt::TweenOptions opts;
    opts.ease = rt::Ease::QuadIn;
    opts.onComplete = [weak] {
        if (auto me = weak.lock()) me->jumping_ = false;
    };
    rt::Tween::to(cat_, 0.3, down, opts);
}

void DemoMain::starClicked(rt::Event&) {
    if (!module()) return;
    auto balloon = module()->create("Balloon");
    ++balloons_;
    balloon->setMouseEnabled(false);
    balloon->setMouseChildren(false);
    // The offset is centred on the star: a random() of 0.75 puts the balloon 15 to the right, 0.25
    // puts it 15 to the left.
    balloon->setX(star_->x() + (rt::random() - 0.5) * 60);
    balloon->setY(star_->y() + 60);
    balloon->setScale(0.6);
    // Inserting at the star's own index places the balloon just behind the star, so it emerges
    // from under it.
    addChildAt(balloon, getChildIndex(star_.get()));
    playSound(*this, "pop");

    rt::TweenProps rise;
    rise.y = -120.0;
    rise.x = balloon->x() + 80;
    rise.scaleX = rise.scaleY = 1.0;
    rt::TweenOptions opts;
    opts.ease = rt::Ease::CubicInOut;
    std::weak_ptr<rt::Clip> weakBalloon = balloon;
    opts.onComplete = [weakBalloon] {
        if (auto b = weakBalloon.lock())
            if (auto* p = b->parent()) p->removeChild(b.get());
    };
    rt::Tween::to(balloon, 3.0, rise, opts);
}

RT_REGISTER_CLASS(DemoMain, "DemoMain");

}  // namespace demo
