/*
 * Renders the frames of one symbol into a grid of captioned cells and writes the grid as a PNG. It
 * first settles how many frames fit, then measures them to get one placement matrix shared by all
 * cells, so a symbol keeps its size and position from cell to cell. Each frame is then built anew,
 * drawn by one reused cell renderer and copied onto the sheet, with its caption drawn below.
 * Failures, thrown or returned, reach the caller as false plus a message.
 */
#include "platform/render/Storyboard.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/render/CairoPixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace plat {

namespace {
constexpr int kCellW = 240, kCellH = 144;  // the stage at 0.3
constexpr int kCaptionH = 34, kGap = 10, kHeaderH = 30, kPad = 6;
constexpr double kMaxSmallScale = 2.0;
constexpr int kMaxSheetSide = 32000;

// Returns the script text and fills labels as a second result, clearing it first. "stop" always
// precedes a dispatch, as in "stop + dispatch x", and the border colour relies on that prefix.
std::string captionOf(const rt::Symbol& s, int frame, std::string& labels) {
    labels.clear();
    for (const auto& [name, f] : s.labels)
        if (f == frame) labels += (labels.empty() ? "" : ", ") + name;
    std::string script;
    auto it = s.scripts.find(frame);
    if (it != s.scripts.end()) {
        if (it->second.stop) script = "stop";
        if (!it->second.dispatch.empty())
            script += (script.empty() ? "" : " + ") + std::string("dispatch ") + it->second.dispatch;
    }
    return script;
}

void text(cairo_t* cr, double x, double y, double w, const std::string& s, double size,
          uint32_t color, bool bold) {
    rt::TextStyle st;
    st.size = size;
    st.color = color;
    st.bold = bold;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawText(cr, s, st, w, size * 1.6);
    cairo_restore(cr);
}

// Frame 1 is left as instantiated, with no goto. A null clip is passed on for the caller to check.
rt::ClipPtr build(const rt::ModuleDef& def, const std::string& symbol, bool root, int frame) {
    rt::ClipPtr c = root ? def.instantiateRoot() : def.instantiate(symbol);
    if (c && frame != 1) c->gotoAndStop(frame);
    return c;
}
}  // namespace

bool writeStoryboard(const rt::ModuleDef& def, const std::string& symbolName,
                     const std::string& pngPath, std::string& error) {
    const bool root = symbolName.empty() || symbolName == def.rootSymbol;
    const std::string name = symbolName.empty() ? def.rootSymbol : symbolName;
    rt::SymbolPtr sym = def.findSymbol(name);
    if (!sym) {
        error = "module " + def.name + " has no symbol \"" + name + "\"";
        return false;
    }
    try {
        // At least one frame, even if the symbol reports none, which also keeps cols from being a
        // zero divisor.
        const int frames = std::max(1, std::min(sym->frames, kStoryboardMaxFrames));
        const int cols = std::min(frames, 5);
        // Rounds up: 7 frames in 5 columns give (7 + 4) / 5 = 2 rows.
        int rows = (frames + cols - 1) / cols;
        const int rowH = kCellH + kCaptionH + kGap;
        // Keeps the sheet's height within kMaxSheetSide. A row takes 188 pixels, so 170 rows fit,
        // while 600 frames need 120.
        rows = std::min(rows, (kMaxSheetSide - kHeaderH - kGap) / rowH);
        const int shown = std::min(frames, rows * cols);

        // The root fills the stage; a smaller symbol is framed by what it draws on any frame
        // (measured on instances that are dropped again, so only one frame lives at a time).
        auto instanceAt = [&](int f) {
            // Throws instead of returning null, since callers dereference the result at once; the
            // catch below turns it into the error message.
            auto c = build(def, name, root, f);
            if (!c) throw std::runtime_error("cannot build \"" + name + "\"");
            return c;
        };
        rt::Rect frameBox{0, 0, double(rt::Stage::kWidth), double(rt::Stage::kHeight)};
        rt::Rect used;
        if (!root)
            for (int f = 1; f <= shown; ++f) used = used.united(instanceAt(f)->localBounds());
        rt::Matrix place;
        // A symbol with nothing to measure keeps the stage-sized box, so the scale is not divided
        // by an empty one.
        if (!root && !used.empty()) frameBox = used;
        double scale = std::min((kCellW - 2.0 * kPad) / frameBox.width, (kCellH - 2.0 * kPad) / frameBox.height);
        if (root) scale = std::min(double(kCellW) / frameBox.width, double(kCellH) / frameBox.height);
        scale = std::min(scale, kMaxSmallScale);
        // Centres the box and cancels its own origin. A 50 x 30 box at x = -25 would fit at 4.4
        // but is capped at 2, so ox = (240 - 100) / 2 + 50 = 120 and its left edge lands at 70.
        double ox = (kCellW - frameBox.width * scale) / 2 - frameBox.x * scale;
        double oy = (kCellH - frameBox.height * scale) / 2 - frameBox.y * scale;
        place = {scale, 0, 0, scale, ox, oy};

        const int sheetW = kGap + cols * (kCellW + kGap);
        const int sheetH = kHeaderH + kGap + rows * rowH;
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheetOwner(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH), cairo_surface_destroy);
        cairo_surface_t* sheet = sheetOwner.get();
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crOwner(cairo_create(sheet), cairo_destroy);
        cairo_t* cr = crOwner.get();
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_paint(cr);
        std::string title = def.name + " / " + name + ": " + std::to_string(sym->frames) + " frame" +
                            (sym->frames == 1 ? "" : "s");
        if (shown < sym->frames) title += " (first " + std::to_string(shown) + " shown)";
        text(cr, kGap, 6, sheetW - 2 * kGap, title, 14, 0x222222, true);

        Renderer cell(kCellW, kCellH);
        for (int i = 0; i < shown; ++i) {
            const int f = i + 1;
            const double x = kGap + (i % cols) * (kCellW + kGap);
            const double y = kHeaderH + kGap + (i / cols) * rowH;
            cell.renderNode(*instanceAt(f), place);
            auto cellSurface = surfaceOver(cell.image());
            cairo_set_source_surface(cr, cellSurface.get(), x, y);
            cairo_paint(cr);

            std::string labels;
            std::string script = captionOf(*sym, f, labels);
            // Frames that stop get a red frame line, labelled ones a blue one.
            uint32_t edge = !script.empty() && script.rfind("stop", 0) == 0 ? 0xCC2222
                            : !labels.empty()                                ? 0x2255CC
                                                                             : 0x999999;
            cairo_set_source_rgb(cr, ((edge >> 16) & 0xFF) / 255.0, ((edge >> 8) & 0xFF) / 255.0,
                                 (edge & 0xFF) / 255.0);
            cairo_set_line_width(cr, edge == 0x999999 ? 1 : 2);
            // The half pixel puts a 1-wide line exactly on the pixels around the cell, covering
            // none of the art.
            cairo_rectangle(cr, x - 0.5, y - 0.5, kCellW + 1, kCellH + 1);
            cairo_stroke(cr);

            std::string head = std::to_string(f) + (labels.empty() ? "" : "  \u00AB" + labels + "\u00BB");
            text(cr, x, y + kCellH + 2, kCellW, head, 11, 0x222222, true);
            // Both lines fit kCaptionH: the script's box starts at 17 and is 10 * 1.6 = 16 high,
            // ending at 33 of 34.
            if (!script.empty()) text(cr, x, y + kCellH + 17, kCellW, script, 10, 0xAA2222, false);
        }
        crOwner.reset();
        // Also reports a sheet cairo could not create, as an image surface in error hands its
        // status on here.
        cairo_status_t st = cairo_surface_write_to_png(sheet, pngPath.c_str());
        if (st != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + pngPath + ": " + cairo_status_to_string(st);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = "module " + def.name + ", symbol " + name + ": " + e.what();
        return false;
    }
}

}  // namespace plat
