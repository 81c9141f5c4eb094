/*
 * Ties one gun to one entry of the snap list and reports when that entry comes to the middle. Init
 * remembers the gun and listens for page changes. A page change that names this entry enlarges it
 * and calls SelectItemAction, while a tap only moves the list and leaves the choosing to the page
 * change.
 */
#include "shop/GunItem.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {

void GunItem::Bind(mc::FieldIO& io) {
    io("previewImage", previewImage);
    io("selectButton", selectButton);
}

void GunItem::OnDestroy() {
    Unsubscribe();
}

void GunItem::Init(const GunData& gun) {
    _gundata = &gun;
    if (mc::Image* preview = previewImage.get()) {
        preview->SetSprite(std::string_view(gun.previewIcon));
        DefaultScale = preview->transform().localScale();
    }
    index = transform().GetSiblingIndex();
    // Drops an earlier subscription first, so a second Init does not leave two listeners.
    Unsubscribe();
    if (mc::SnapScrollList* snap = GetComponentInParent<mc::SnapScrollList>()) {
        _snap = snap;
        mc::Handle<GunItem> self(this);
        _listenId = snap->onPageChanged.AddListener([self](int page) {
            if (GunItem* item = self.get()) item->OnPageChanged(page);
        });
    }
}

void GunItem::OffState() {
    if (mc::Image* preview = previewImage.get()) preview->SetColor({1, 1, 1, 0});
}

void GunItem::ToggleBorder(bool choosing) {
    ischoosing = choosing;
    if (mc::Image* preview = previewImage.get())
        preview->transform().SetLocalScale(choosing ? mc::Vec3{kChosenScale, kChosenScale, kChosenScale}
                                                    : DefaultScale);
}

// Compares addresses, so a copy of the catalogue's GunData does not match.
void GunItem::ToggleBorder(const GunData& gun) {
    ToggleBorder(_gundata == &gun);
}

void GunItem::OnPageChanged(int page) {
    if (!_gundata) return;
    // Entry 0 is the leading blank, so page 0 means index 1; OnClickSelect does the reverse.
    if (index != page + 1) {
        ToggleBorder(false);
        return;
    }
    // An entry already chosen does not report itself again.
    if (ischoosing) return;
    ToggleBorder(true);
    if (SelectItemAction) SelectItemAction(*_gundata);
}

void GunItem::OnClickSelect() {
    if (mc::SnapScrollList* snap = _snap.get(); snap && _gundata) snap->GoToPage(index - 1);
}

void GunItem::Unsubscribe() {
    if (mc::SnapScrollList* snap = _snap.get()) snap->onPageChanged.RemoveListener(_listenId);
    _snap = nullptr;
    _listenId = 0;
}

}  // namespace game
