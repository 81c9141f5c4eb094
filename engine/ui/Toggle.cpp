/*
 * Flips a switch on a click and, through a shared group, turns the other registered toggles off
 * when one goes on. After loading, changes of state go through Toggle::Set, which settles the
 * group, then the graphic, then the event. Toggles join the group in OnEnable and leave it in
 * OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Fields.h"

namespace mc {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    // Stored before the group acts: with A on and B clicked, B already reads as on while A's off
    // event fires, and B's own event follows.
    _isOn = on;
    if (on) {
        if (ToggleGroup* g = group.get(); g && isActiveAndEnabled()) g->TurnedOn(*this, notify);
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetShownAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnUiPress(const UiPointer& p) {
    TakePointer(p);
}

void Toggle::OnUiRelease(const UiPointer& p, bool over) {
    // GivePointer is tested first, so the hold ends even when the finger slid off.
    if (!GivePointer(p) || !over || !IsInteractable()) return;
    ToggleGroup* g = group.get();
    // Holds back clicks only; SetIsOn(false) from code still switches the toggle off.
    if (_isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

void Toggle::Bind(FieldIO& io) {
    Selectable::Bind(io);
    io("group", group);
    io("graphic", graphic);
    io("isOn", _isOn);
    io("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Loading sets _isOn without going through Set, so the graphic is matched to it here.
    ShowGraphic();
    if (ToggleGroup* g = group.get()) {
        g->Register(*this);
        // When several toggles of a group load as on, the last one enabled stays on.
        if (_isOn) g->TurnedOn(*this, false);  // settles the tabs as loaded, quietly
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.get()) g->Unregister(*this);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : _toggles)
        if (Toggle* t = h.get(); t && t->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    // Goes by index, since an event handler that enables a toggle can grow the vector and
    // invalidate iterators.
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].get()) t->SetIsOn(false);
}

void ToggleGroup::Bind(FieldIO& io) {
    io("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle& t) {
    for (auto& h : _toggles)
        if (h.get() == &t) return;
    _toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also sweeps out handles that no longer point to a toggle.
    std::erase_if(_toggles, [&t](const Handle<Toggle>& h) { return !h || h.get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on, bool notify) {
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].get(); t && t != &on) t->Set(false, notify);
}

}  // namespace mc
