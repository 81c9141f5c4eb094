#include "rewards/RewardedVideo.h"

#include <memory>
#include <utility>

namespace game {
namespace {
IVideoProvider* g_provider = nullptr;
}

bool RewardedVideo::Request(VideoPlace place, VideoCallbacks callbacks) {
    if (!g_provider) return false;
    // One show closes once: a provider reporting the close again (or a reward after the close)
    // must not run the place's cancelled path after its grant.
    auto closed = std::make_shared<bool>(false);
    VideoCallbacks once{[closed, rewarded = std::move(callbacks.rewarded)] {
                            if (!*closed && rewarded) rewarded();
                        },
                        [closed, close = std::move(callbacks.closed)] {
                            if (*closed) return;
                            *closed = true;
                            if (close) close();
                        }};
    return g_provider->Show(place, std::move(once));
}

void RewardedVideo::SetProvider(IVideoProvider* provider) {
    g_provider = provider;
}

IVideoProvider* RewardedVideo::provider() {
    return g_provider;
}

std::string_view RewardedVideo::NotAvailableText(VideoPlace place, int answersSoFar) {
    switch (place) {
        case VideoPlace::Continue:
            return answersSoFar <= 1 ? "No videos to show!" : "Oop! No videos to show!";
        case VideoPlace::MenuFreeCoins:
            return "Video not ready!\nPlease go back later!";
        case VideoPlace::ShopFreeCoins:
            return "";
        case VideoPlace::TreasureChest:
            return "Video is not ready!";
        case VideoPlace::CharacterTrial:
            return answersSoFar <= 1 ? "No videos to show!" : "No videos to show, try later!";
        case VideoPlace::VideoBox:
            return "";
    }
    return "";
}

}  // namespace game
