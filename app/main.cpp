/*
 * Reads the command line into options and runs the app with them, its result becoming the exit
 * code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "game/player/OnScreenControls.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifndef NDEBUG
    game::OnScreenControls::debugKeysEverywhere = true;  // a developer's build tries guns anywhere
#endif
    app::Options options;
    std::string error;
    switch (app::ParseOptions(args, options, error)) {
        case app::ParseResult::Help:
            std::fputs(app::Usage(), stdout);
            return 0;
        case app::ParseResult::Error:
            std::fprintf(stderr, "marrowcrest: %s\n%s", error.c_str(), app::Usage());
            // Exit code 2 tells a bad command line apart from a request for help, which prints to
            // stdout and exits 0.
            return 2;
        case app::ParseResult::Ok:
            break;
    }
    return app::Run(options);
}
