/*
 * Loads a recorded session and plays it back by frame number. Load checks and reads the file, then
 * Parse resets the old state and turns each line into a timed event or a note, refusing the whole
 * text at the first bad line. Take walks _next forward through the sorted events and never back,
 * so callers should ask for rising frames.
 */
#include "engine/input/InputReplay.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mc {

bool InputReplay::Load(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "cannot read the input recording '" + path + "'";
        return false;
    }
    // A device or a pipe could be endless, and a directory holds no recording.
    if (!fs::is_regular_file(status)) {
        error = "the input recording '" + path + "' is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input recording '" + path + "'";
        return false;
    }
    std::string text;
    char chunk[1 << 16];
    // The last read comes up short and fails the stream, so gcount is what saves the tail: 70000
    // bytes arrive as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        size_t n = static_cast<size_t>(in.gcount());
        // Tested before appending, so `text` never grows past the limit; a file of exactly
        // kMaxBytes still passes.
        if (text.size() + n > kMaxBytes) {
            error = "the input recording '" + path + "' is larger than " + std::to_string(kMaxBytes >> 20) +
                    " MB";
            return false;
        }
        text.append(chunk, n);
    }
    return Parse(text, path, error);
}

bool InputReplay::Parse(std::string_view text, const std::string& source, std::string& error) {
    _events.clear();
    _notes.clear();
    _next = 0;
    _loaded = false;
    uint64_t lastFrame = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;
        uint64_t frame = 0;
        InputEvent event;
        std::string why;
        switch (ParseInputEvent(line, frame, event, why)) {
            case ParsedLine::Blank:
                if (line.starts_with("# ")) _notes.emplace_back(line.substr(2));
                continue;
            case ParsedLine::Error:
                error = source + " line " + std::to_string(lineNumber) + ": " + why;
                _events.clear();
                return false;
            case ParsedLine::Event:
                break;
        }
        // Take stops at the first event beyond its frame, so an earlier one behind it would come
        // late. Equal frames are fine: one frame can hold several events.
        if (frame < lastFrame) {
            error = source + " line " + std::to_string(lineNumber) + ": frame " + std::to_string(frame) +
                    " comes after frame " + std::to_string(lastFrame);
            _events.clear();
            return false;
        }
        lastFrame = frame;
        _events.push_back({frame, event});
    }
    _loaded = true;
    return true;
}

// With events at frames 12, 12 and 30, Take(20) appends the first two and Take(30) the third;
// frames the caller skips lose nothing.
void InputReplay::Take(uint64_t frame, std::vector<InputEvent>& out) {
    while (_next < _events.size() && _events[_next].frame <= frame) out.push_back(_events[_next++].event);
}

}  // namespace mc
