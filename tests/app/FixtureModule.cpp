/*
 * Writes a small loadable module to disk from the texts embedded here. The constructor makes a
 * uniquely named temporary folder, lays out modules/Fix with its art and fills it through write(),
 * which gets its paths from file(). The destructor removes the whole folder, including whatever
 * tests added later. The graphic paths in the module text are relative to modules/Fix, so they
 * must agree with the names the constructor writes.
 */
#include "FixtureModule.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace apptest {

namespace {

// Later layers are drawn above earlier ones, so box must follow cat and flap must follow peek. The
// positions matter as well: box spans 80 to 180 both ways and hides the cat's 100 to 160, while
// flap, at half width, spans x 220 to 270 and leaves peek free from 270 to 310.
const char* kModule = R"(module: Fix
root: Root
symbols:
  Root:
    frames: 3
    labels: {start: 1, end: 3}
    scripts:
      3: stop
    layers:
      - name: floor
        spans:
          - {frames: all, graphic: art/floor.svg}
      - name: cat
        spans:
          - {frames: all, symbol: Disc, name: cat, x: 100, y: 100}
      - name: box
        spans:
          - {frames: all, symbol: Box, name: box, x: 80, y: 80}
      - name: dog
        spans:
          - {frames: all, symbol: Disc, name: dog, x: 400, y: 100}
      - name: peek
        spans:
          - {frames: all, symbol: Disc, name: peek, x: 250, y: 100}
      - name: flap
        spans:
          - {frames: all, symbol: Box, name: flap, x: 220, y: 80, scaleX: 0.5}
      - name: ghost
        spans:
          - {frames: all, symbol: Disc, name: ghost, x: 600, y: 100, visible: false}
      - name: deaf
        spans:
          - {frames: all, symbol: Disc, name: deaf, x: 600, y: 300, mouse: false}
      - name: walker
        spans:
          - frames: all
            symbol: Disc
            name: walker
            keys:
              - {frame: 1, x: 0, y: 400, tween: linear}
              - {frame: 3, x: 200}
      - name: texts
        spans:
          - frames: all
            text: {name: txtScore, text: "0", font: "Sans", size: 20, color: "#333333", width: 100, height: 30}
            x: 10
            y: 10
  Disc:
    layers:
      - name: art
        spans:
          - {frames: all, graphic: art/disc.svg}
  Box:
    layers:
      - name: art
        spans:
          - {frames: all, graphic: art/box.svg}
)";

// The radius of 28 plus half the stroke of 3 reaches 29.5, so the outline stays inside the 60 by
// 60 view box.
const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60">)"
    R"(<circle cx="30" cy="30" r="28" fill="#f39c12" stroke="#7a4a00" stroke-width="3"/></svg>)";
const char* kBox =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" rx="8" fill="#8e5b3a"/></svg>)";
const char* kFloor =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 480">)"
    R"(<rect width="800" height="480" fill="#dff1ff"/></svg>)";

}  // namespace

FixtureAssets::FixtureAssets() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vessa-app-XXXXXX").string();
    // If no folder could be made the constructor throws; the destructor then does not run, and
    // there is nothing to remove.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = tmpl;
    // The folders must exist before the writes below, since opening an output file does not create
    // its parent folders.
    std::filesystem::create_directories(dir_ + "/modules/Fix/art");
    write("modules/Fix/module.yaml", kModule);
    write("modules/Fix/art/disc.svg", kDisc);
    write("modules/Fix/art/box.svg", kBox);
    write("modules/Fix/art/floor.svg", kFloor);
}

FixtureAssets::~FixtureAssets() {
    // With an error code remove_all reports trouble there instead of throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string FixtureAssets::file(const std::string& name) const { return dir_ + "/" + name; }

// Replaces a file that is already there. A subfolder in name must exist beforehand. The stream is
// closed before the return, so the returned path can be read at once.
std::string FixtureAssets::write(const std::string& name, const std::string& text) const {
    std::string path = file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace apptest
