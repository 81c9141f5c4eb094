#pragma once
// The record that crosses scenes: the selected character, where the shop returns to, the popup flag,
// and the shared message widgets. Lives for the whole process; only currentPage and isOpenedLike are
// kept in the save.
#include <functional>
#include <string>
#include <string_view>

#include "profile/BulletType.h"
#include "profile/MessageBoxes.h"

namespace game {

class Context {
public:
    /// Button callback of the message box: receives the object the caller registered with it.
    using OnDeletegateObject = game::OnDeletegateObject;

    /// Product id of the selected character without the shared product prefix.
    static inline std::string Id;
    static inline std::string skinState;
    static inline int shieldAmount = 0;
    static inline BulletType bulletType = BulletType::Basic;
    /// Scene to return to when the shop is left.
    static inline std::string currentScene;
    static inline bool IsInit = false;
    /// When true the continue board shows its resume button.
    static inline bool video = true;
    /// True while the daily-reward board is on screen.
    static inline bool isShowingPopUp = false;
    static inline bool JustBought = false;
    static inline int TabInShop = 1;

    static void Init() { IsInit = true; }

    /// Catalogue index of the selected character ("CURRENT_PAGE", default 0); written without a flush.
    static int currentPage();
    static void SetCurrentPage(int page);
    /// "IS_OPENED_LIKE" equals 1; written as 1 or 0 without a flush.
    static bool isOpenedLike();
    static void SetOpenedLike(bool opened);

    /// The shared message box, created on first use and shown.
    static IConfirmBox& Confirm();
    /// The shared waiting spinner, created on first use and shown.
    static IWaitingBox& Waiting();
    /// Where Confirm and Waiting come from; the box kit installs its own. A provider that answers
    /// null, or none at all, falls back to the logging boxes.
    using ConfirmProvider = std::function<IConfirmBox*()>;
    using WaitingProvider = std::function<IWaitingBox*()>;
    static void SetConfirmProvider(ConfirmProvider provider);
    static void SetWaitingProvider(WaitingProvider provider);
    /// The logging stand-ins (always there; used when no provider answers).
    static LogConfirmBox& LogConfirm();
    static LogWaitingBox& LogWaiting();

    /// Length in seconds of the animator's clip called `name`; 0 when there is none, the last one
    /// when several share the name. Animator: anything whose clips() range holds {name, length}.
    template <class Animator>
    static float GetAnimationTime(const Animator* animator, std::string_view name) {
        if (!animator) return 0;
        float length = 0;
        for (const auto& clip : animator->clips())
            if (clip.name == name) length = clip.length;
        return length;
    }

    /// The character part of a catalogue product id: the shared prefix removed when present.
    static std::string IdFromProductId(std::string_view productId);
    static constexpr std::string_view kProductPrefix = "com.quillfen.marrowcrest.";
};

}  // namespace game
