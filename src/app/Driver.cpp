/*
 * Turns clip paths into pointer events: a path is resolved to a node, a point that reaches the
 * node is looked for, and the runtime gets the event there. A failed lookup returns its message,
 * prefixed with the path, before an event is sent. The coordinate calls skip the lookup and act
 * where they are told or where the pointer last was.
 */
#include "app/Driver.h"

#include "app/ClickPoint.h"

namespace app {

Resolved Driver::find(const std::string& path) const { return resolvePath(*app_.stage(), path); }

std::string Driver::pointAt(const std::string& path, rt::Point& at) {
    Resolved r = find(path);
    if (!r) return path + ": " + r.error;
    ClickPoint cp = findClickPoint(*app_.stage(), *r.node);
    if (!cp.ok) return path + ": " + cp.error;
    at = cp.at;
    return {};
}

std::string Driver::move(const std::string& path) {
    rt::Point at;
    if (auto e = pointAt(path, at); !e.empty()) return e;
    moveTo(at.x, at.y);
    return {};
}

// A player presses what is on the screen: a clip that a tap has only just opened is waited
// for until it takes presses (a double tap is played at coordinates).
std::string Driver::pointToPress(const std::string& path, rt::Point& at) {
    if (auto e = pointAt(path, at); !e.empty()) return e;
    // Asked at the point just found; zero or less means the clip takes presses already, and the
    // clock stays still.
    double wait = app_.runtime().settlingMsAt(at.x, at.y);
    if (wait <= 0) return {};
    loop_.advanceMs(wait);
    return pointAt(path, at);  // it may have moved meanwhile
}

std::string Driver::press(const std::string& path) {
    rt::Point at;
    if (auto e = pointToPress(path, at); !e.empty()) return e;
    app_.runtime().pointerMove(at.x, at.y);
    app_.runtime().pointerDown(at.x, at.y);
    return {};
}

std::string Driver::release(const std::string& path) {
    rt::Point at;
    // Unlike press, this does not wait for settling, so the release falls on the current tick.
    if (auto e = pointAt(path, at); !e.empty()) return e;
    app_.runtime().pointerMove(at.x, at.y);
    app_.runtime().pointerUp(at.x, at.y);
    return {};
}

std::string Driver::click(const std::string& path) {
    rt::Point at;
    if (auto e = pointToPress(path, at); !e.empty()) return e;
    auto& rt = app_.runtime();
    rt.pointerMove(at.x, at.y);
    rt.pointerDown(at.x, at.y);
    rt.pointerUp(at.x, at.y);
    return {};
}

void Driver::moveTo(double x, double y) {
    app_.runtime().pointerMove(x, y);
}

void Driver::down() {
    auto& rt = app_.runtime();
    rt.pointerDown(rt.mouseX(), rt.mouseY());
}

void Driver::up() {
    auto& rt = app_.runtime();
    rt.pointerUp(rt.mouseX(), rt.mouseY());
}

bool Driver::key(rt::Key k) {
    return app_.pressKey(k);
}

bool Driver::until(const std::function<bool()>& pred, double maxMs) {
    // Checked before the clock moves, so a condition that already holds costs no tick; with a
    // limit of 3 ticks pred runs at most 4 times.
    if (pred()) return true;
    int limit = plat::HeadlessLoop::ticksFor(maxMs);
    for (int i = 0; i < limit; ++i) {
        if (loop_.runTicks(1) == 0) return pred();  // the game has ended
        if (pred()) return true;
    }
    return false;
}

}  // namespace app
