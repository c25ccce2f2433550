#pragma once
// A display node that loads a PNG picture from an application file or an http/https
// address and shows it as a Bitmap child at its origin.
//
// Events, as for TextLoader: "progress", then "complete" once the bitmap is a child, or
// "ioError" (fetch failed, too large, not a PNG picture, over the pixel limit). A new
// load replaces the old picture when it completes.
#include <memory>
#include <string>

#include "runtime/DisplayObject.h"
#include "runtime/Graphic.h"
#include "runtime/services/HttpFetcher.h"
#include "runtime/services/LoadTicket.h"

namespace rt {

class PictureLoader : public Container {
public:
    static constexpr size_t kDefaultMaxBytes = 2u << 20;
    static constexpr int kDefaultMaxSide = 2048;

    PictureLoader();
    ~PictureLoader() override;

    void load(const std::string& source);
    // Abandons a load in flight; the picture shown stays.
    void close();
    // Abandons a load in flight and removes the picture.
    void unload();

    const std::shared_ptr<Bitmap>& content() const { return content_; }
    BitmapDataPtr bitmapData() const { return content_ ? content_->data() : nullptr; }
    bool loading() const { return ticket_ != nullptr; }
    double bytesLoaded() const { return loaded_; }
    double bytesTotal() const { return total_; }
    const std::string& source() const { return source_; }

    FetchLimits& limits() { return limits_; }
    void setLimits(const FetchLimits& l) { limits_ = l; }
    void setMaxPixels(int width, int height) { maxW_ = width, maxH_ = height; }

private:
    void finish(const std::shared_ptr<LoadTicket>& t, BitmapDataPtr data, std::string error);
    void progress(const std::shared_ptr<LoadTicket>& t, size_t loaded, size_t total);

    std::string source_;
    FetchLimits limits_;
    int maxW_ = kDefaultMaxSide, maxH_ = kDefaultMaxSide;
    std::shared_ptr<LoadTicket> ticket_;
    std::shared_ptr<Bitmap> content_;
    double loaded_ = 0, total_ = 0;
};

using PictureLoaderPtr = std::shared_ptr<PictureLoader>;

}  // namespace rt
