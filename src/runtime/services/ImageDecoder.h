#pragma once
// Turns encoded picture bytes into premultiplied ARGB32 pixels; installed by the
// platform as a runtime service. Must be safe to call from a worker thread.
#include <string>

#include "runtime/Graphic.h"

namespace rt {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Null with the reason in error when the bytes are not a PNG picture, or the picture
    // is wider than maxWidth or taller than maxHeight.
    virtual BitmapDataPtr decodePng(const std::string& bytes, int maxWidth, int maxHeight,
                                    std::string& error) const = 0;
    // Whether a loader may decode on a thread of its own (false where the build has none).
    virtual bool decodesOnThreads() const { return false; }
};

}  // namespace rt
