#pragma once
#include <memory>
#include <string>

namespace rt {

class Object;
class EventTarget;
class DisplayObject;

// Event names the runtime dispatches. Game events are free strings ("gataAnim", "finGame").
namespace ev {
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ADDED = "added";
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
}  // namespace ev

enum class Key { None, Back, Left, Right, Up, Down, Other };

struct Event {
    std::string type;
    bool bubbles = false;

    // The object the event was dispatched on, and the one whose listener runs now.
    EventTarget* target = nullptr;
    EventTarget* currentTarget = nullptr;

    // Pointer events: stage coordinates of the pointer.
    double stageX = 0, stageY = 0;
    // Key events.
    Key key = Key::None;
    // Progress events.
    double bytesLoaded = 0, bytesTotal = 0;
    // Error events: what went wrong.
    std::string text;

    Event() = default;
    explicit Event(std::string t, bool b = false) : type(std::move(t)), bubbles(b) {}

    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    // The current target as a display object, or null.
    DisplayObject* currentDisplay() const;
    DisplayObject* targetDisplay() const;

private:
    bool stopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace rt
