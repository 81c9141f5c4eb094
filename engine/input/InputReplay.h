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
    /// Loads the whole file. A bad line refuses the file: `error` names the file, the line and the word.
    bool Load(const std::string& path, std::string& error);
    /// Same, from text already in memory; `source` names it in messages.
    bool Parse(std::string_view text, const std::string& source, std::string& error);
    bool loaded() const { return _loaded; }

    /// Appends the events recorded for frames up to and including `frame` that were not handed out yet.
    void Take(uint64_t frame, std::vector<InputEvent>& out);
    bool finished() const { return _next >= _events.size(); }
    size_t eventCount() const { return _events.size(); }

private:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Timed> _events;
    size_t _next = 0;
    bool _loaded = false;
};

}  // namespace mc
