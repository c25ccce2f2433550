#pragma once
// Seams where services the game uses are attached to the application: the progress
// store and the tilt sensor are made by their own modules and handed in here. The input
// script and the test harness reach them through these small views.
#include <memory>
#include <optional>
#include <string>

namespace app {

// What the script's "store" command shows of the progress store.
class StoreView {
public:
    virtual ~StoreView() = default;
    // Every key with its value, one "key=value" a line, sorted by key.
    virtual std::string dump() const = 0;
    // One key's value as text; nothing when the key is absent.
    virtual std::optional<std::string> value(const std::string& key) const = 0;
};

// Where scripted tilt readings go (the desktop's arrow keys feed the same sensor).
class TiltInput {
public:
    virtual ~TiltInput() = default;
    virtual void setTilt(double x, double y) = 0;
};

struct Services {
    std::shared_ptr<StoreView> store;
    std::shared_ptr<TiltInput> tilt;
};

}  // namespace app
