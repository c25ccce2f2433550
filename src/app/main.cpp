/*
 * Passes the command line, without the program name, and a build-time default asset folder to
 * runMain.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Run.h"

#ifndef VESSA_ASSETS_DIR
#define VESSA_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runMain(args, VESSA_ASSETS_DIR, std::cout, std::cerr);
}
