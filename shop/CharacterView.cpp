/*
 * Builds the roster from the catalogue and keeps the detail fields in step with the chosen entry.
 * Init creates an entry for each character on offer and gives it a callback to SelectItem; when
 * scrolling brings an entry to the middle, that callback refills the details and picks the button
 * panel. The select button then writes the choice to Context and the saved preferences. Init has
 * to run before the buttons have an effect, since they work on _currentSkinData. That pointer
 * leads into the catalogue's own list, which must stay alive and unmoved while the page uses it.
 */
#include "shop/CharacterView.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "shop/CharacterViewItem.h"
#include "shop/ShopListPager.h"
#include "shop/ShopText.h"
#include "shop/TryCharacter.h"

namespace game {

namespace {
constexpr mc::Color kLit{1, 1, 1, 1};
constexpr mc::Color kUnlit{0, 0, 0, 1};

// This helper and the two below skip a handle whose object is absent, so a page without some label
// still shows the rest.
void SetText(const mc::Handle<mc::Text>& label, std::string_view s) {
    if (mc::Text* t = label.get()) t->SetText(s);
}
void SetNumber(const mc::Handle<mc::Text>& label, int value) {
    if (mc::Text* t = label.get()) t->SetNumber(static_cast<int64_t>(value));
}
void SetActive(const mc::Handle<mc::GameObject>& object, bool on) {
    if (mc::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

void CharacterView::Bind(mc::FieldIO& io) {
    io("content", content);
    io("itemTemplate", itemTemplate);
    io("snap", snap);
    io("panelsTranform", panelsTranform);
    io("coinBuyButton", coinBuyButton);
    io("priceText", priceText);
    io("coinText", coinText);
    io("nameText", nameText);
    io("decriptionText", decriptionText);
    io("shieldText", shieldText);
    io("shieldIcon", shieldIcon);
    io("coinBonusText", coinBonusText);
    io("bulletIcon", bulletIcon);
    io("_starItem", _starItem);
    io("Mark", Mark);
    io("MarkText", MarkText);
}

void CharacterView::Start() {
    StartRoutine(HideSoon());
}

void CharacterView::OnEnable() {
    // Before Init has chosen a character there is nothing to scroll to.
    if (_currentSkinData) ScrollToCurrent(true);
}

mc::Routine CharacterView::HideSoon() {
    // The page is built while shown; from now on its tab shows it.
    co_await mc::Wait(0.2f);
    gameObject().SetActive(false);
}

void CharacterView::Init(const CharacterDatabase* database) {
    _characterDatabase = database;
    listItem.clear();
    _currentSkinData = nullptr;
    _selectedPosition = -1;
    const ShopListPager pager(host(), itemTemplate, content, "character", "CharacterViewItem");
    // A blank at each end lets the first and the last character reach the middle of the three
    // visible places.
    pager.AddBlank<CharacterViewItem>();
    if (!database) {
        mc::Log::Error("the character page has no catalogue");
        return;
    }
    const int selected = Context::currentPage();
    mc::Handle<CharacterView> self(this);
    int shown = 0;
    for (size_t k = 0; k < database->skinList.size(); ++k) {
        const SkinData& skin = database->skinList[k];
        // A skipped character uses up a catalogue index but no roster position: if entry 1 is not
        // on offer, entry 2 has k = 2 and shown = 1.
        if (skin.isNotAvailable) continue;
        CharacterViewItem* item = pager.Add<CharacterViewItem>();
        if (!item) break;
        item->Init(skin);
        item->SelectItemAction = [self](const SkinData& s) {
            if (CharacterView* view = self.get()) view->SelectItem(s);
        };
        listItem.emplace_back(item);
        // The stored selection is a catalogue index, so it is matched against that, not the roster position.
        if (static_cast<int>(k) == selected) {
            _selectedPosition = shown;
            // Entries added after this one are not in listItem yet; their own Init leaves them
            // faded.
            SelectItem(skin);
        }
        ++shown;
    }
    if (_selectedPosition < 0 && !listItem.empty()) {
        // No stored selection on offer: the first character on show.
        _selectedPosition = 0;
        SelectItem(*listItem.front()->_skindata);
    }
    pager.AddBlank<CharacterViewItem>();
    // A hidden page does not scroll here; OnEnable does it once the page is shown.
    if (gameObject().activeInHierarchy()) StartRoutine(ScrollSoon());
}

mc::Routine CharacterView::ScrollSoon() {
    co_await mc::NextFrame();
    ScrollToCurrent(false);
}

// Finds the roster position of the current character and turns it into a page. With 3 places
// visible the two are equal, so position 4 gives page 4; with 5 visible it gives page 2, and a
// result below 0 is held at 0. A character without a living entry leaves the list where it is.
void CharacterView::ScrollToCurrent(bool immediate) {
    mc::SnapScrollList* list = snap.get();
    if (!list || !_currentSkinData) return;
    int position = -1;
    for (size_t i = 0; i < listItem.size(); ++i)
        if (const CharacterViewItem* item = listItem[i].get(); item && item->_skindata == _currentSkinData)
            position = static_cast<int>(i);
    if (position < 0) return;
    // Page p has entry p + 1 (after the leading blank) in the middle of three.
    int page = std::max(0, position + 3 - list->itemsVisibleAtOnce);
    if (immediate)
        list->GoToPageImmediate(page);
    else
        list->GoToPage(page);
}

void CharacterView::RefreshPage() {
    // Runs the whole selection again, so a changed ownership or a pending JustBought takes effect.
    if (_currentSkinData) SelectItem(*_currentSkinData);
}

void CharacterView::SelectItem(const SkinData& skin) {
    _currentSkinData = &skin;
    for (const auto& handle : listItem)
        if (CharacterViewItem* item = handle.get()) item->ToggleBorder(skin);

    SetActive(Mark, skin.HasMark);
    // A badge text of the character's own wins. Otherwise SellOfPercent is taken as a fraction:
    // 0.25 becomes 25 between the minus and percent signs.
    SetText(MarkText, !skin.MarkString.empty() ? skin.MarkString
                                               : "-" + DefaultNumberText(skin.SellOfPercent * 100) + "%");
    SetText(nameText, skin.SkinName);
    SetNumber(priceText, skin.coinPrice);
    SetNumber(coinText, skin.coinPrice);
    SetText(decriptionText, skin.Decription);
    SetActive(coinBuyButton, skin.coinPrice > 0);

    SetActive(shieldIcon, skin.shieldAmount > 0);
    SetText(shieldText, skin.shieldAmount > 0
                            ? Texts::Format("shop.shield_bonus", {std::to_string(skin.shieldAmount)})
                            : Texts::Get("shop.shield_bonus_none"));

    // The label's parent is switched rather than the label itself, so whatever else sits in that
    // parent goes with it. Without a bonus the old text stays, but hidden.
    if (mc::Text* bonus = coinBonusText.get()) {
        if (mc::Transform* parent = bonus->transform().parent())
            parent->gameObject().SetActive(skin.coinBonus > 0);
        if (skin.coinBonus > 0)
            bonus->SetText(Texts::Format("shop.coin_bonus", {std::to_string(skin.coinBonus)}));
    }
    if (mc::Image* icon = bulletIcon.get()) {
        icon->SetSprite(std::string_view(skin.bulletIcon));
        icon->gameObject().SetActive(true);
    }

    // A negative price counts as available without a stored purchase. A price of 0 does not by
    // itself: unless _isFree() holds, it still needs the saved purchase flag.
    bool available =
        skin._isFree() || skin.coinPrice < 0 || CheckSkinAvailable(skin.inApp.id) == InAppStatus::Owned;
    if (!available)
        ShowPanel(kBuy);
    else
        ShowPanel(Context::currentPage() == CatalogueIndex() ? kSelected : kSelect);

    // With numberStar 3 and five images, images 0 to 2 are lit and images 3 and 4 turn black.
    for (size_t j = 0; j < _starItem.size(); ++j)
        if (mc::Image* star = _starItem[j].get())
            star->SetColor(static_cast<int>(j) < skin.numberStar ? kLit : kUnlit);

    // A pending purchase also presses select for this character, which replaces the panel chosen
    // above. The flag is then cleared, so later browsing does not select by itself.
    if (Context::JustBought) {
        OnClickSelectButton();
        Context::JustBought = false;
    }
}

void CharacterView::ShowPanel(int k) {
    // An index without a panel leaves the current one showing: k = 3 with three panels stops here.
    if (static_cast<int>(panelsTranform.size()) < k + 1) return;
    for (size_t i = 0; i < panelsTranform.size(); ++i) SetActive(panelsTranform[i], static_cast<int>(i) == k);
}

int CharacterView::shownPanel() const {
    for (size_t i = 0; i < panelsTranform.size(); ++i)
        if (const mc::GameObject* panel = panelsTranform[i].get(); panel && panel->activeSelf())
            return static_cast<int>(i);
    return -1;
}

int CharacterView::CatalogueIndex() const {
    if (!_characterDatabase || !_currentSkinData) return -1;
    return _characterDatabase->IndexOf(_currentSkinData->inApp.id);
}

// The catalogue index and the copied fields must describe the same character, so they are written
// together. If the character has no catalogue index, nothing is written and the panel stays as it
// was.
void CharacterView::OnClickSelectButton() {
    const SkinData* skin = _currentSkinData;
    int index = CatalogueIndex();
    if (!skin || index < 0) return;
    ShowPanel(kSelected);
    Context::SetCurrentPage(index);
    Context::Id = Context::IdFromProductId(skin->inApp.id);
    Context::skinState = skin->skinState;
    Context::shieldAmount = skin->shieldAmount;
    Context::bulletType = skin->bulletType;
    SaveKeys::sex.Set(skin->isFemale ? 1 : 0);
    // Kept through a kill too: the next start restores this choice.
    Prefs::Save();
    mc::Log::Info("Selected : ", Context::Id);
}

void CharacterView::OnClickBuyProductWithCoin() {
    if (_currentSkinData && buyProductWithCoinAction) buyProductWithCoinAction(_currentSkinData->inApp.id);
}

void CharacterView::OnClickTry() {
    TryCharacter* trial = TryCharacter::instance.get();
    if (trial && _currentSkinData) trial->OpenPanel(*_currentSkinData);
}

InAppStatus CharacterView::CheckSkinAvailable(std::string_view productId) {
    // A product with no stored value reads as 0; only exactly 1 means owned.
    return Prefs::GetInt(SaveKeys::SkinID(productId), 0) == 1 ? InAppStatus::Owned : InAppStatus::NotOwned;
}

}  // namespace game
