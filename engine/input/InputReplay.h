#pragma once
// Reads a recording (see InputEvent.h) and hands its events back at the frames they were recorded in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace mc {

class InputReplay {
public:
    /// Recordings larger than this are refused: real ones are far smaller.
    static constexpr size_t kMaxBytes = size_t{32} << 20;

    /// Reads the file in pieces up to kMaxBytes. A bad line, a file too large or one that is not a
    /// regular file (a device, a pipe, a directory) refuses it: `error` names the file and why.
    bool Load(const std::string& path, std::string& error);
    /// Same, from text already in memory; `source` names it in messages.
    bool Parse(std::string_view text, const std::string& source, std::string& error);
    bool loaded() const { return _loaded; }

    /// Appends the events recorded for frames up to and including `frame` that were not handed out yet.
    void Take(uint64_t frame, std::vector<InputEvent>& out);
    bool finished() const { return _next >= _events.size(); }
    size_t eventCount() const { return _events.size(); }
    /// The comment lines, without their "# ", in file order.
    const std::vector<std::string>& notes() const { return _notes; }

private:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Timed> _events;
    std::vector<std::string> _notes;
    size_t _next = 0;
    bool _loaded = false;
};

}  // namespace mc
