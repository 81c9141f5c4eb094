/*
 * Checks that input can be written to a text file and played back to the same result. The first
 * tests cover single lines and refused files: formatting and parsing must be inverses, and a
 * failed StartReplay must give a message and leave no replay running. The others compare whole
 * runs, either by starting the game program twice and comparing the saved values, or in process
 * with a seeded random generator and small components whose state depends on input. A recording or
 * replay is started before the first frame, because the file's frame numbers count from there.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputReplay.h"
#include "engine/store/KeyValueStore.h"
#include "tests/input/InputFixture.h"

using mc::Input;
using mc::InputEvent;
using mc::Key;
using mc::PointerAction;
using mctest::InputFixture;

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, removed with its contents at the end of the scope. It
// cannot be copied, since two owners would both delete the same path.
struct TempDir {
    fs::path path;
    TempDir() {
        // An array and not a pointer to a literal, because mkdtemp overwrites the X characters in
        // place.
        char tmpl[] = "/tmp/mc-replay-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const char* name) const { return (path / name).string(); }
    std::string Write(const char* name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }
};

TEST(InputRecording, EveryEventLineReadsBackTheSame) {
    // The values are chosen to strain the text form: floats that need many digits to read back
    // exactly, a touch id too large for 32 bits, negative numbers and the lowest axis value.
    const InputEvent events[] = {
        InputEvent::KeyEvent(Key::X, true),
        InputEvent::KeyEvent(Key::Num0, false),
        InputEvent::KeyEvent(Key::Menu, true),
        InputEvent::Mouse(PointerAction::Down, {0.1f, 719.99994f}),
        InputEvent::Mouse(PointerAction::Move, {1e-7f, -3.5f}),
        InputEvent::Touch(-9000000000LL, PointerAction::Up, {123456.7f, 1.0f / 3.0f}),
        InputEvent::PadAxis(3, 5, -32768),
        InputEvent::PadButton(0, mc::kPadLeftTriggerButton, true),
        InputEvent::PadButton(1, 14, false),
        InputEvent::PadRemoved(2),
        InputEvent::Focus(false),
        InputEvent::Pause(true),
        InputEvent::Quit(),
    };
    uint64_t frame = 41;
    for (const InputEvent& e : events) {
        char line[128];
        size_t n = mc::FormatInputEvent(frame, e, line, sizeof line);
        ASSERT_GT(n, 0u);
        ASSERT_EQ(line[n - 1], '\n');
        uint64_t readFrame = 0;
        InputEvent back;
        std::string error;
        // The formatter ends the line with a newline and the parser takes the line without it,
        // hence n - 1.
        std::string_view text(line, n - 1);
        ASSERT_EQ(mc::ParseInputEvent(text, readFrame, back, error), mc::ParsedLine::Event)
            << text << ": " << error;
        EXPECT_EQ(readFrame, frame) << text;
        EXPECT_EQ(back, e) << text;
        // The frame number changes with each event, so a value left over from the previous line
        // would not pass.
        ++frame;
    }
    char tiny[8];
    // The mouse press needs far more than 8 bytes. The result is 0 and not a shortened line, which
    // might still parse as a different event.
    EXPECT_EQ(mc::FormatInputEvent(1, events[3], tiny, sizeof tiny), 0u)
        << "a line that does not fit is refused";
}

TEST(InputRecording, AMalformedFileIsRefusedWithAClearMessage) {
    struct Case {
        const char* text;
        const char* message;  // after "<file> line N: "
    };
    const Case cases[] = {
        {"x key A down\n", "line 1: frame number expected, found 'x'"},
        {"# header\n\n3 key Q sideways\n", "line 3: 'down' or 'up' expected after the key"},
        {"3 key Shift down\n", "line 1: unknown key 'Shift'"},
        {"3 keyy A down\n", "line 1: unknown event 'keyy'"},
        {"5 mouse down 1\n", "line 1: two numbers expected for the mouse position"},
        {"5 touch 2 down nan 4\n", "line 1: two numbers expected for the touch position"},
        {"2 key A down\n1 key A up\n", "line 2: frame 1 comes after frame 2"},
        {"3 pad 0 axis leftx 99999\n", "line 1: axis value -32768..32767 expected"},
        {"3 pad 0 axis sideways 5\n", "line 1: unknown pad axis 'sideways'"},
        {"3 pad 0 button a down now\n", "line 1: unexpected 'now' at the end of the line"},
        {"3 focus yes\n", "line 1: 0 or 1 expected after 'focus'"},
        {"7\n", "line 1: event expected after the frame number"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        InputFixture f;
        std::string path = dir.Write("bad.rec", c.text);
        std::string error;
        EXPECT_FALSE(f.input.StartReplay(path, error)) << c.text;
        EXPECT_EQ(error, path + " " + c.message) << c.text;
        EXPECT_FALSE(f.input.replaying());
    }
    InputFixture f;
    std::string error;
    EXPECT_FALSE(f.input.StartReplay(dir.File("missing.rec"), error));
    // The exact text is left open for a missing file; it has to name the path.
    EXPECT_NE(error.find(dir.File("missing.rec")), std::string::npos) << error;
}

TEST(InputRecording, OnlyARegularFileOfSaneSizeIsReplayed) {
    TempDir dir;
    std::string big = dir.File("huge.rec");
    { std::ofstream(big) << "0 key A down\n"; }
    // One byte past the limit is the smallest size that must be refused.
    std::filesystem::resize_file(big, mc::InputReplay::kMaxBytes + 1);  // sparse: nothing written
    struct Case {
        std::string path;
        const char* why;
    };
    // /dev/zero never ends, so it has to be refused by its type before any reading. File("") is
    // the path of the directory itself.
    const Case cases[] = {{"/dev/zero", "is not a regular file"},
                          {dir.File(""), "is not a regular file"},
                          {big, "is larger than 32 MB"}};
    for (const Case& c : cases) {
        InputFixture f;
        std::string error;
        EXPECT_FALSE(f.input.StartReplay(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_FALSE(f.input.replaying());
    }
}

TEST(InputRecording, ARecordedAutoplayReplaysFromTheFileAloneToTheSameSave) {
    TempDir dir;
    // Runs the game without a window and returns its wait status with its output. Error output is
    // merged in, so a failed check can print both.
    auto run = [&](const std::string& args) {
        std::string command = std::string(MC_MARROWCREST_EXE) + " --headless " + args + " 2>&1";
        FILE* p = popen(command.c_str(), "r");
        std::string out;
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        return std::pair{pclose(p), out};
    };
    std::string rec = dir.File("run.rec");
    // This run is judged by the "result:" in its output and not by its status, while the replay
    // below has to exit with 0.
    auto [recordedStatus, recordedOut] = run("--autoplay --seed 5 --checkpoint 1 --frames 900 --profile " +
                                             dir.File("a.db") + " --record " + rec);
    ASSERT_NE(recordedOut.find("result:"), std::string::npos) << recordedOut;
    // Seed, checkpoint and frame count are left out on purpose: they have to come from the
    // recording. The second profile is a separate file, so nothing carries over from the first
    // save.
    auto [replayStatus, replayOut] = run("--replay " + rec + " --profile " + dir.File("b.db"));
    ASSERT_EQ(replayStatus, 0) << replayOut;
    mc::KeyValueStore a, b;
    ASSERT_TRUE(a.Open(dir.File("a.db")));
    ASSERT_TRUE(b.Open(dir.File("b.db")));
    // The odd default stands for a missing key, so a key present in one save and absent from the
    // other fails the comparison.
    for (const char* key : {"Czone", "CHECKPOINT_NUMBER", "USER_DATA_DOLLAR", "MonsterKilled", "HumanKilled",
                            "DeadTime", "CurrentStar", "GoldChest"})
        EXPECT_EQ(b.GetInt(key, -12345), a.GetInt(key, -12345)) << key;
    EXPECT_EQ(b.GetFloat("MISSIONPROGRESS", -1), a.GetFloat("MISSIONPROGRESS", -1));
    // Two saves without these keys would also compare equal, so this and the next check make sure
    // the run really changed the profile.
    EXPECT_NE(a.GetInt("Czone", -12345), -12345) << "the autoplay's start wrote the zone";
    EXPECT_GT(a.GetInt("MonsterKilled", 0), 0) << "the run fought";
}

TEST(InputRecording, TheProgramRefusesAMalformedReplay) {
    TempDir dir;
    std::string path = dir.Write("bad.rec", "0 key A down\n1 mouse hover 3 4\n");
    std::string command = std::string(MC_MARROWCREST_EXE) + " --headless --frames 2 --profile " +
                          dir.File("save.db") + " --replay " + path + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // A refused replay must fail the program and not let it run its two frames without the
    // recording.
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find(path + " line 2: 'down', 'move' or 'up' expected after 'mouse'"), std::string::npos)
        << out;
}

// Drives the player from the axes and jumps, with seeded noise, as gameplay would.
class Walker : public mc::Component {
public:
    double x = 0, y = 0;
    int jumps = 0;
    int focusChanges = 0;
    void FixedUpdate() override {
        // A random number is drawn in each fixed step, even with the axis at 0, so x depends on
        // the count of earlier draws as well as on the axis.
        x += Input::GetAxis("Horizontal") * 0.02 * host().random().Range(0.5f, 1.5f);
        y += Input::GetAxis("Vertical") * 0.02;
    }
    void Update() override {
        if (Input::GetButtonDown("Jump")) {
            ++jumps;
            // An extra draw for each jump. A lost or repeated jump therefore shifts the noise of
            // the steps after it.
            y += host().random().Value();
        }
    }
    void OnApplicationFocus(bool) override { ++focusChanges; }
};

// Stands in for the on-screen joystick: its value comes from the pointer, in code.
class Stick : public mc::Component {
public:
    void Update() override {
        // The axis follows from the pointer alone, so a replay that restores the pointer must
        // rebuild it. A pointer at x 430.5 gives (430.5 - 400) / 100 = 0.305, and the release sets
        // it back to 0.
        if (Input::GetPrimaryPointer())
            Input::SetVirtualAxis("Horizontal", (Input::primaryPointerPosition().x - 400.0f) / 100.0f);
        else if (Input::GetPrimaryPointerUp())
            Input::SetVirtualAxis("Horizontal", 0);
    }
};

struct RunResult {
    double x = 0, y = 0;
    int jumps = 0, focusChanges = 0;
    // The generator's next number after the run. It reveals a different count of draws even when
    // the positions happen to agree.
    uint32_t nextDraw = 0;
    bool replayFinished = false;
    // Compares each field exactly, with no tolerance for the doubles, because a replay should
    // repeat the same arithmetic.
    bool operator==(const RunResult&) const = default;
};

// Runs past the last scripted event at frame 150, so a difference has time to build up.
constexpr int kFrames = 200;

// A scripted run: the script's events are injected before their frames, and nothing else happens.
RunResult RunScript(const std::map<int, std::vector<InputEvent>>& script, const std::string& record,
                    const std::string& replay) {
    // The generator is global and keeps its state between runs, so it is seeded again before
    // anything can draw from it.
    mc::Random::Global().Seed(20240611);
    InputFixture f;
    std::string error;
    if (!record.empty()) {
        EXPECT_TRUE(f.input.StartRecording(record, error, "seed 20240611")) << error;
    }
    if (!replay.empty()) {
        EXPECT_TRUE(f.input.StartReplay(replay, error)) << error;
    }
    mc::GameObject& player = f.host.CreateObject("player");
    Walker& w = player.AddComponent<Walker>();
    player.AddComponent<Stick>();
    for (int frame = 0; frame < kFrames; ++frame) {
        // Injected before the frame with the same number, counting from 0, which is the number the
        // recording has to carry.
        if (auto it = script.find(frame); it != script.end())
            for (const InputEvent& e : it->second) Input::Inject(e);
        f.Frame();
    }
    return {w.x, w.y, w.jumps, w.focusChanges, mc::Random::Global().NextU32(), f.input.replayFinished()};
}

TEST(InputRecording, AReplayReproducesASeededRun) {
    auto touch = [](PointerAction a, float x) { return InputEvent::Touch(31, a, {x, 200}); };
    const std::map<int, std::vector<InputEvent>> script = {
        {3, {InputEvent::KeyEvent(Key::Right, true)}},
        {20, {InputEvent::KeyEvent(Key::Right, false), InputEvent::PadAxis(0, 0, -21000)}},
        {31, {InputEvent::KeyEvent(Key::Space, true)}},
        {32, {InputEvent::KeyEvent(Key::Space, false)}},
        {40, {InputEvent::PadAxis(0, 0, 0), touch(PointerAction::Down, 430.5f)}},
        {45, {touch(PointerAction::Move, 470.25f)}},
        {52, {touch(PointerAction::Move, 333.3f)}},
        {60, {touch(PointerAction::Up, 333.3f)}},
        {70, {InputEvent::KeyEvent(Key::K, true), InputEvent::KeyEvent(Key::K, false)}},
        {80, {InputEvent::KeyEvent(Key::W, true)}},
        {95, {InputEvent::Focus(false)}},  // W is still held by the platform: cleared here
        {99, {InputEvent::Focus(true), InputEvent::PadButton(1, 11, true)}},
        {130, {InputEvent::PadButton(1, 11, false), InputEvent::Mouse(PointerAction::Down, {700, 10})}},
        {150, {InputEvent::Mouse(PointerAction::Up, {650, 10})}},
    };
    TempDir dir;
    std::string file = dir.File("run.rec");
    RunResult recorded = RunScript(script, file, "");
    // The same seed and frame count without events, as a baseline for the checks below.
    RunResult idle = RunScript({}, "", "");
    // These checks keep the test meaningful: if the script had no effect, a replay that did
    // nothing would match it too.
    ASSERT_EQ(recorded.jumps, 2);
    ASSERT_EQ(recorded.focusChanges, 2);
    ASSERT_NE(recorded.x, idle.x) << "the script moved the player";
    ASSERT_NE(recorded.nextDraw, idle.nextDraw) << "the jumps drew random numbers";

    RunResult replayed = RunScript({}, "", file);
    EXPECT_TRUE(replayed.replayFinished);
    // The recorded run had no replay to finish, so its flag is false. This one is cleared after
    // its own check, or the comparison of whole results would fail.
    replayed.replayFinished = false;
    EXPECT_EQ(replayed, recorded);
    // Already covered by the comparison above, but a failure here prints the two values.
    EXPECT_EQ(replayed.x, recorded.x);
    EXPECT_EQ(replayed.y, recorded.y);

    // The file is plain lines a person can read and edit.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The note passed to StartRecording is written as a comment line, which the parser skips on
    // replay.
    EXPECT_NE(text.str().find("# seed 20240611\n"), std::string::npos);
    EXPECT_NE(text.str().find("\n3 key Right down\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\n45 touch 31 move 470.25 200\n"), std::string::npos) << text.str();
}

TEST(InputRecording, AReplayOwnsTheInput) {
    TempDir dir;
    // Z goes down in frame 0 and up in frame 2, so the three Frame() calls below play the file to
    // its end, with an empty frame between.
    std::string file = dir.Write("short.rec", "0 key Z down\n2 key Z up\n");
    InputFixture f;
    std::string error;
    ASSERT_TRUE(f.input.StartReplay(file, error)) << error;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_X;
    f.input.HandleSdlEvent(key);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Z));
    EXPECT_FALSE(Input::GetKey(Key::X)) << "live keys are ignored during a replay";
    // Frame 1 has no line in the file, so the press of Fire can come from this call alone.
    Input::InjectKey(Key::J, true);
    f.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire")) << "code injection still applies";
    EXPECT_FALSE(f.input.replayFinished());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quit arrives by the same route as the ignored X key but must get through, or a window could
    // not be closed during a replay.
    f.input.HandleSdlEvent(quit);
    f.Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Z));
    EXPECT_TRUE(f.input.replayFinished());
    EXPECT_TRUE(f.host.quitRequested()) << "closing the window still works";
}

}  // namespace
