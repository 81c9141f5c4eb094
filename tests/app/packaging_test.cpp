// The game as it ships: installed into a prefix and started from elsewhere, its data read from one
// packed archive as an app package carries it, and a player's own pad mappings.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/PadMappings.h"

namespace fs = std::filesystem;

namespace {

// Installs and runs the built program through the shell, and loads a pad mapping file in-process,
// to check the game away from its source tree. Scratch makes the folders the tests write into,
// Shell runs the commands, and ReadAll brings logs and pictures back as strings. ZipWriter builds
// the archive in memory, so each Add has to come before the Finish whose bytes are saved. The
// build, source and program paths are compiled in as MC_ macros.
std::string Scratch(const char* tag) {
    std::string pattern = std::string("/tmp/mc-") + tag + "-XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable buffer with its own
    // terminating null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

/// Runs a shell command; its exit code.
int Shell(const std::string& command) {
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256. A shell ended by a signal gives -1, which cannot pass for success.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so callers check the size or look for
// text.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A zip archive of stored (uncompressed) entries: what `zip -0` makes, enough for the reader.
class ZipWriter {
public:
    // Each entry is written twice: header, name and data go to _out, and a matching directory
    // record goes to _central. Data is stored as it is, so the packed and unpacked sizes are the
    // same number.
    void Add(const std::string& name, const std::string& data) {
        uint32_t crc = Crc(data);
        // Taken before anything is appended, because the directory record must point at the start
        // of this header. A first entry with a 5-byte name and 10 bytes of data takes 30 + 5 + 10
        // = 45 bytes, so the second entry's offset is 45.
        uint32_t offset = static_cast<uint32_t>(_out.size());
        U32(_out, 0x04034b50);
        U16(_out, 10), U16(_out, 0), U16(_out, 0), U16(_out, 0), U16(_out, 0);
        U32(_out, crc), U32(_out, static_cast<uint32_t>(data.size())),
            U32(_out, static_cast<uint32_t>(data.size()));
        U16(_out, static_cast<uint16_t>(name.size())), U16(_out, 0);
        _out += name;
        _out += data;
        U32(_central, 0x02014b50);
        U16(_central, 20), U16(_central, 10), U16(_central, 0), U16(_central, 0), U16(_central, 0),
            U16(_central, 0);
        U32(_central, crc), U32(_central, static_cast<uint32_t>(data.size())),
            U32(_central, static_cast<uint32_t>(data.size()));
        U16(_central, static_cast<uint16_t>(name.size())), U16(_central, 0), U16(_central, 0),
            U16(_central, 0), U16(_central, 0);
        U32(_central, 0), U32(_central, offset);
        _central += name;
        ++_count;
    }
    // Appends the directory and the end record to a copy, so the writer itself is unchanged. The
    // directory's start is the length of all the entries, measured before it is added.
    std::string Finish() {
        std::string z = _out;
        uint32_t start = static_cast<uint32_t>(z.size());
        z += _central;
        U32(z, 0x06054b50);
        U16(z, 0), U16(z, 0), U16(z, _count), U16(z, _count);
        U32(z, static_cast<uint32_t>(_central.size())), U32(z, start);
        U16(z, 0);
        return z;
    }

private:
    static void U16(std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    }
    // The low half goes first, as zip numbers are little-endian: 0x04034b50 comes out as the bytes
    // 50 4b 03 04.
    static void U32(std::string& s, uint32_t v) {
        U16(s, static_cast<uint16_t>(v & 0xFFFF));
        U16(s, static_cast<uint16_t>(v >> 16));
    }
    static uint32_t Crc(const std::string& data) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : data) {
            c ^= b;
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is mixed in only when the bit shifted out was 1.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    }
    std::string _out, _central;
    uint16_t _count = 0;
};

TEST(Packaging, TheInstalledGameRunsFromAnotherDirectoryOnItsOwnData) {
    std::string prefix = Scratch("prefix");
    std::string elsewhere = Scratch("elsewhere");
    ASSERT_FALSE(prefix.empty());
    ASSERT_EQ(Shell("cmake --install " MC_BUILD_DIR " --prefix " + prefix + " >/dev/null"), 0);
    fs::path exe = fs::path(prefix) / "bin" / "marrowcrest";
    ASSERT_TRUE(fs::exists(exe));
    EXPECT_TRUE(fs::exists(fs::path(prefix) / "share/marrowcrest/scenes/MainGame.json"));
    EXPECT_TRUE(fs::exists(fs::path(prefix) / "share/applications/marrowcrest.desktop"));
    EXPECT_TRUE(fs::exists(fs::path(prefix) / "share/metainfo/marrowcrest.metainfo.xml"));
    for (int size : {16, 48, 256}) {
        fs::path icon = fs::path(prefix) / "share/icons/hicolor" /
                        (std::to_string(size) + "x" + std::to_string(size)) / "apps/marrowcrest.png";
        EXPECT_TRUE(fs::exists(icon)) << icon;
        EXPECT_GT(fs::file_size(icon), 100u) << icon;
    }
    // The run starts in an unrelated folder with the data variable removed, so neither the working
    // directory nor the caller's environment can lead it to the data. The save folder is not made
    // here; the run has to create it.
    std::string run = "cd " + elsewhere + " && env -u MARROWCREST_DATA " + exe.string() +
                      " --headless --frames 200 --profile " + elsewhere + "/save/profile.db > " + elsewhere +
                      "/out.txt 2>&1";
    EXPECT_EQ(Shell(run), 0) << ReadAll(fs::path(elsewhere) / "out.txt");
    std::string log = ReadAll(fs::path(elsewhere) / "save/marrowcrest.log");
    EXPECT_NE(log.find("data from " + (fs::path(prefix) / "share/marrowcrest").string()), std::string::npos)
        << log;
    EXPECT_EQ(log.find(MC_SOURCE_DIR), std::string::npos) << "no source path at run time";
    std::error_code ec;
    fs::remove_all(prefix, ec);
    fs::remove_all(elsewhere, ec);
}

TEST(Packaging, ARunFromThePackedDataDrawsTheSameFramesAsOneFromTheFolder) {
    std::string dir = Scratch("packed");
    ASSERT_FALSE(dir.empty());
    fs::path data = fs::path(MC_SOURCE_DIR) / "data";
    ZipWriter zip;
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) zip.Add(fs::relative(e.path(), data).generic_string(), ReadAll(e.path()));
    fs::path archive = fs::path(dir) / "data.zip";
    {
        // The inner block closes the stream, so the whole archive is on disk before the game opens
        // it.
        std::ofstream out(archive, std::ios::binary);
        out << zip.Finish();
    }
    // Both runs use the same seed and frame count, but each has its own profile, so the first
    // run's save cannot alter the second. The exit code is not looked at: a run that draws nothing
    // leaves an empty string for the size checks.
    auto shot = [&](const std::string& source, const std::string& name) {
        std::string png = dir + "/" + name + ".png";
        std::string cmd = std::string(MC_MARROWCREST_EXE) +
                          " --headless --autoplay --seed 5 --frames 150 --data " + source + " --profile " +
                          dir + "/" + name + ".db --screenshot " + png + " > " + dir + "/" + name +
                          ".txt 2>&1";
        Shell(cmd);
        return ReadAll(png);
    };
    std::string fromFolder = shot(data.string(), "folder");
    std::string fromArchive = shot(archive.string(), "archive");
    // Two missing pictures would compare equal, so both sizes are checked before the contents.
    ASSERT_GT(fromFolder.size(), 1000u) << ReadAll(fs::path(dir) / "folder.txt");
    ASSERT_GT(fromArchive.size(), 1000u) << ReadAll(fs::path(dir) / "archive.txt");
    EXPECT_TRUE(fromFolder == fromArchive) << "the frames differ";
    std::string log = ReadAll(fs::path(dir) / "archive.txt");
    EXPECT_NE(log.find("data from " + archive.string()), std::string::npos) << log;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(Packaging, APlayersOwnPadMappingsAreUsed) {
    std::string dir = Scratch("pads");
    ASSERT_FALSE(dir.empty());
    std::string error;
    EXPECT_EQ(mc::UsePadMappingsFile(mc::PadMappingsPath(dir), error), 0) << "no file, nothing to use";
    const char* guid = "03000000fe0f00001234000001000000";
    {
        std::ofstream out(mc::PadMappingsPath(dir));
        out << "# my pad\n"
            << guid
            << ",Workshop Pad,a:b1,b:b0,x:b3,y:b2,back:b8,start:b9,leftx:a0,lefty:a1,platform:Linux,\n";
    }
    // The result counts the mappings taken: the remark line does not count, the pad line does.
    ASSERT_EQ(mc::UsePadMappingsFile(mc::PadMappingsPath(dir), error), 1) << error;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Workshop Pad"), std::string::npos) << mapping;
    // SDL hands this string over to the caller, who must release it with SDL_free.
    SDL_free(mapping);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL hints are process-wide and outlive this test, whose folder is about to be removed.
    SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "");
    fs::create_directory(fs::path(dir) / "gamecontrollerdb.txt.d");
    EXPECT_EQ(mc::UsePadMappingsFile(dir, error), -1) << "a folder is refused";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
