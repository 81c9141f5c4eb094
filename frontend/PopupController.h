#pragma once
// The popup layer: one long-lived controller with the default popup, the back key for the topmost
// popup and floating toast texts. The first controller created becomes the instance and survives
// scene loads; a later one destroys its own object at once. While a popup shows, the back key is
// the popup layer's: the boxes and the scene below leave it alone.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frontend/PanelDefaultPopup.h"
#include "frontend/UITextPooling.h"

namespace game {

class PanelPopupBase;

enum class ToastPost { Top = 0, Center = 1, Bottom = 2 };

class PopupController final : public mc::Component {
public:
    using Action = std::function<void()>;
    static constexpr std::string_view kQuitQuestion = "popup.quit_q";
    static constexpr float kToastRise = 100;
    static constexpr float kToastRiseTime = 3;
    static constexpr float kToastFadeDelay = 1;
    static constexpr float kToastFadeTime = 2;

    // Configuration.
    mc::Handle<PanelDefaultPopup> defaultPopup;
    UITextPooling textPooling;
    /// Anchors for toasts: a toast starts at their local position (they sit under this object).
    mc::Handle<mc::GameObject> topPos, centerPos, bottomPos;

    // Run time.
    static inline mc::Handle<PopupController> instance;
    int popupShowingCount = 0;

    void Bind(mc::FieldIO& io) override;
    /// Becomes the instance, survives scene loads and fills the toast pool; or, when an instance
    /// exists, destroys its own object.
    void Awake() override;
    /// The back key while a popup shows: every registered panel's BackButtonClosePopup.
    void Update() override;

    /// The OK popup; the exit button only when it may be cancelled. Dropped while the popup shows.
    static void ShowPopup(std::string_view content, std::string_view title = {}, Action actionOk = {},
                          bool isCanCancel = false);
    /// The Yes/No popup. Dropped while the popup shows.
    static void ShowPopup(std::string_view content, Action actionYes, Action actionNo,
                          std::string_view title = {});
    /// Yes/No "Did you want quit game ?": Yes quits the app.
    static void ShowPopupQuitGame();
    /// A text that rises 100 units over 3 s from the anchor and fades out over its last 2 s.
    static void ShowToast(std::string_view content, ToastPost pos);
    /// An instance exists and a popup is showing.
    static bool isShowing();

    // The panels' side (closePopup and the count).
    /// Every popup panel's back handler, in the order the panels were created.
    static std::vector<mc::Handle<PanelPopupBase>>& closePopup();
    static void AddClosePopup(PanelPopupBase& panel);
    static void RemoveClosePopup(PanelPopupBase& panel);
    /// Counts a panel in; its place in the showing order.
    static int CountIn();
    /// Counts out the panel at `showIndex`; the panels shown after it move down one place.
    static void CountOut(int showIndex);
    /// The count the topmost panel's showIndex equals. During a back pass it stays what it was
    /// when the key went down, so a panel that hides at once does not make the next one topmost.
    static int showingCount();

    MC_CALLS(mc::Component, MC_CALL(PopupController, ShowPopupQuitGame))

private:
    int _topAtBackPress = 0;
    bool _inBackPass = false;
    void Toast(std::string_view content, ToastPost pos);
};

}  // namespace game
