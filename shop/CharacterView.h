#pragma once
// The shop's character page: a snap-scrolling roster of every catalogue character that is on
// offer, and the details of the one in the middle (name, description, shield, bonus, bullet, stars,
// badge) with the button panel that fits it: buy, select, selected or not available. Selecting
// stores the catalogue index and copies the character into Context, so the next level uses it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "profile/CharacterDatabase.h"

namespace game {

class CharacterViewItem;

enum class InAppStatus { Owned = 1, NotOwned = 2 };

class CharacterView final : public mc::Component {
public:
    enum Panel { kBuy = 0, kSelect = 1, kSelected = 2, kNotAvailable = 3 };

    // Configuration.
    mc::Handle<mc::RectTransform> content;
    /// One list entry (carries a CharacterViewItem).
    mc::Handle<mc::GameObject> itemTemplate;
    mc::Handle<mc::SnapScrollList> snap;
    /// Buy, select, selected, not available.
    std::vector<mc::Handle<mc::GameObject>> panelsTranform;
    mc::Handle<mc::GameObject> coinBuyButton;
    mc::Handle<mc::Text> priceText;
    mc::Handle<mc::Text> coinText;
    mc::Handle<mc::Text> nameText;
    mc::Handle<mc::Text> decriptionText;
    mc::Handle<mc::Text> shieldText;
    mc::Handle<mc::GameObject> shieldIcon;
    /// Sits in a parent that is hidden when the character has no bonus.
    mc::Handle<mc::Text> coinBonusText;
    mc::Handle<mc::Image> bulletIcon;
    std::vector<mc::Handle<mc::Image>> _starItem;
    mc::Handle<mc::GameObject> Mark;
    mc::Handle<mc::Text> MarkText;

    // Run time.
    /// Set by the shop view: the shop controller's coin purchase, by product id.
    std::function<void(const std::string&)> buyProductWithCoinAction;
    const CharacterDatabase* _characterDatabase = nullptr;
    std::vector<mc::Handle<CharacterViewItem>> listItem;
    const SkinData* _currentSkinData = nullptr;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    /// Shown again (its tab was chosen): back on the character on show.
    void OnEnable() override;

    /// Builds the roster; the stored selection is shown and scrolled to.
    void Init(const CharacterDatabase* database);
    void RefreshPage();
    /// Shows `skin`'s details and marks its entry as chosen.
    void SelectItem(const SkinData& skin);
    void OnClickSelectButton();
    void OnClickBuyProductWithCoin();
    /// Opens the character trial's panel on the character on show.
    void OnClickTry();
    static InAppStatus CheckSkinAvailable(std::string_view productId);
    /// Position of the character on show in the whole catalogue; -1 when none.
    int CatalogueIndex() const;
    /// The panel on show, -1 when none is.
    int shownPanel() const;

    MC_CALLS(mc::Component, MC_CALL(CharacterView, OnClickSelectButton),
             MC_CALL(CharacterView, OnClickBuyProductWithCoin), MC_CALL(CharacterView, OnClickTry))

private:
    void ShowPanel(int k);
    /// Scrolls so that the character on show sits in the middle.
    void ScrollToCurrent(bool immediate);
    mc::Routine ScrollSoon();
    mc::Routine HideSoon();

    /// The roster position (among shown characters) of the selection found by Init; -1 when none.
    int _selectedPosition = -1;
};

}  // namespace game
