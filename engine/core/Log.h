#pragma once
// Levelled log to stderr and, once opened, a file beside the save.
#include <sstream>
#include <string>
#include <string_view>

namespace mc {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <class... A>
    static void Info(const A&... a) {
        Write(LogLevel::Info, Join(a...));
    }
    template <class... A>
    static void Warning(const A&... a) {
        Write(LogLevel::Warning, Join(a...));
    }
    template <class... A>
    static void Error(const A&... a) {
        Write(LogLevel::Error, Join(a...));
    }

    static void Write(LogLevel level, std::string_view message);
    /// Appends every later line to this file too; false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Lines below this level are dropped (tests and benchmarks quiet the info lines).
    static void SetMinimumLevel(LogLevel level);
    /// Tests capture lines; the hook sees every line that passes the level filter.
    using Hook = void (*)(LogLevel, std::string_view, void* user);
    static void SetHook(Hook hook, void* user);
    static int ErrorCount();
    /// The last lines written (oldest first), each cut to kRecentLineLength - 1 characters. Reads
    /// only fixed memory, so a fatal-signal handler may call it. Returns how many it put in `out`.
    static constexpr int kRecentLines = 24;
    static constexpr int kRecentLineLength = 200;
    static int RecentLines(const char* out[], int max);

private:
    template <class... A>
    static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

}  // namespace mc
