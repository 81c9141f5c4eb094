/*
 * Ties a character's preview to the snap list it sits in. Init loads the skeleton and subscribes
 * to the list's page changes; a page change decides whether this entry is chosen, and a newly
 * chosen one reports its character through SelectItemAction. The Preview routine runs beside this
 * and reads _ischoosing at each step, so a new choice can take up to three seconds to reach the
 * animation.
 */
#include "shop/CharacterViewItem.h"

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace game {

namespace {
constexpr mc::Color kWhite{1, 1, 1, 1};
// Big characters are drawn smaller in their data; the roster shows them at the others' size.
constexpr float kBigCharacterScale = 2.1f;
}  // namespace

void CharacterViewItem::Bind(mc::FieldIO& io) {
    io("Faded", Faded);
    io("border", border);
}

void CharacterViewItem::Awake() {
    graphic = GetComponentInChildren<mc::SkeletonGraphic>(true);
}

void CharacterViewItem::OnEnable() {
    // Preview ends itself when it finds the entry hidden, so it is started again here.
    if (_skindata) StartRoutine("Preview", Preview());
}

void CharacterViewItem::OnDestroy() {
    Unsubscribe();
}

void CharacterViewItem::Init(const SkinData& skin) {
    _skindata = &skin;
    _blank = false;
    index = transform().GetSiblingIndex();
    states.clear();
    std::string error;
    const mc::SkeletonData* data = mc::SkeletonData::LoadAsset(skin.skeletonDataAsset, error);
    if (!data) mc::Log::Error("character ", skin.SkinName, ": ", error);
    if (mc::SkeletonGraphic* view = graphic.get()) {
        view->SetSkeletonData(data, skin.skinState);
        std::vector<std::string_view> names;
        view->GetAnimationNames(names);
        for (std::string_view n : names) states.emplace_back(n);
        if (skin.skeletonDataAsset.find("condor_new") != std::string::npos)
            view->transform().SetLocalScale(kBigCharacterScale);
    }
    ToggleBorder(false);
    // The old routine is stopped first, so a repeated Init does not leave two loops driving one
    // skeleton. The same goes for the page listener below.
    StopRoutine("Preview");
    if (gameObject().activeInHierarchy()) StartRoutine("Preview", Preview());
    Unsubscribe();
    if (mc::SnapScrollList* snap = GetComponentInParent<mc::SnapScrollList>()) {
        _snap = snap;
        mc::Handle<CharacterViewItem> self(this);
        _listenId = snap->onPageChanged.AddListener([self](int page) {
            if (CharacterViewItem* item = self.get()) item->OnPageChanged(page);
        });
    }
}

void CharacterViewItem::OffState() {
    _blank = true;
    if (mc::SkeletonGraphic* view = graphic.get()) view->SetColor({1, 1, 1, 0});
    if (mc::GameObject* frame = border.get()) frame->SetActive(false);
}

void CharacterViewItem::ToggleBorder(bool choosing) {
    _ischoosing = choosing;
    // A blank entry stays transparent, whatever choice was just recorded.
    if (_blank) return;
    if (mc::SkeletonGraphic* view = graphic.get()) view->SetColor(choosing ? kWhite : Faded);
    if (mc::GameObject* frame = border.get()) frame->SetActive(choosing);
}

void CharacterViewItem::ToggleBorder(const SkinData& skin) {
    // Compared by product id, not by address, so another copy of the same character matches too.
    ToggleBorder(_skindata && _skindata->inApp.id == skin.inApp.id);
}

void CharacterViewItem::OnPageChanged(int page) {
    if (!_skindata) return;
    if (index != page + 1) {
        ToggleBorder(false);
        return;
    }
    // Already chosen, for instance by the page's SelectItem, so the action is not run a second
    // time.
    if (_ischoosing) return;
    ToggleBorder(true);
    if (SelectItemAction) SelectItemAction(*_skindata);
}

void CharacterViewItem::OnClickSelect() {
    // The reverse of the test in OnPageChanged: entry 3 asks for page 2.
    if (mc::SnapScrollList* snap = _snap.get(); snap && _skindata) snap->GoToPage(index - 1);
}

mc::Routine CharacterViewItem::Preview() {
    mc::SkeletonGraphic* view = graphic.get();
    if (!view) co_return;
    view->Initialize(true);
    view->SetAnimation(0, kIdle, true);
    while (true) {
        // The view may have gone or been hidden during the wait, so it is looked up again at each
        // step.
        view = graphic.get();
        if (!view || !view->gameObject().activeInHierarchy()) co_return;
        if (_ischoosing && !states.empty()) {
            // The index moves on before it is used: from 0 with four states the order is 1, 2, 3,
            // 0.
            _stateIndex = (_stateIndex + 1) % static_cast<int>(states.size());
            const std::string& next = states[static_cast<size_t>(_stateIndex)];
            // A preview never shows the character dying.
            view->SetAnimation(0, next.find("die") != std::string::npos ? kIdle : next, true);
        } else if (view->currentAnimationName() != kIdle) {
            // Reached only while another animation is playing, so an idle entry is not restarted
            // at each step.
            view->Initialize(true);
            view->SetAnimation(0, kIdle, true);
        }
        co_await mc::Wait(kPreviewStep);
    }
}

void CharacterViewItem::Unsubscribe() {
    // Clearing the handle afterwards makes a second call do nothing, as when OnDestroy follows an
    // Init that found no list.
    if (mc::SnapScrollList* snap = _snap.get()) snap->onPageChanged.RemoveListener(_listenId);
    _snap = nullptr;
    _listenId = 0;
}

}  // namespace game
