// Rasterises every drawing of the assets folder with the game's own SVG path, at the scales
// the browser shows them at, into PNGs, and writes the list the browser's graphics read:
//   <path> TAB <x> <y> <width> <height>            bounds of the drawing (its viewBox)
//   then per scale: TAB <scale> <originX> <originY>   the PNG <path>@<scale>x.png
// A drawing the desktop would refuse is left out, so the browser refuses it too.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/render/CairoPixels.h"
#include "platform/render/SvgGraphic.h"
#include "runtime/SvgLimits.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vessa_rasterize_art ASSETS_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    const int scales[] = {1, 2};
    std::ostringstream list;
    int made = 0, refused = 0;
    plat::SvgFactory factory;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        const std::string rel = fs::relative(entry.path(), assets).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        auto g = rt::svgWithinLimits(text, why, rt::SvgLimits{}) ? factory.fromSvg(text, rel, why) : nullptr;
        auto* svg = dynamic_cast<const plat::SvgGraphic*>(g.get());
        if (!svg) {
            std::cerr << "rasterize: " << rel << " left out: " << why << '\n';
            ++refused;
            continue;
        }
        const rt::Rect b = svg->bounds();
        list << rel << '\t' << b.x << ' ' << b.y << ' ' << b.width << ' ' << b.height;
        for (int s : scales) {
            const plat::Raster* r = svg->raster(s);
            if (!r) continue;
            fs::path png = out / (rel + "@" + std::to_string(s) + "x.png");
            fs::create_directories(png.parent_path());
            if (!plat::writePng(r->pixels->image(), png.string())) {
                std::cerr << "rasterize: cannot write " << png << '\n';
                return 1;
            }
            list << '\t' << r->scale << ' ' << r->originX << ' ' << r->originY;
        }
        list << '\n';
        ++made;
    }
    fs::create_directories(out);
    std::ofstream(out / "rasters.txt") << list.str();
    std::cout << "rasterize: " << made << " drawings, " << refused << " left out\n";
    return 0;
}
