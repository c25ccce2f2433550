#pragma once
// A throwaway assets folder with one small module "Fix", so app tests do not depend on
// the game's art:
//   cat     a disc at (100,100), fully under the lid "box"
//   box     a square at (80,80) drawn above the cat
//   dog     a disc at (400,100), free
//   peek    a disc at (250,100), its left half under "flap"
//   ghost   a disc at (600,100), invisible
//   deaf    a disc at (600,300), transparent to the pointer
//   walker  moves from x 0 to 200 over the root's three frames
//   txtScore  a text field reading "0"
// The root plays frames 1 to 3 ("start" .. "end") and stops.
#include <string>

namespace apptest {

class FixtureAssets {
public:
    FixtureAssets();
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    const std::string& dir() const { return dir_; }
    // A file in the folder (for scripts and screenshots), written when text is given.
    std::string file(const std::string& name) const;
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string dir_;
};

}  // namespace apptest
