/*
 * Takes one reward button from set-up through pointing to the claim and its opening animation.
 * Init sets the face and undoes what an earlier opening changed; Update then shows the gift only
 * while isPointing is set. A click sets isClick, which passes control of the gift from Update to
 * the Open routine until the next Init. Awake has to run before Init, because it stores the
 * resting height that Init restores.
 */
#include "rewards/ProgressBtn.h"

#include <string>

#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void Show(mc::Handle<mc::GameObject>& o, bool shown) {
    if (mc::GameObject* g = o.get()) g->SetActive(shown);
}

mc::Image* ImageOf(mc::Handle<mc::GameObject>& o) {
    mc::GameObject* g = o.get();
    return g ? g->GetComponent<mc::Image>() : nullptr;
}

}  // namespace

void ProgressBtn::Bind(mc::FieldIO& io) {
    io("gift", gift);
    io("Character", Character);
    io("Coin", Coin);
    io("PercentText", PercentText);
    io("PlayerAvatar", PlayerAvatar);
    io("giftRise", giftRise);
}

void ProgressBtn::Awake() {
    _myImage = gameObject().GetComponent<mc::Image>();
    if (mc::GameObject* g = gift.get())
        if (auto* rt = g->GetComponent<mc::RectTransform>()) PosY = rt->anchoredPosition().y;
    // Bound as data is, so the menu clearing its own listeners on a zone change leaves it.
    if (auto* button = gameObject().GetComponent<mc::Button>())
        button->onClick.AddBoundCall(
            {mc::Handle<mc::GameObject>(&gameObject()), "ProgressBtn", "OnClick", {}});
}

void ProgressBtn::Update() {
    // After a click Open controls the gift; without this test Update would hide it during the rise
    // whenever isPointing is false.
    if (!isClick) Show(gift, isPointing);
}

// Does not switch the button's own object back on after Open has turned it off; that is left to
// the caller.
void ProgressBtn::Init(bool isCharacter, int numberCoin, const mc::SpriteRef& avatar) {
    // An opening still under way would otherwise deactivate the button after this set-up.
    StopRoutine("c");
    Show(Character, isCharacter);
    Show(Coin, !isCharacter);
    if (mc::GameObject* coin = Coin.get())
        if (auto* label = coin->GetComponentInChildren<mc::Text>(true))
            label->SetText("+" + std::to_string(numberCoin));
    // An avatar with neither a sprite nor a name leaves the portrait as it was.
    if (mc::Image* portrait = PlayerAvatar.get();
        portrait && isCharacter && (avatar.sprite || !avatar.name.empty()))
        portrait->SetSprite(avatar.sprite, avatar.name);
    SetGiftY(PosY);
    if (mc::Image* own = _myImage.get()) own->SetEnabled(true);
    if (mc::Image* closed = ImageOf(gift)) closed->SetEnabled(true);
    Show(gift, false);
    if (mc::Text* percent = PercentText.get()) percent->gameObject().SetActive(true);
    isClick = false;
}

void ProgressBtn::OnClick() {
    if (isClick) return;
    isClick = true;
    StopRoutine("c");
    StartRoutine("c", Open());
}

mc::Routine ProgressBtn::Open() {
    if (mc::Image* own = _myImage.get()) own->SetEnabled(false);
    if (mc::Image* closed = ImageOf(gift)) closed->SetEnabled(false);
    if (mc::Text* percent = PercentText.get()) percent->gameObject().SetActive(false);
    if (mc::GameObject* g = gift.get()) {
        // The gift is hidden if the button was not being pointed at, so it is switched on for the
        // opening.
        g->SetActive(true);
        if (auto* rt = g->GetComponent<mc::RectTransform>()) {
            mc::Handle<mc::RectTransform> h(rt);
            // Only the height is driven: x is read again at each step. The tween is tied to g, the
            // object SetGiftY passes to KillTweensOf, so a later Init can stop the rise.
            mc::Tween::To([h] { return h ? h->anchoredPosition().y : 0.0f; },
                          [h](float y) {
                              if (mc::RectTransform* r = h.get())
                                  r->SetAnchoredPosition({r->anchoredPosition().x, y});
                          },
                          rt->anchoredPosition().y + giftRise, kOpenSeconds, g);
        }
    }
    // Same length as the rise, so the button goes when the gift reaches the top.
    co_await mc::Wait(kOpenSeconds);
    gameObject().SetActive(false);
}

void ProgressBtn::SetGiftY(float y) {
    mc::GameObject* g = gift.get();
    auto* rt = g ? g->GetComponent<mc::RectTransform>() : nullptr;
    if (!rt) return;
    // Killed before the height is set, or a rise still running would move the gift away again.
    mc::Tween::KillTweensOf(*g);
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

}  // namespace game
