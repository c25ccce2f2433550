#pragma once
// Small pieces the wide scenes of level 2 share: clips switched off for the pointer, the
// list index of an event's clip, the snow over the scene, and the two arrows that scroll it.
#include <functional>
#include <vector>

#include "runtime/Clip.h"

namespace reusables {

// The clip and its children no longer take the pointer.
void mouseOff(const rt::ClipPtr& clip);

// The index of the clip the event is heard on in the list, or -1.
int indexOf(const std::vector<rt::ClipPtr>& list, const rt::EventTarget* target);

// Adds n snowflakes (the module's library clip Snowflake, which falls by itself) to the
// holder, each set going as soon as it is added. Traced, and no snow, when the module has
// no such clip.
void letItSnow(const rt::ClipPtr& root, const rt::ClipPtr& holder, int n);

// The last steps of setting up a wide scene of level 2, once its clips are found and laid out:
// the snow and the row of found things take no pointer, nor do objects the layout hid; the score
// shows in scoreText; a visit from the chooser (`_firstBolS2`, cleared here) begins with the
// opening speech, any other with the scene at once; then the snow falls.
void beginWideScene(const rt::ClipPtr& root, const std::vector<rt::ClipPtr>& objects, const char* scoreText,
                    int snowflakes, const std::function<void()>& openingSpeech,
                    const std::function<void()>& enableScene);

// The arrows `st` (left, index 0) and `dr` (right, index 1), each shown or hidden.
void showArrows(const std::vector<rt::ClipPtr>& arrows, bool left, bool right);

// Arrow `arrow` pressed: both arrows come back, the scene moves one screen (800) that way,
// and at the last view on either side the arrow that leads further is hidden.
void scrollView(const rt::ClipPtr& scene, const std::vector<rt::ClipPtr>& arrows, int arrow, double leftView,
                double rightView);

}  // namespace reusables
