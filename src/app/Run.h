#pragma once
// What the vessa program does with its command line.
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// Returns the exit status. args excludes the program name.
int runMain(const std::vector<std::string>& args, const std::string& defaultAssets, std::ostream& out,
            std::ostream& err);

int runHeadless(const Options& o, std::ostream& out, std::ostream& err);
int runWindowed(const Options& o, std::ostream& err);
int runCheck(const Options& o, std::ostream& out, std::ostream& err);
int runStoryboard(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace app
