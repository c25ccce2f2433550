#pragma once
// Runs a member of an object once after a delay of game time, without keeping the object
// alive: if the object has gone by then, nothing runs. The timer belongs to the module
// whose code started it, so unloading that module stops it too.
//
//     Delay::after(this, 1000, &Board::showCards);
//
// Controllers have the same as a member: after(1000, &Tamsel_sc1::textOff).
#include <memory>
#include <type_traits>

#include "runtime/Timer.h"

namespace reusables {

class Delay {
public:
    template <class T, class Base>
    static rt::TimerPtr after(T* owner, double ms, void (Base::*method)()) {
        static_assert(std::is_base_of_v<Base, T>);
        auto timer = rt::make<rt::Timer>(ms, 1);
        std::weak_ptr<rt::Object> alive = owner->weakSelf();
        timer->on(rt::ev::TIMER, [alive, owner, method](rt::Event&) {
            if (auto keep = alive.lock()) (owner->*method)();
        });
        timer->start();
        return timer;
    }
};

}  // namespace reusables
