/*
 * Writes input events as text lines to one open file. Open starts a file with a header and the
 * caller's note as '#' lines, Write formats each event into a stack buffer, and Flush pushes out
 * what has gathered since the last flush. A null _file means no recording runs, and Write, Note
 * and Flush then write nothing, so callers need not check first.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace mc {

InputRecorder::~InputRecorder() {
    Close();
}

bool InputRecorder::Open(const std::string& path, std::string& error, std::string_view note) {
    Close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = "cannot write the input recording '" + path + "': " + std::strerror(errno);
        return false;
    }
    _path = path;
    std::fputs("# marrowcrest input recording: frame, then the event\n", _file);
    while (!note.empty()) {
        size_t nl = note.find('\n');
        std::string_view line = note.substr(0, nl);
        // Without a newline the rest is the last line, and emptying `note` ends the loop. "a\nb"
        // and "a\nb\n" both give two lines.
        note = nl == std::string_view::npos ? std::string_view{} : note.substr(nl + 1);
        std::fputs("# ", _file);
        std::fwrite(line.data(), 1, line.size(), _file);
        std::fputs("\n", _file);
    }
    _dirty = true;
    return true;
}

void InputRecorder::Close() {
    if (!_file) return;
    std::fclose(_file);
    _file = nullptr;
}

void InputRecorder::Write(uint64_t frame, const InputEvent& event) {
    if (!_file) return;
    char line[128];
    size_t n = FormatInputEvent(frame, event, line, sizeof line);
    // An event that does not fit counts as a failed write.
    if (n == 0 || std::fwrite(line, 1, n, _file) != n) {
        Log::Error("input recording '", _path, "': write failed; recording stopped");
        Close();
        return;
    }
    _dirty = true;
}

void InputRecorder::Note(std::string_view text) {
    if (!_file) return;
    std::fputs("# ", _file);
    std::fwrite(text.data(), 1, text.size(), _file);
    std::fputs("\n", _file);
    _dirty = true;
}

void InputRecorder::Flush() {
    if (_file && _dirty) std::fflush(_file);
    _dirty = false;
}

}  // namespace mc
