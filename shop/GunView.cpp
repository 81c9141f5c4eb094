/*
 * Builds the gun list, shows the details of the chosen gun and sells its next level. Init fills
 * the list and gives each gun's entry a callback into SelectItem, which redraws the page. An
 * upgrade goes through CoinPurchase and then through SelectItem again, so the labels are read from
 * the level just reached. Gun pointers refer into the catalogue, which must outlive the page and
 * keep its guns in place.
 */
#include "shop/GunView.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/Texts.h"
#include "shop/CoinPurchase.h"
#include "shop/GunItem.h"
#include "shop/ShopListPager.h"
#include "shop/ShopText.h"

namespace game {

namespace {
constexpr mc::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr mc::Color kWhite{1, 1, 1, 1};
}  // namespace

void GunView::Bind(mc::FieldIO& io) {
    io("content", content);
    io("itemTemplate", itemTemplate);
    io("nameText", nameText);
    io("capText", capText);
    io("rangeText", rangeText);
    io("specialText", specialText);
    io("priceText", priceText);
    io("largeIcon", largeIcon);
    io("levels", levels);
    io("onSprite", onSprite);
    io("offSprite", offSprite);
    io("buyObject", buyObject);
    io("maxObject", maxObject);
    io("buyParticle", buyParticle);
    io("coinTab", coinTab);
}

void GunView::Init(const GunDatabase* database) {
    _gunDatabase = database;
    listItem.clear();
    _currentGunData = nullptr;
    const ShopListPager pager(host(), itemTemplate, content, "gun", "GunItem");
    pager.AddBlank<GunItem>();
    if (!database) {
        mc::Log::Error("the gun page has no catalogue");
        return;
    }
    // The entries' callbacks hold a handle instead of a raw pointer, so a page change after the
    // view is gone does nothing.
    mc::Handle<GunView> self(this);
    for (const GunData& gun : database->gunList) {
        GunItem* item = pager.Add<GunItem>();
        // The copies come from the same template, so when one has no GunItem the rest would fail
        // alike.
        if (!item) break;
        item->Init(gun);
        item->SelectItemAction = [self](const GunData& g) {
            if (GunView* view = self.get()) view->SelectItem(g);
        };
        listItem.emplace_back(item);
    }
    // Fills the page at once, without waiting for a page change.
    if (!database->gunList.empty()) SelectItem(database->gunList.front());
    pager.AddBlank<GunItem>();
}

void GunView::SelectItem(const GunData& gun) {
    _currentGunData = &gun;
    for (const auto& handle : listItem)
        if (GunItem* item = handle.get()) item->ToggleBorder(gun);
    const GunLevel& level = gun.CurrentLevel();
    // With 5 markers, index 2 lights markers 0 and 1 and shows the buy button; index 5 lights all
    // five, turns the special text white and shows the top-level sign.
    const int i = gun.Index();
    const int markers = static_cast<int>(levels.size());

    if (mc::Text* t = nameText.get()) t->SetText(gun.bulletName);
    if (mc::Text* t = specialText.get()) {
        t->SetText(gun.special);
        t->SetColor(i < markers ? kGrey : kWhite);
    }
    if (mc::Image* icon = largeIcon.get()) icon->SetSprite(std::string_view(gun.previewIcon));
    if (mc::Text* t = capText.get()) {
        if (level.cap <= 0)
            t->SetText("∞");
        else
            t->SetNumber(static_cast<int64_t>(level.cap));
    }
    if (mc::Text* t = rangeText.get())
        t->SetText(level.range <= 0 ? std::string("--") : DefaultNumberText(level.range));
    if (mc::Text* t = priceText.get()) t->SetNumber(static_cast<int64_t>(level.money));
    for (int k = 0; k < markers; ++k)
        if (mc::Image* marker = levels[static_cast<size_t>(k)].get()) {
            const mc::SpriteRef& picture = k < i ? onSprite : offSprite;
            marker->SetSprite(picture.sprite, picture.name);
        }
    if (mc::GameObject* buy = buyObject.get()) buy->SetActive(i < markers);
    if (mc::GameObject* top = maxObject.get()) top->SetActive(i >= markers);
}

void GunView::OnClickUpgradeButton() {
    const GunData* gun = _currentGunData;
    if (!gun) return;
    // The money argument is evaluated before Upgrade runs, so it is the price shown for the level
    // being left. If Upgrade refuses, Pay stops before the payment.
    bool paid = CoinPurchase::Pay(gun->CurrentLevel().money, 0, [gun] { return gun->Upgrade(); });
    if (!paid) {
        // A gun already at its top level has no upgrade to sell; only a short balance is told.
        if (gun->Index() >= gun->MaxIndex()) return;
        // The callback gets its own copy of the handle and does not depend on this view.
        mc::Handle<mc::Toggle> tab = coinTab;
        Context::Confirm().AddMessageYes(
            Texts::Get(kNotEnoughMoney),
            [tab](const std::any&) {
                if (mc::Toggle* toggle = tab.get()) toggle->SetIsOn(true);
            },
            {}, Texts::Get("box.ok"));
        return;
    }
    if (mc::Animator* burst = buyParticle.get()) {
        burst->gameObject().SetActive(true);
        burst->Play("Burst");
    }
    SelectItem(*gun);
    // Optional: calling an empty std::function would throw.
    if (refreshMoneyAction) refreshMoneyAction();
}

}  // namespace game
