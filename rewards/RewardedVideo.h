#pragma once
// The one door every video offer goes through: the continue board, the free coins of the menu and
// the shop, the win board's chest, the character trial and the video boxes of the levels. The game
// ships without a video provider, so every request is refused and the place that asked gives its
// own fixed not-available answer. A provider plugged in with SetProvider shows the video and drives
// the place's completion contract; nothing else changes.
#include <functional>
#include <string_view>

namespace game {

enum class VideoPlace { Continue, MenuFreeCoins, ShopFreeCoins, TreasureChest, CharacterTrial, VideoBox };

/// The completion contract of one show. A provider calls `rewarded` when the video was watched to
/// the end, then `closed` when it went away (a cancelled video: only `closed`). Places build both on
/// handles, so a call that arrives after the asking object is gone does nothing; the service passes
/// on only the first close of a show, and no reward after it.
struct VideoCallbacks {
    std::function<void()> rewarded;
    std::function<void()> closed;
};

class IVideoProvider {
public:
    virtual ~IVideoProvider() = default;
    /// Starts a video for `place`; false when none can be shown now, and then it calls nothing.
    virtual bool Show(VideoPlace place, VideoCallbacks callbacks) = 0;
};

class RewardedVideo {
public:
    static constexpr const char* kCancelled = "video.cancelled";

    /// True when a provider started a video; false: the caller gives its not-available answer.
    static bool Request(VideoPlace place, VideoCallbacks callbacks);
    /// Null (the shipped game): no provider. The provider must outlive its installation.
    static void SetProvider(IVideoProvider* provider);
    static IVideoProvider* provider();

    /// The fixed not-available text of a place; `answersSoFar` counts the earlier refusals of the
    /// places whose text changes on repeated requests. Empty: the place answers with nothing.
    static std::string_view NotAvailableText(VideoPlace place, int answersSoFar = 0);
};

}  // namespace game
