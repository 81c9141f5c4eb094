/*
 * Keeps a process-wide frame rate, stored as given without a range check, and passes quit requests
 * to the current host, if there is one. Float text goes through the charconv functions, which
 * ignore the locale, so the decimal separator is a point on any system.
 */
#include "engine/core/Application.h"

#include <charconv>
#include <cmath>

#include "engine/core/Host.h"

namespace mc {
namespace {
int g_targetFrameRate = 60;
}

std::string_view Application::version() {
    return MC_VERSION;
}

int Application::versionBuildNumber() {
    std::string_view v = version();
    std::string_view last = v.substr(v.rfind('.') == std::string_view::npos ? 0 : v.rfind('.') + 1);
    int n = 0;
    auto [p, ec] = std::from_chars(last.data(), last.data() + last.size(), n);
    // The last part must parse to its end: "1.4.12" gives 12, while "1.4.12b" stops at the b and
    // gives 0.
    return ec == std::errc() && p == last.data() + last.size() ? n : 0;
}

int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
}

void Application::Quit() {
    if (Host* h = Host::TryCurrent()) h->RequestQuit();
}

std::string_view Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

bool TextToFloat(std::string_view text, float& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars rejects a leading plus, so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters, as in "1.5x", count as failure, and value keeps its old content.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    value = v;
    return true;
}

}  // namespace mc
