#pragma once
// Writes each frame's input events to a text file, one line an event (see InputEvent.h).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace mc {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Creates (or truncates) the file; false with a message when it cannot be written. Each line
    /// of `note` is written as a comment at the top.
    bool Open(const std::string& path, std::string& error, std::string_view note = {});
    void Close();
    bool isOpen() const { return _file != nullptr; }
    const std::string& path() const { return _path; }

    void Write(uint64_t frame, const InputEvent& event);
    /// A comment line, written where the recording has got to.
    void Note(std::string_view text);
    /// Makes what was written durable; the input service calls it after each frame that wrote.
    void Flush();

private:
    std::FILE* _file = nullptr;
    std::string _path;
    bool _dirty = false;
};

}  // namespace mc
