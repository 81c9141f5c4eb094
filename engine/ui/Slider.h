#pragma once
// A value between minValue and maxValue (0..1 unless set), set by code or by pressing and dragging
// along the slider. The fill rect grows from the start side and the handle sits at the value.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace mc {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    // Configuration.
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    ValueEvent<float> onValueChanged;

    float value() const { return _value; }
    /// Clamped (and rounded with wholeNumbers); fires onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// The value a screen point stands for (the drag rule), without setting it.
    float ValueAtScreenPoint(Vec2 screen);

    bool HandlesDrag() const override { return true; }
    void OnUiPress(const UiPointer& p) override;
    void OnUiDrag(const UiPointer& p) override;
    void OnUiRelease(const UiPointer& p, bool over) override;
    void Bind(FieldIO& io) override;
    void Awake() override;

    MC_CALLS(Selectable, MC_CALL_ARG(Slider, SetValue, float))

private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void UpdateVisuals();
    RectTransform* DragArea();
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    float _value = 0;
};

}  // namespace mc
