// The real program started as a player starts it, timed from the outside: from the launch to its
// first frame in a window and to the start scene taking input, on a fresh save folder (cold: the
// clip cache is empty) and again on the same folder (warm: what the first start cached is read
// back). Then a windowed zone-1 run of the built-in player, for the process's peak memory. With no
// display the window goes to SDL's dummy video driver.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ProgramPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "marrowcrest").string();
}

struct Launch {
    double firstFrameMs = -1;
    double interactiveMs = -1;
    double exitMs = -1;
    double peakRssMb = 0;
    int status = -1;
};

// Runs the program with `args` on the save folder `saves`, noting when its start lines arrive.
Launch Run(const std::vector<std::string>& args, const fs::path& saves) {
    Launch out;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    const std::string exe = ProgramPath();
    const std::string profile = (saves / "profile.db").string();
    const Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MARROWCREST_PROFILE", profile.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    if (pid < 0) {
        close(pipeFd[0]);
        return out;
    }
    auto ms = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    FILE* lines = fdopen(pipeFd[0], "r");
    char buf[512];
    while (lines && std::fgets(buf, sizeof buf, lines)) {
        std::string line(buf);
        if (line.starts_with("start: first-frame") && out.firstFrameMs < 0) out.firstFrameMs = ms();
        if (line.starts_with("start: interactive") && out.interactiveMs < 0) out.interactiveMs = ms();
    }
    if (lines) fclose(lines);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    out.exitMs = ms();
    out.status = status;
    out.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return out;
}

fs::path FreshFolder(const char* tag) {
    fs::path dir = fs::temp_directory_path() /
                   ("marrowcrest-bench-" + std::string(tag) + "-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::vector<std::string> args{"--window", "--report-start", "--frames", "20"};
    Launch cold, warm;
    for (auto _ : state) {
        fs::path saves = FreshFolder("start");
        cold = Run(args, saves);
        warm = Run(args, saves);
        std::error_code ec;
        fs::remove_all(saves, ec);
    }
    if (cold.firstFrameMs < 0 || warm.interactiveMs < 0)
        state.SkipWithError("the program did not report its start");
    state.counters["cold_first_frame_ms"] = cold.firstFrameMs;
    state.counters["cold_interactive_ms"] = cold.interactiveMs;
    state.counters["warm_first_frame_ms"] = warm.firstFrameMs;
    state.counters["warm_interactive_ms"] = warm.interactiveMs;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowedZoneOnePeakMemory(benchmark::State& state) {
    const std::vector<std::string> args{"--window", "--autoplay", "--seed", "7", "--frames", "3600"};
    Launch run;
    for (auto _ : state) {
        fs::path saves = FreshFolder("zone");
        run = Run(args, saves);
        std::error_code ec;
        fs::remove_all(saves, ec);
    }
    if (!WIFEXITED(run.status)) state.SkipWithError("the program did not exit");
    state.counters["peak_rss_MB"] = run.peakRssMb;
    state.counters["wall_s"] = run.exitMs / 1000.0;
}
BENCHMARK(BM_WindowedZoneOnePeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
