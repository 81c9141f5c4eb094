/*
 * Holds one process-wide provider pointer and passes video requests on to it. The place's two
 * callbacks are wrapped first, so that they share a flag recording whether the show has closed.
 * With no provider installed, a request returns false before the callbacks are wrapped, and the
 * asking place can look up its refusal text here.
 */
#include "rewards/RewardedVideo.h"
#include "profile/Texts.h"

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
                            // The flag is set before the callback runs, so a close reported again
                            // from inside that callback is already ignored.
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
            // Counts 0 and 1 both give the first text; from 2 on the other one is used.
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
