#pragma once
namespace game {

class Analytics {
public:
    /// App version of the first play ("NEW_USER"), -1 when never recorded.
    static int FirstPlay_Version();
};

}  // namespace game
