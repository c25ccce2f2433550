#pragma once
// A headless runtime with the platform's services attached, an assets folder, a loopback
// server, and helpers to wait (in ticks, bounded) for a loader's answer.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/Services.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/Runtime.h"
#include "services/LoopbackServer.h"
#include "services/TempDir.h"

namespace svctest {

// PNG bytes of a picture filled with one colour (straight RGBA, 0..1).
inline std::string pngBytes(int w, int h, double r = 1, double g = 0, double b = 0, double a = 1) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* user, const unsigned char* data, unsigned int len) {
            static_cast<std::string*>(user)->append(reinterpret_cast<const char*>(data), len);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

// What a loader dispatched, in order.
struct Heard {
    std::vector<std::string> types;
    std::string error;
    double lastLoaded = 0;
    bool finished() const {
        return !types.empty() && (types.back() == "complete" || types.back() == "ioError");
    }
    template <class L>
    void listen(L& loader) {
        for (const char* t : {rt::ev::COMPLETE, rt::ev::IO_ERROR, rt::ev::PROGRESS})
            loader.on(t, [this](rt::Event& e) {
                types.push_back(e.type);
                if (e.type == rt::ev::IO_ERROR) error = e.text;
                if (e.type == rt::ev::PROGRESS) lastLoaded = e.bytesLoaded;
            });
    }
};

class LoaderTest : public ::testing::Test {
protected:
    TempDir assets;
    rt::Runtime runtime{std::make_shared<rt::FolderAssets>(assets.path()), std::make_shared<plat::SvgFactory>()};
    plat::AttachedServices services = plat::attachHeadlessServices(runtime, {assets.file("data")});
    LoopbackServer server;

    // Ticks (with a short real pause, the network runs in real time) until done() or
    // the time bound passes.
    template <class F>
    bool tickUntil(F done, int maxMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void tickFor(int ms) {
        tickUntil([] { return false; }, ms);
    }
};

}  // namespace svctest
