/*
 * Turns a fatal signal or an uncaught exception into a crash text file, then lets the process die.
 * Install copies the folder and version into static buffers, saves the earlier handlers and sets
 * OnFatalSignal and OnTerminate; both pass through g_reporting to WriteReport, which formats times
 * and numbers by hand. Uninstall puts the saved handlers back. On a later run
 * MentionEarlierReports logs the files left in a folder and renames them so that the next search
 * skips them.
 */
#include "rewards/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace game {
namespace {

// The position of a signal here is also its index in g_previous, so installing, undoing and
// uninstalling must all walk this list in the same order.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
constexpr size_t kPathCap = 1024;
constexpr int kMaxFrames = 64;

// Everything the handler needs is prepared at install time: it may not allocate.
char g_folder[kPathCap];
size_t g_folderLength = 0;
char g_version[64];
bool g_installed = false;
// Shared by OnFatalSignal and OnTerminate and set before reporting starts, so a crash inside the
// report does not begin another one.
volatile sig_atomic_t g_reporting = 0;
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
// Static storage keeps this memory valid after Uninstall, which does not unregister the alternate
// stack.
alignas(16) char g_altStack[64 * 1024];
std::string g_folderString;

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGABRT:
            return "SIGABRT (abort)";
    }
    return "unknown signal";
}

// Signal-safe helpers: fixed buffers, write(2) only.
void Put(int fd, const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        // write may accept only part of the text, so the loop goes on from where it stopped; on an
        // error the rest is dropped.
        ssize_t w = write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Writes `value` as `width` digits (zero padded) at `out`.
char* Digits(char* out, long long value, int width) {
    // Fills from the right, so 7 with width 2 gives "07". The value must not be negative, digits
    // beyond the width are lost, and no terminator is written.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

char* Number(char* out, long long value) {
    char tmp[24];
    int n = 0;
    bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose positive counterpart does
    // not fit the signed type.
    unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // Digits come out last first and are copied back in reverse; do-while makes 0 yield "0". The
    // caller adds the terminator at the returned position.
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative) *out++ = '-';
    while (n > 0) *out++ = tmp[--n];
    return out;
}

struct Civil {
    long long year;
    int month, day, hour, minute, second;
};

// UTC calendar fields of a Unix time without the C library (days-to-civil).
Civil ToCivil(long long t) {
    long long days = t / 86400;
    long long rest = t % 86400;
    // Division cuts towards zero, so times before 1970 need a step back: -1 gives day 0, rest -1,
    // which becomes day -1, rest 86399, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves day 0 to 1 March of year 0. With years starting in March, the leap day comes last and
    // does not shift the other months.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long doe = days - era * 146097;
    // Takes out the leap days before dividing by 365, keeping the year within 0 to 399: the last
    // day of a 400-year era, 146096, gives 145999 / 365 = 399.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 365 of such a year gives mp 11, then day 365 - 337 + 1 =
    // 29 and month 2, the leap day; January and February belong to the next calendar year.
    long long mp = (5 * doy + 2) / 153;
    Civil c{};
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

void WriteReport(const char* cause, const char* detail) {
    Civil now = ToCivil(static_cast<long long>(time(nullptr)));
    // The extra 64 bytes hold the slash, the file name, a possible number and the terminator after
    // the longest folder that Install accepts.
    char path[kPathCap + 64];
    std::memcpy(path, g_folder, g_folderLength);
    char* p = path + g_folderLength;
    std::memcpy(p, "/crash-", 7);
    p += 7;
    p = Digits(p, now.year, 4);
    p = Digits(p, now.month, 2);
    p = Digits(p, now.day, 2);
    *p++ = '-';
    p = Digits(p, now.hour, 2);
    p = Digits(p, now.minute, 2);
    p = Digits(p, now.second, 2);
    char* stem = p;
    std::memcpy(p, ".txt", 5);
    // O_EXCL makes open fail when the file exists, so an earlier report is not overwritten and the
    // loop below can try the names ending in -2 to -9.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    // Two crashes within a second (a child and its parent): number the later one.
    for (int n = 2; fd < 0 && n < 10; ++n) {
        char* q = stem;
        *q++ = '-';
        *q++ = static_cast<char>('0' + n);
        std::memcpy(q, ".txt", 5);
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    }
    // When no file can be created the report goes to standard error, which must then stay open,
    // hence the check before close.
    if (fd < 0) fd = STDERR_FILENO;

    char line[128];
    char* l = line;
    Put(fd, "Marrowcrest crash report\ntime: ");
    l = Digits(l, now.year, 4);
    *l++ = '-';
    l = Digits(l, now.month, 2);
    *l++ = '-';
    l = Digits(l, now.day, 2);
    *l++ = ' ';
    l = Digits(l, now.hour, 2);
    *l++ = ':';
    l = Digits(l, now.minute, 2);
    *l++ = ':';
    l = Digits(l, now.second, 2);
    std::memcpy(l, " UTC\n", 6);
    Put(fd, line);
    Put(fd, "version: ");
    Put(fd, g_version);
    Put(fd, "\nprocess: ");
    *Number(line, static_cast<long long>(getpid())) = '\0';
    Put(fd, line);
    Put(fd, "\n");
    // The cause is written before the backtrace and log lines, so it is already out if one of
    // those steps crashes.
    Put(fd, cause);
    Put(fd, detail);
    Put(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    Put(fd, "last log lines:\n");
    const char* lines[mc::Log::kRecentLines];
    int n = mc::Log::RecentLines(lines, mc::Log::kRecentLines);
    for (int i = 0; i < n; ++i) {
        Put(fd, lines[i]);
        Put(fd, "\n");
    }
    if (fd != STDERR_FILENO) {
        close(fd);
        Put(STDERR_FILENO, "crash report written: ");
        Put(STDERR_FILENO, path);
        Put(STDERR_FILENO, "\n");
    }
}

void OnFatalSignal(int sig) {
    if (!g_reporting) {
        g_reporting = 1;
        char number[24];
        char* end = Number(number, sig);
        *end = '\0';
        char detail[96];
        size_t len = static_cast<size_t>(end - number);
        detail[0] = ' ';
        std::memcpy(detail + 1, number, len);
        detail[len + 1] = ' ';
        // Builds text such as " 11 SIGSEGV (segmentation fault)". strncpy adds no terminator when
        // it fills its space, so the last byte is set separately.
        std::strncpy(detail + len + 2, SignalName(sig), sizeof detail - len - 3);
        detail[sizeof detail - 1] = '\0';
        WriteReport("signal:", detail);
    }
    // End the way the signal would have ended us.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // process by the default action once the handler returns.
    raise(sig);
}

[[noreturn]] void OnTerminate() {
    if (!g_reporting) {
        g_reporting = 1;
        std::string what = "(not a standard exception)";
        if (std::exception_ptr e = std::current_exception()) {
            try {
                // Rethrowing is the way to reach the exception's message from an exception_ptr;
                // anything not derived from std::exception keeps the text set above.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
        } else {
            what = "(terminate without an exception)";
        }
        std::string detail = " " + what;
        WriteReport("uncaught exception:", detail.c_str());
    }
    // With the default action restored, abort ends the process directly instead of entering
    // OnFatalSignal.
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

bool CrashReport::Install(const std::string& folder, std::string_view version) {
    // Uninstalling first keeps g_previous pointing at the handlers from before; otherwise it would
    // record OnFatalSignal as its own predecessor. A folder refused below therefore leaves no
    // handler installed.
    if (g_installed) Uninstall();
    if (folder.size() + 1 > kPathCap) return false;
    std::memcpy(g_folder, folder.data(), folder.size());
    g_folder[folder.size()] = '\0';
    g_folderLength = folder.size();
    size_t v = version.size() < sizeof g_version - 1 ? version.size() : sizeof g_version - 1;
    std::memcpy(g_version, version.data(), v);
    g_version[v] = '\0';
    g_folderString = folder;
    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[2];
    (void)backtrace(warm, 2);

    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    sigaltstack(&alt, nullptr);  // a stack overflow still gets its report
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], &sa, &g_previous[i]) != 0) {
            // Undoes a partial installation: a failure at index 2 restores signals 0 and 1.
            for (int j = 0; j < i; ++j) sigaction(kSignals[j], &g_previous[j], nullptr);
            return false;
        }
    }
    g_previousTerminate = std::set_terminate(OnTerminate);
    g_reporting = 0;
    g_installed = true;
    return true;
}

void CrashReport::Uninstall() {
    if (!g_installed) return;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    std::set_terminate(g_previousTerminate);
    g_installed = false;
    g_folderString.clear();
}

bool CrashReport::installed() {
    return g_installed;
}

const std::string& CrashReport::folder() {
    return g_folderString;
}

std::vector<std::string> CrashReport::MentionEarlierReports(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code forms do not throw on file system errors, so a missing folder simply gives an
    // empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("crash-") || !name.ends_with(".txt") || name.ends_with("-seen.txt")) continue;
        found.push_back(it->path().string());
    }
    // Names start with the UTC time in fixed-width digits, so sorting by name lists older seconds
    // first.
    std::sort(found.begin(), found.end());
    for (const std::string& path : found) {
        mc::Log::Warning("the game crashed in an earlier run; its crash report: ", path);
        std::string seen = path.substr(0, path.size() - 4) + "-seen.txt";
        // Renaming waits until the search is over, so the folder does not change under the
        // iterator. If it fails, the report is mentioned again next time. The returned list keeps
        // the old names.
        fs::rename(path, seen, ec);
    }
    return found;
}

void CrashReport::CrashOnPurpose(std::string_view kind) {
    mc::Log::Warning("crashing on purpose (", kind, "), as the developer option asks");
    if (kind == "signal") {
        raise(SIGSEGV);
    } else if (kind == "abort") {
        std::abort();
    } else if (kind == "exception") {
        // Reaches OnTerminate only if no caller catches it.
        throw std::runtime_error("a crash on purpose");
    } else {
        mc::Log::Error("unknown crash kind '", kind, "': expected signal, abort or exception");
    }
}

}  // namespace game
