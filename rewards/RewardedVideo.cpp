#include "rewards/RewardedVideo.h"

#include <utility>

namespace game {
namespace {
IVideoProvider* g_provider = nullptr;
}

bool RewardedVideo::Request(VideoPlace place, VideoCallbacks callbacks) {
    if (!g_provider) return false;
    return g_provider->Show(place, std::move(callbacks));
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
