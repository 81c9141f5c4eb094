#pragma once
// An on/off switch. A click flips it; setting it from code fires the change too. Toggles sharing a
// group act as tabs: switching one on switches the others off (their events first), and unless the
// group allows it, a click on the one that is on leaves it on.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace mc {

class ToggleGroup;

class Toggle : public Selectable {
public:
    // Configuration.
    Handle<ToggleGroup> group;
    /// Shown while on (a check mark); faded out while off.
    Handle<Graphic> graphic;
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnUiPress(const UiPointer& p) override;
    void OnUiRelease(const UiPointer& p, bool over) override;
    void Bind(FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;

    MC_CALLS(Selectable, MC_CALL_ARG(Toggle, SetIsOn, bool))

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool _isOn = false;
};

class ToggleGroup : public Component {
public:
    // Configuration.
    bool allowSwitchOff = false;

    /// Live toggles of the group, in the order they were switched on.
    const std::vector<Handle<Toggle>>& toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

    void Bind(FieldIO& io) override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnedOn(Toggle& t, bool notify);
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace mc
