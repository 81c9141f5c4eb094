/*
 * Turns the command line into an Options record and supplies the help text. ParseOptions walks the
 * arguments once from left to right, taking values through its local helper and numbers through
 * ParseUnsigned and ParseFloat, which refuse anything left over after the number. The first bad
 * argument ends the walk with a message in error, and whatever was stored before it stays in the
 * record.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {
// The whole string has to be digits: 12 passes, while 12x stops from_chars before the end and is
// refused. An empty string, a sign or a number past 64 bits fails too. After a failure v may
// already hold the leading digits, so it counts only when this returns true.
bool ParseUnsigned(const std::string& s, uint64_t& v) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}
// stof throws on text without a number and on one out of float's range; both become false here. It
// also reads nan and inf, which isfinite turns away, and it stops quietly after 12 in 12px, which
// the used count catches.
bool ParseFloat(const std::string& s, float& v) {
    try {
        size_t used = 0;
        v = std::stof(s, &used);
        return used == s.size() && std::isfinite(v) && v >= 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

// The literals join into one static string, so the caller frees nothing. The 1280x720 is typed out
// and has to follow kStartScreenWidth and kStartScreenHeight by hand.
const char* Usage() {
    return "usage: marrowcrest [options]\n"
           "  (none)                      play in a window; with no display, the headless autoplay\n"
           "  --headless                  null video and audio, fixed frame time of 1/60 s\n"
           "  --window                    a window even with no display found (SDL_VIDEODRIVER=dummy)\n"
           "  --report-start              print 'start: first-frame' and 'start: interactive' as they "
           "happen\n"
           "  --scene NAME                start in that scene\n"
           "  --autoplay                  the built-in player plays (zone 1 unless --scene); prints the\n"
           "                              result line, exit code 0 when it won; with --scene Start the\n"
           "                              whole campaign through the menus\n"
           "  --checkpoint N              autoplay from a restart after checkpoint N (1 = the first)\n"
           "  --seed N                    seed the random generator (headless runs then repeat exactly)\n"
           "  --frames N                  stop after N frames\n"
           "  --profile PATH              the save file (also MARROWCREST_PROFILE)\n"
           "  --data DIR                  the data folder (also MARROWCREST_DATA)\n"
           "  --record FILE               record inputs to FILE\n"
           "  --replay FILE               replay inputs recorded in FILE\n"
           "  --screenshot PATH[@FRAME]   write a PNG of the last (or the given) frame\n"
           "  --render-sound NAME FILE    write a sound or music to a WAV file and exit\n"
           "  --size WxH                  headless frame size in pixels (default 1280x720)\n"
           "  --safe-area PIXELS          keep HUD anchors this far from the screen edges\n"
           "  --verbose                   log everything\n"
           "  --version                   print the version\n"
           "  --help                      this text\n";
}

// Repeating an option overwrites the fields it sets. Help and Version return at once, so arguments
// after them are not looked at and the --record with --replay conflict is not checked.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    auto need = [&](size_t& i, const std::string& flag, std::string& value) {
        // A following word that starts with -- is taken as the next option, so --scene --verbose
        // reports a missing value. A single dash passes, so -5 reaches the number check and gets
        // that message; an empty word passes as well.
        if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0)) {
            error = "option " + flag + " needs a value";
            return false;
        }
        value = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--report-start") {
            o.reportStart = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return ParseResult::Help;
        } else if (a == "--version") {
            return ParseResult::Version;
        } else if (a == "--scene") {
            if (!need(i, a, o.scene)) return ParseResult::Error;
            if (o.scene.empty()) {
                error = "option --scene needs a scene name";
                return ParseResult::Error;
            }
        } else if (a == "--frames" || a == "--seed" || a == "--checkpoint") {
            if (!need(i, a, v)) return ParseResult::Error;
            uint64_t n = 0;
            if (!ParseUnsigned(v, n)) {
                error = "option " + a + " needs a whole number, not '" + v + "'";
                return ParseResult::Error;
            }
            // Only the checkpoint is bounded; --frames and --seed accept 0.
            if (a == "--checkpoint" && (n < 1 || n > 1000)) {
                error = "option --checkpoint needs a checkpoint number from 1, not '" + v + "'";
                return ParseResult::Error;
            }
            (a == "--frames" ? o.frames : a == "--seed" ? o.seed : o.checkpoint) = n;
        } else if (a == "--profile") {
            if (!need(i, a, o.profile)) return ParseResult::Error;
        } else if (a == "--data") {
            if (!need(i, a, o.data)) return ParseResult::Error;
        } else if (a == "--record") {
            if (!need(i, a, o.record)) return ParseResult::Error;
        } else if (a == "--replay") {
            if (!need(i, a, o.replay)) return ParseResult::Error;
        } else if (a == "--screenshot") {
            if (!need(i, a, v)) return ParseResult::Error;
            size_t at = v.rfind('@');
            o.screenshot = v.substr(0, at);
            if (at != std::string::npos) {
                uint64_t n = 0;
                if (!ParseUnsigned(v.substr(at + 1), n)) {
                    error = "option --screenshot: '" + v.substr(at + 1) + "' is not a frame number";
                    return ParseResult::Error;
                }
                o.screenshotFrame = n;
            }
            if (o.screenshot.empty()) {
                error = "option --screenshot needs a file path";
                return ParseResult::Error;
            }
        } else if (a == "--render-sound") {
            // Two values follow this flag, so i moves by two. The || stops at the first failure,
            // and the message below replaces the one need wrote.
            if (!need(i, a, o.renderSound) || !need(i, a, o.renderSoundFile) || o.renderSound.empty() ||
                o.renderSoundFile.empty()) {
                error = "option --render-sound needs a sound name and a WAV file";
                return ParseResult::Error;
            }
        } else if (a == "--size") {
            if (!need(i, a, v)) return ParseResult::Error;
            size_t x = v.find('x');
            uint64_t w = 0, h = 0;
            // Both sides are compared as 64-bit numbers before the casts to int, so a huge value
            // is refused and cannot wrap into range. 1280x720 splits at index 4.
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) ||
                !ParseUnsigned(v.substr(x + 1), h) || w < kMinScreenSide || h < kMinScreenSide ||
                w > kMaxScreenSide || h > kMaxScreenSide) {
                error = "option --size needs WIDTHxHEIGHT in pixels, each " + std::to_string(kMinScreenSide) +
                        " to " + std::to_string(kMaxScreenSide) + ", not '" + v + "'";
                return ParseResult::Error;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--safe-area") {
            if (!need(i, a, v)) return ParseResult::Error;
            float f = 0;
            if (!ParseFloat(v, f)) {
                error = "option --safe-area needs a number of pixels, not '" + v + "'";
                return ParseResult::Error;
            }
            // The inset counts at top and bottom, hence twice: 359 leaves 2 of 720 pixels and
            // passes, 360 leaves none. The start height is used even when --size asks for another.
            if (2 * f >= static_cast<float>(kStartScreenHeight)) {
                error = "option --safe-area " + v + " leaves nothing of a " +
                        std::to_string(kStartScreenHeight) + "-pixel-high screen";
                return ParseResult::Error;
            }
            o.safeArea = f;
        } else {
            error = "unknown option '" + a + "'";
            return ParseResult::Error;
        }
    }
    // Checked after the loop because the two flags can come in either order.
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return ParseResult::Error;
    }
    return ParseResult::Ok;
}

}  // namespace app
