/*
 * Sends each line that passes the level filter to the hook, a ring of recent lines, stderr and the
 * open file, in that order. The state is file-local and shared by the static methods, so a setting
 * affects every caller.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>

namespace mc {
namespace {
FILE* g_file = nullptr;
LogLevel g_min = LogLevel::Info;
Log::Hook g_hook = nullptr;
void* g_hookUser = nullptr;
int g_errors = 0;
// The tail of the log, kept for crash reports.
char g_recent[Log::kRecentLines][Log::kRecentLineLength];
int g_recentNext = 0;
int g_recentCount = 0;

const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++g_errors;
    if (level < g_min) return;
    if (g_hook) g_hook(level, message, g_hookUser);
    // A string_view need not end in a null character, hence the explicit length here and below.
    std::snprintf(g_recent[g_recentNext], Log::kRecentLineLength, "[%s] %.*s", Prefix(level),
                  static_cast<int>(message.size()), message.data());
    g_recentNext = (g_recentNext + 1) % Log::kRecentLines;
    if (g_recentCount < Log::kRecentLines) ++g_recentCount;
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    if (g_file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        std::fprintf(g_file, "%s [%s] %.*s\n", stamp, Prefix(level), static_cast<int>(message.size()),
                     message.data());
        // Flushing each line keeps it from being lost in the stdio buffer if the process dies.
        std::fflush(g_file);
    }
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetMinimumLevel(LogLevel level) {
    g_min = level;
}
void Log::SetHook(Hook hook, void* user) {
    g_hook = hook;
    g_hookUser = user;
}
int Log::ErrorCount() {
    return g_errors;
}
// The pointers lead into the ring, so later writes overwrite their text. After 30 lines the next
// slot is 6; asking for 10 gives first = (6 - 10 + 24) % 24 = 20, so slots 20 to 23 and then 0 to
// 5.
int Log::RecentLines(const char* out[], int max) {
    int n = g_recentCount < max ? g_recentCount : max;
    int first = (g_recentNext - n + kRecentLines) % kRecentLines;
    for (int i = 0; i < n; ++i) out[i] = g_recent[(first + i) % kRecentLines];
    return n;
}

}  // namespace mc
