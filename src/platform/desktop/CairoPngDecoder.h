#pragma once
// PNG decoding with cairo into premultiplied ARGB32 pixels.
#include "runtime/services/ImageDecoder.h"

namespace plat {

class CairoPngDecoder : public rt::ImageDecoder {
public:
    rt::BitmapDataPtr decodePng(const std::string& bytes, int maxWidth, int maxHeight,
                                std::string& error) const override;
    bool decodesOnThreads() const override { return true; }
};

}  // namespace plat
