#include "rewards/RewardedVideo.h"
#include "profile/Texts.h"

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
            return Texts::Get(answersSoFar <= 1 ? "video.none" : "video.none_again");
        case VideoPlace::MenuFreeCoins:
            return Texts::Get("video.not_ready_later");
        case VideoPlace::ShopFreeCoins:
            return "";
        case VideoPlace::TreasureChest:
            return Texts::Get("video.not_ready");
        case VideoPlace::CharacterTrial:
            return Texts::Get(answersSoFar <= 1 ? "video.none" : "video.none_later");
        case VideoPlace::VideoBox:
            return "";
    }
    return "";
}

}  // namespace game
