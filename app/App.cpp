#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Wav.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/anim/SpriteSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"

namespace app {
namespace {

constexpr uint64_t kDefaultHeadlessFrames = 600;
constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;

mc::RenderSettings RenderSettingsFrom(const Options& o) {
    mc::RenderSettings s;
    if (const char* f = std::getenv("MARROWCREST_FONT"); f && *f) s.fontPath = f;
    if (const char* f = std::getenv("MARROWCREST_FONT_BOLD"); f && *f) s.boldFontPath = f;
    s.safeAreaInset = o.safeArea.value_or(0.0f);
    return s;
}

// The UI and the skeleton views find sprites through the renderer's registry.
void InstallSpriteLookups() {
    auto size = [](const mc::Sprite* s) { return s ? s->size() : mc::Vec2{}; };
    mc::UiSprites::SetLoader(&mc::Sprite::LoadAsset);
    mc::UiSprites::SetSizer(size);
    mc::SetSpriteSource({&mc::Sprite::Find, size});
}

// HUD anchors keep clear of the inset the renderer measured (--safe-area, in drawable pixels).
void SyncSafeArea() {
    mc::Rect safe = mc::Screen::safeArea();
    float w = static_cast<float>(mc::Screen::width()), h = static_cast<float>(mc::Screen::height());
    mc::Canvas::SetSafeArea({safe.x, safe.y, w - safe.x - safe.w, h - safe.y - safe.h});
}

// The UI draws over the world in the render pass.
void DrawUi(mc::UiPainter& painter) {
    SyncSafeArea();
    if (mc::UiSystem* ui = mc::UiSystem::Current()) ui->Draw(painter);
}

std::string FirstScene(mc::Host& host, const Options& o) {
    if (!o.scene.empty()) return o.scene;
    for (const char* name : {"Start", "EngineDemo"})
        if (host.scenes().Has(name)) return name;
    return {};
}

int RunHeadless(mc::Host& host, const Options& o) {
    // Offscreen software drawing, only for the frame a screenshot needs.
    mc::RenderSystem render(host, kHeadlessWidth, kHeadlessHeight, RenderSettingsFrom(o));
    render.SetUiHook(DrawUi);
    SyncSafeArea();
    if (!o.screenshot.empty()) render.RequestScreenshot(o.screenshot, o.screenshotFrame);
    mc::Runner runner(host);
    runner.RunFrames(o.frames.value_or(kDefaultHeadlessFrames));
    mc::Log::Info("headless run ended after ", runner.framesRun(), " frames");
    return render.FinishScreenshot() ? 0 : 1;
}

int RunWindowed(mc::Host& host, mc::Input& input, const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        mc::Log::Error("cannot start video: ", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Marrowcrest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        mc::Log::Error("cannot open a window: ", SDL_GetError());
        return 1;
    }
    input.AttachWindow(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    auto render = renderer ? std::make_unique<mc::RenderSystem>(host, window, renderer, RenderSettingsFrom(o)) : nullptr;
    if (render) render->SetUiHook(DrawUi);
    SyncSafeArea();
    if (render && !o.screenshot.empty()) render->RequestScreenshot(o.screenshot, o.screenshotFrame);
    auto last = std::chrono::steady_clock::now();
    uint64_t frames = 0;
    while (!host.quitRequested() && (!o.frames || frames < *o.frames)) {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        host.Frame(dt);
        if (render) render->Present();
        else SDL_Delay(16);
        ++frames;
    }
    bool shotOk = !render || render->FinishScreenshot();
    render.reset();  // its textures go before the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    input.AttachWindow(nullptr);
    SDL_DestroyWindow(window);
    return shotOk ? 0 : 1;
}

int RenderSound(const Options& o) {
    std::string error;
    if (!mc::RenderSoundToWav(o.renderSound, o.renderSoundFile, error)) {
        mc::Log::Error("cannot render '", o.renderSound, "': ", error);
        return 1;
    }
    mc::Log::Info("wrote '", o.renderSound, "' to ", o.renderSoundFile);
    return 0;
}

}  // namespace

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int Run(const Options& o) {
    mc::Log::SetMinimumLevel(o.verbose ? mc::LogLevel::Info : mc::LogLevel::Info);
    if (!o.data.empty()) mc::DataFiles::SetRoot(o.data);
    if (!o.renderSound.empty()) return RenderSound(o);
    bool headless = o.headless || !HasDisplay();
    if (headless) {
        // The same code runs with null video and audio.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(0) != 0) {
        mc::Log::Error("cannot start SDL: ", SDL_GetError());
        return 1;
    }

    uint64_t seed = o.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    mc::Random::Global().Seed(seed);

    mc::KeyValueStore store;
    std::string profile = o.profile.empty() ? mc::KeyValueStore::DefaultPath() : o.profile;
    std::error_code ec;
    auto dir = std::filesystem::path(profile).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    mc::Log::OpenFile((dir.empty() ? std::filesystem::path(".") : dir).append("marrowcrest.log").string());
    store.Open(profile);

    mc::Host host;
    host.SetStore(&store);
    mc::Physics2D physics(host);
    mc::Tweens tweens(host);
    mc::Animations animations(host);
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    RegisterDemoComponents();
    InstallSpriteLookups();
    mc::SceneLoader::Install(host);
    mc::Audio audio(host);
    audio.Open(!headless);
    for (const std::string& problem : mc::AudioLibrary::Instance().LoadAllSounds()) mc::Log::Error(problem);
    mc::Input input(host);
    // Presses the UI did not take go to the object whose collider is under the pointer.
    mc::Input::SetWorldPicker([&physics](mc::Vec2 world) { return physics.PickObject(world); });
    mc::UiSystem ui(host);
    ui.ConnectInput();
    std::string inputError;
    if (!o.replay.empty()) {
        if (!input.StartReplay(o.replay, inputError)) {
            mc::Log::Error("cannot replay: ", inputError);
            SDL_Quit();
            return 1;
        }
        if (!o.seed) mc::Log::Warning("--replay without --seed: the run matches its recording only with the same seed");
    }
    if (!o.record.empty() && !input.StartRecording(o.record, inputError, "seed " + std::to_string(seed))) {
        mc::Log::Error("cannot record: ", inputError);
        SDL_Quit();
        return 1;
    }

    if (headless && !o.headless) mc::Log::Info("no display found: running the headless autoplay");
    std::string scene = FirstScene(host, o);
    if (scene.empty() || !host.scenes().LoadNow(scene)) {
        mc::Log::Error("cannot start: no playable scene", scene.empty() ? "" : " '" + scene + "'");
        SDL_Quit();
        return 1;
    }
    int rc = headless ? RunHeadless(host, o) : RunWindowed(host, input, o);
    host.SendAppQuit();
    host.DestroyAll();
    store.Flush();
    store.Close();
    SDL_Quit();
    return rc;
}

}  // namespace app
