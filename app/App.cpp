/*
 * Takes the parsed options through a whole run of the program and ends with its exit code. Run
 * fills gaps in the options from a recording when it replays one, opens the window ahead of the
 * slower loading, sets up the log, crash reports, caches and session, and loads the first scene.
 * It then hands over to one of four loops: windowed, plain headless, headless autoplay or headless
 * campaign. The loops share the UI hook and the screenshot handling, and Run passes their code on.
 * Teardown has a fixed order: the session goes before the window, and SDL is shut down last.
 */
#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/BuildInfo.h"
#include "app/CampaignAutoplay.h"
#include "app/Session.h"
#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/SpriteSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Wav.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/PadMappings.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextures.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/GameController.h"
#include "profile/Prefs.h"
#include "rewards/CrashReport.h"

namespace app {
namespace {

// Length of a headless run without a bot when the options give no frame count. The autoplay and
// campaign loops fall back to their own, much longer bound.
constexpr uint64_t kDefaultHeadlessFrames = 600;
// Zero or a negative width counts as not given and falls back to the size the window starts with.
// Width and height fall back separately, so an option may set just one of them.
int HeadlessWidth(const Options& o) {
    return o.width > 0 ? o.width : kStartScreenWidth;
}
int HeadlessHeight(const Options& o) {
    return o.height > 0 ? o.height : kStartScreenHeight;
}

// An environment variable that is set but empty is treated like an unset one, which leaves the
// font path as the settings had it. The inset is 0 when the options give none.
mc::RenderSettings RenderSettingsFrom(const Options& o) {
    mc::RenderSettings s;
    if (const char* f = std::getenv("MARROWCREST_FONT"); f && *f) s.fontPath = f;
    if (const char* f = std::getenv("MARROWCREST_FONT_BOLD"); f && *f) s.boldFontPath = f;
    s.safeAreaInset = o.safeArea.value_or(0.0f);
    return s;
}

// The UI draws over the world in the render pass.
void DrawUi(mc::UiPainter& painter) {
    // Runs ahead of the UI at each draw, on top of the one call each loop makes before its first
    // frame.
    SyncSafeArea();
    if (mc::UiSystem* ui = mc::UiSystem::Current()) ui->Draw(painter);
}

/// What a recording says about the run it came from: enough to start the same run again.
struct RecordedRun {
    // Each stays empty when the recording has no such note or its text is not a whole number, so
    // Run can tell a missing value from a recorded 0.
    std::optional<uint64_t> seed, checkpoint, frames;
    std::string scene;
    bool autoplay = false;
};

// Shared by the code that writes the notes and the code that reads them. The trailing space
// belongs to the prefix and is cut off with it.
constexpr std::string_view kRunNote = "run ";
constexpr std::string_view kFramesNote = "frames ";

// Builds the note that ReadRecordedRun takes apart, for example "run seed=42 scene=MainGame
// autoplay=1 checkpoint=2". Spaces part the pairs, so neither a key nor a value may hold one. The
// checkpoint is left out when there is none, which reads back as an empty optional.
std::string RunNote(uint64_t seed, const std::string& scene, bool autoplay,
                    std::optional<uint64_t> checkpoint) {
    std::string note = std::string(kRunNote) + "seed=" + std::to_string(seed) + " scene=" + scene +
                       " autoplay=" + (autoplay ? "1" : "0");
    if (checkpoint) note += " checkpoint=" + std::to_string(*checkpoint);
    return note;
}

// Accepts text only when all of it is one decimal number that fits: "12" gives 12, while "",
// "12x", "-1" and a number beyond 64 bits give nothing.
std::optional<uint64_t> Number(std::string_view text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

/// Reads the recording's notes; false (and `error`) when the file is refused.
bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error) {
    mc::InputReplay replay;
    if (!replay.Load(path, error)) return false;
    for (std::string_view note : replay.notes()) {
        // The frame count has a note of its own because it is known only when the run ends; the
        // run note is already written when the recording starts.
        if (note.starts_with(kFramesNote)) {
            run.frames = Number(note.substr(kFramesNote.size()));
            continue;
        }
        if (!note.starts_with(kRunNote)) continue;
        note.remove_prefix(kRunNote.size());
        // Each turn takes one pair off the front. From "seed=42 scene=Start" the first turn takes
        // "seed=42" and leaves "scene=Start"; the last pair has no space after it, so the note
        // becomes empty and the loop ends.
        while (!note.empty()) {
            size_t space = note.find(' ');
            std::string_view pair = note.substr(0, space);
            note = space == std::string_view::npos ? std::string_view{} : note.substr(space + 1);
            size_t eq = pair.find('=');
            // A piece without '=' is skipped, and a key that matches none of the names below has
            // no effect, so a note may carry more than is read here.
            if (eq == std::string_view::npos) continue;
            std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
            if (key == "seed") run.seed = Number(value);
            if (key == "scene") run.scene = std::string(value);
            if (key == "autoplay") run.autoplay = value == "1";
            if (key == "checkpoint") run.checkpoint = Number(value);
        }
    }
    // A recording without a run note is accepted too. The fields then keep their defaults, and Run
    // goes on with the options and its own fallbacks.
    return true;
}

// A checkpoint option implies the bot, and so does being headless only because no display was
// found. Headless on request, with neither option, runs plain frames.
bool Autoplays(const Options& o, bool headless) {
    return o.autoplay || o.checkpoint || (headless && !o.headless);
}

// A scene named in the options is returned unchecked, and Run finds out when loading it. Otherwise
// the bot goes straight to the first zone, and a person gets the first of the listed scenes that
// exists. An empty result means none of them does, which Run reports as an error.
std::string FirstScene(mc::Host& host, const Options& o, bool autoplay) {
    if (!o.scene.empty()) return o.scene;
    if (autoplay) return "MainGame";
    for (const char* name : {"Start", "MainGame", "EngineDemo"})
        if (host.scenes().Has(name)) return name;
    return {};
}

/// Progress lines and the result line go to stdout, flushed, for scripts reading along.
void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Gives the bot a headless run and prints its result line. A screenshot that fails turns even a
// won run into exit code 1, so a script notices it.
int RunHeadlessAutoplay(mc::Host& host, const Options& o) {
    mc::RenderSystem render(host, HeadlessWidth(o), HeadlessHeight(o), RenderSettingsFrom(o));
    render.SetUiHook(DrawUi);
    SyncSafeArea();
    // Asked for before the first frame runs, because the request names the frame to capture.
    if (!o.screenshot.empty()) render.RequestScreenshot(o.screenshot, o.screenshotFrame);
    AutoplayBot bot(host, PrintLine);
    if (o.verbose) bot.SetTrace([](const std::string& line) { mc::Log::Info(line); });
    AutoplayResult r = RunAutoplayHeadless(host, bot, o.frames.value_or(kDefaultAutoplayFrames));
    PrintLine(FormatResult(r));
    if (o.verbose) DescribePoolUse([](const std::string& line) { mc::Log::Info(line); });
    bool shotOk = render.FinishScreenshot();
    return shotOk ? ExitCodeFor(r) : 1;
}

/// The autoplay from the start screen plays the campaign through the menus.
bool IsCampaign(const Options& o, bool autoplay) {
    // Looks at the scene option itself, not at the scene finally chosen: autoplay without a scene
    // starts in MainGame and is a zone run, not a campaign.
    return autoplay && o.scene == "Start";
}

/// The campaign's last line; 0 when every zone with a scene was won.
int FinishCampaign(const CampaignAutoplay& campaign) {
    CampaignResult r = campaign.result();
    PrintLine(FormatCampaign(r));
    // Both must hold. A campaign cut short by the frame bound or by closing the window has not
    // finished, whatever its result says so far.
    return campaign.finished() && r.complete() ? 0 : 1;
}

int RunHeadlessCampaign(mc::Host& host, const Options& o) {
    mc::RenderSystem render(host, HeadlessWidth(o), HeadlessHeight(o), RenderSettingsFrom(o));
    render.SetUiHook(DrawUi);
    SyncSafeArea();
    if (!o.screenshot.empty()) render.RequestScreenshot(o.screenshot, o.screenshotFrame);
    CampaignAutoplay campaign(host, PrintLine);
    if (o.verbose) campaign.SetTrace([](const std::string& line) { mc::Log::Info(line); });
    mc::Runner runner(host);
    // The condition does the work as well: each time the runner asks, it moves the campaign on by
    // one step and then says whether to stop.
    runner.RunUntil(
        [&] {
            campaign.Step();
            return campaign.finished();
        },
        o.frames.value_or(kDefaultAutoplayFrames));
    int rc = FinishCampaign(campaign);
    return render.FinishScreenshot() ? rc : 1;
}

int RunHeadless(mc::Host& host, const Options& o) {
    // Offscreen software drawing, only for the frame a screenshot needs.
    mc::RenderSystem render(host, HeadlessWidth(o), HeadlessHeight(o), RenderSettingsFrom(o));
    render.SetUiHook(DrawUi);
    SyncSafeArea();
    if (!o.screenshot.empty()) render.RequestScreenshot(o.screenshot, o.screenshotFrame);
    mc::Runner runner(host);
    runner.RunFrames(o.frames.value_or(kDefaultHeadlessFrames));
    mc::Log::Info("headless run ended after ", runner.framesRun(), " frames");
    return render.FinishScreenshot() ? 0 : 1;
}

// Two plain handles without a destructor, so CloseWindow has to be called on each way out. The
// renderer may be null while the window is open.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

/// The window and a first (empty) frame, before anything heavy loads.
bool OpenWindow(Window& w, const Options& o) {
    // A false return leaves in `w` whatever was made up to then; the caller still has to close it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        mc::Log::Error("cannot start video: ", SDL_GetError());
        return false;
    }
    w.window =
        SDL_CreateWindow("Marrowcrest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartScreenWidth,
                         kStartScreenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        mc::Log::Error("cannot open a window: ", SDL_GetError());
        return false;
    }
    // Presenting in step with the screen also paces the windowed loop. If this fails, the software
    // renderer is tried. If that fails too, the window stays open without a renderer and
    // RunWindowed waits 16 ms a frame instead.
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (w.renderer) {
        SDL_SetRenderDrawColor(w.renderer, 18, 20, 28, 255);  // the backdrop shown where no camera draws
        SDL_RenderClear(w.renderer);
        SDL_RenderPresent(w.renderer);
    }
    // Lets the window system's pending events be handled now, since the loading that follows keeps
    // this thread busy.
    SDL_PumpEvents();
    if (o.reportStart) PrintLine("start: first-frame");
    return true;
}

// Checks both handles and then clears them, so it may be called on a window never opened or
// already closed. Run relies on this: it calls it again after RunWindowed has closed the window.
// The renderer is destroyed before the window it draws to.
void CloseWindow(Window& w) {
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w = {};
}

// The loop for a person, the bot or the campaign in a window. It ends on a quit, at the frame
// bound or when the automatic player is done, and it closes `w` before it returns.
int RunWindowed(mc::Host& host, mc::Input& input, const Options& o, bool autoplay, Window& w) {
    SDL_Window* window = w.window;
    SDL_Renderer* renderer = w.renderer;
    input.AttachWindow(window);
    auto render = renderer ? std::make_unique<mc::RenderSystem>(host, window, renderer, RenderSettingsFrom(o))
                           : nullptr;
    if (render) render->SetUiHook(DrawUi);
    SyncSafeArea();
    if (render && !o.screenshot.empty()) render->RequestScreenshot(o.screenshot, o.screenshotFrame);
    // At most one of `campaign` and `bot` is made; for a person's run or a replay both stay null.
    const bool campaignMode = IsCampaign(o, autoplay);
    std::unique_ptr<CampaignAutoplay> campaign =
        campaignMode ? std::make_unique<CampaignAutoplay>(host, PrintLine) : nullptr;
    if (campaign && o.verbose) campaign->SetTrace([](const std::string& line) { mc::Log::Info(line); });
    std::unique_ptr<AutoplayBot> bot =
        autoplay && !campaignMode ? std::make_unique<AutoplayBot>(host, PrintLine) : nullptr;
    // Read just before the loop, so the first frame's time does not include setting up the
    // renderer and the players.
    auto last = std::chrono::steady_clock::now();
    uint64_t frames = 0;
    // A person's run has no bound unless the options give one. An automatic run falls back to the
    // default, so it ends even if its player never finishes.
    const std::optional<uint64_t> bound = autoplay ? o.frames.value_or(kDefaultAutoplayFrames) : o.frames;
    while (!host.quitRequested() && (!bound || frames < *bound) && !(bot && bot->finished()) &&
           !(campaign && campaign->finished())) {
        auto now = std::chrono::steady_clock::now();
        // The frame gets the real time since the last turn, unlike the headless runs with their
        // fixed frame time.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        host.Frame(dt);
        // Steps after the frame, so it acts on the state which that frame left behind.
        if (campaign) campaign->Step();
        if (render)
            render->Present();
        else
            SDL_Delay(16);
        // Counted after the frame was presented, so the "interactive" line comes once the first
        // game frame has been shown.
        if (++frames == 1) {
            if (o.reportStart) PrintLine("start: interactive");
            // Looking for a sound card can take a while: only once the player sees the game.
            if (mc::Audio* audio = mc::Audio::Of(host)) audio->Open(true);
        }
    }
    bool shotOk = !render || render->FinishScreenshot();
    // A failed screenshot outranks the rest: the bot's or the campaign's own code replaces this
    // one only when the shot went well.
    int rc = shotOk ? 0 : 1;
    if (bot) {
        AutoplayResult r = bot->result();
        // A quit or the frame bound may stop the loop before the bot has decided; such a run is
        // reported as lost.
        if (!bot->finished()) r.won = false;
        PrintLine(FormatResult(r));
        if (shotOk) rc = ExitCodeFor(r);
        bot.reset();
    }
    if (campaign) {
        int campaignRc = FinishCampaign(*campaign);
        if (shotOk) rc = campaignRc;
        campaign.reset();
    }
    render.reset();  // its textures go before the renderer
    // The input was given this window at the start, so it has to let go of it before the window is
    // destroyed.
    input.AttachWindow(nullptr);
    CloseWindow(w);
    return rc;
}

// Run calls this before it starts SDL or touches the save, so a sound can be written to a file
// without a window or a session.
int RenderSound(const Options& o) {
    std::string error;
    if (!mc::RenderSoundToWav(o.renderSound, o.renderSoundFile, error)) {
        mc::Log::Error("cannot render '", o.renderSound, "': ", error);
        return 1;
    }
    mc::Log::Info("wrote '", o.renderSound, "' to ", o.renderSoundFile);
    return 0;
}

/// Names the build in the clip cache's keys: its version, commit and the program file itself, so
/// a rebuilt synthesizer never reads another build's sounds.
std::string BuildSalt() {
    std::string salt = std::string(MC_VERSION) + "|" + MC_BUILD;
    std::error_code ec;
    // This link to the running program exists on Linux. Where it cannot be read, the salt is only
    // the version and build. Otherwise size and time are added, each only if it could be read,
    // giving a form like "version|build|size|time".
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto size = std::filesystem::file_size(exe, ec);
        if (!ec) salt += "|" + std::to_string(size);
        const auto when = std::filesystem::last_write_time(exe, ec);
        if (!ec) salt += "|" + std::to_string(when.time_since_epoch().count());
    }
    return salt;
}

}  // namespace

// Judged by the X11 and Wayland environment variables alone, without opening a connection. A
// variable that is set but empty counts as missing.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int Run(const Options& given) {
    // A replay starts the run its recording came from: its seed, scene, checkpoint and length,
    // unless the command line says otherwise.
    Options o = given;
    // Outlives the block below because its autoplay flag is needed again when the level is set up.
    RecordedRun recorded;
    if (!o.replay.empty()) {
        std::string error;
        if (!ReadRecordedRun(o.replay, recorded, error)) {
            mc::Log::Error("cannot replay: ", error);
            return 1;
        }
        if (!o.seed) o.seed = recorded.seed;
        if (o.scene.empty()) o.scene = recorded.scene;
        if (!o.checkpoint) o.checkpoint = recorded.checkpoint;
        if (!o.frames) o.frames = recorded.frames;
    }
    mc::Log::SetMinimumLevel(o.verbose ? mc::LogLevel::Info : mc::LogLevel::Info);
    // Set ahead of both the sound rendering and the session, so each of them works with the chosen
    // folder.
    if (!o.data.empty()) mc::DataFiles::SetRoot(o.data);
    if (!o.renderSound.empty()) return RenderSound(o);
    // Headless on request, or when no display is found and the options do not insist on a window.
    bool headless = o.headless || (!HasDisplay() && !o.window);
    if (headless) {
        // The same code runs with null video and audio.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Starts SDL with no subsystem; OpenWindow adds video and events only when a window is wanted.
    if (SDL_Init(0) != 0) {
        mc::Log::Error("cannot start SDL: ", SDL_GetError());
        return 1;
    }
    Window window;
    if (!headless && !OpenWindow(window, o)) {
        CloseWindow(window);
        SDL_Quit();
        return 1;
    }

    // With no seed from the options or the recording, the clock supplies one. Whatever is chosen
    // here goes into the session and into the run note, so a recorded run can be repeated.
    uint64_t seed =
        o.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string profile = o.profile.empty() ? mc::KeyValueStore::DefaultPath() : o.profile;
    std::error_code ec;
    auto dir = std::filesystem::path(profile).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // A profile given as a bare file name has no parent folder. The log, reports, pad mappings and
    // cache then go into the current folder.
    std::string saveFolder = (dir.empty() ? std::filesystem::path(".") : dir).string();
    mc::Log::OpenFile(std::filesystem::path(saveFolder).append("marrowcrest.log").string());
    mc::Log::Info("marrowcrest ", MC_VERSION, " (", MC_BUILD, ")");
    mc::Log::Info("data from ", mc::DataFiles::Root());
    // Reports go beside the save; the ones an earlier run left are mentioned once.
    game::CrashReport::MentionEarlierReports(saveFolder);
    if (!game::CrashReport::Install(saveFolder, MC_VERSION))
        mc::Log::Error("crash reporting could not be switched on");
    {
        std::string padError;
        std::string padFile = mc::PadMappingsPath(saveFolder);
        // A negative count is a failure explained in padError, zero passes without a word, and a
        // positive count is the number of mappings taken.
        int pads = mc::UsePadMappingsFile(padFile, padError);
        if (pads < 0)
            mc::Log::Warning("game controller mappings: ", padError);
        else if (pads > 0)
            mc::Log::Info("game controller mappings: ", pads, " from ", padFile);
    }

    // Rendered sounds and rasterised sprites are kept beside the save; a new build makes them again.
    const std::string cacheFolder = std::filesystem::path(saveFolder).append("cache").string();
    const std::string salt = BuildSalt();
    // Both caches share the folder and the salt, and both are in place before the session is
    // built.
    mc::AudioLibrary::Instance().SetCache(mc::ClipCache(cacheFolder, salt));
    mc::SpriteTextures::SetCache(mc::DiskCache(cacheFolder, salt));
    // Declared before the session, so that on any return it is destroyed after it and the caches
    // last as long as the session does.
    struct CachesOff {
        ~CachesOff() {
            mc::AudioLibrary::Instance().SetCache({});
            mc::SpriteTextures::SetCache({});
        }
    } cachesOff;  // process-wide: not left behind for whatever runs after
    SessionConfig config;
    config.profile = profile;
    config.audioDevice = false;  // a window opens it after its first frame
    config.seed = seed;
    // The core count may be reported as 0 when it is unknown; the clamp turns that into 1, and 16
    // cores into 4.
    config.soundThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    auto session = std::make_unique<Session>(config);
    if (session->store().inUseElsewhere()) {
        // Two copies on one save would overwrite each other's progress.
        mc::Log::Error("cannot start: another copy of the game is using the save '", profile, "'");
        // From here on each failure unwinds in the same order: the session first, then the window,
        // then SDL.
        session.reset();
        CloseWindow(window);
        SDL_Quit();
        return 1;
    }
    mc::Host& host = session->host();
    mc::Input& input = session->input();
    std::string inputError;
    if (!o.replay.empty()) {
        // The file was read once above for its notes alone. Here the session's input loads it to
        // play its events.
        if (!input.StartReplay(o.replay, inputError)) {
            mc::Log::Error("cannot replay: ", inputError);
            session.reset();
            CloseWindow(window);
            SDL_Quit();
            return 1;
        }
        // A seed found in the recording was copied into the options above, so this warns only when
        // neither source had one.
        if (!o.seed)
            mc::Log::Warning(
                "--replay without --seed: the run matches its recording only with the same seed");
    }
    // The recorded bot's presses are in the recording: a replay plays them, not the bot again, and
    // sets the level up as the bot's start did.
    const bool replaying = !o.replay.empty();
    const bool autoplay = !replaying && Autoplays(o, headless);
    // `autoplay` creates a bot, while this flag only prepares the save. Replaying a bot's run has
    // the first false and the second true: the level starts the same, and the recorded touches
    // play it.
    const bool autoplayStart = autoplay || (replaying && recorded.autoplay);
    if (headless && !o.headless && !replaying)
        mc::Log::Info("no display found: running the headless autoplay");
    std::string scene = FirstScene(host, o, autoplayStart);
    // The note gets the seed and scene as finally chosen, not as typed, so a run that relied on
    // defaults can be repeated as well.
    if (!o.record.empty() &&
        !input.StartRecording(o.record, inputError, RunNote(seed, scene, autoplay, o.checkpoint))) {
        mc::Log::Error("cannot record: ", inputError);
        session.reset();
        CloseWindow(window);
        SDL_Quit();
        return 1;
    }
    // The frames note written at the end is the difference from this value, so it does not matter
    // where the counter stood.
    const uint64_t firstFrame = mc::Time::frameCount();
    // Changes the save keys before the scene is loaded, because the level finds its starting point
    // there. A replay takes this path too when its recording came from the bot.
    if (autoplayStart) {
        std::optional<int> checkpoint;
        if (o.checkpoint) checkpoint = static_cast<int>(*o.checkpoint);
        PrepareZoneStart(ZoneOfScene(scene), checkpoint);
    }
    if (scene.empty() || !host.scenes().LoadNow(scene)) {
        mc::Log::Error("cannot start: no playable scene", scene.empty() ? "" : " '" + scene + "'");
        session.reset();
        CloseWindow(window);
        SDL_Quit();
        return 1;
    }
    if (autoplay) {
        // Options only the loaded scene can judge are refused like any bad option.
        std::string refused;
        // The start screen has no level of its own: from there the campaign plays the menus.
        if (!game::GameController::instance && !IsCampaign(o, autoplay)) {
            refused = "option --autoplay: scene '" + scene + "' has nothing to play";
        } else if (o.checkpoint) {
            std::vector<game::CheckHeadPlayer*> found;
            host.FindObjectsOfType(found);
            const auto count = static_cast<uint64_t>(
                std::count_if(found.begin(), found.end(), [](const auto* c) { return c->isCheckPoint; }));
            // Checkpoints are numbered from 1, so the count itself is still valid: in a scene with
            // 4 of them, 4 passes and 5 is refused.
            if (*o.checkpoint > count)
                refused = "option --checkpoint " + std::to_string(*o.checkpoint) + ": scene '" + scene +
                          "' has " + std::to_string(count) + " checkpoints";
        }
        // Refusals go to stderr, as stdout carries the lines scripts read. Code 2 sets a refused
        // option apart from the 1 of a failed start or a lost run.
        if (!refused.empty()) {
            std::fprintf(stderr, "marrowcrest: %s\n", refused.c_str());
            session.reset();
            CloseWindow(window);
            SDL_Quit();
            return 2;
        }
    }
    // Done for a person's run as well as the bot's, since either may start directly in a zone
    // without passing through the menu.
    PickZoneGoldChest(ZoneOfScene(scene));
    game::Prefs::AnnounceSaveProblem();
    // Developer use only: proves the crash report end to end.
    if (const char* crash = std::getenv(game::CrashReport::kCrashEnv); crash && *crash)
        game::CrashReport::CrashOnPurpose(crash);
    // The campaign is asked about first because it is an autoplay too and would otherwise be run
    // as a single zone.
    int rc = headless ? (IsCampaign(o, autoplay) ? RunHeadlessCampaign(host, o)
                         : autoplay              ? RunHeadlessAutoplay(host, o)
                                                 : RunHeadless(host, o))
                      : RunWindowed(host, input, o, autoplay, window);
    // The length is known only now, and the note must be added before the session, which owns the
    // input, is destroyed.
    input.NoteRecording(std::string(kFramesNote) + std::to_string(mc::Time::frameCount() - firstFrame));
    session.reset();
    CloseWindow(window);
    SDL_Quit();
    return rc;
}

}  // namespace app
