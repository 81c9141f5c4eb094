/*
 * Lets the player move and resize four on-screen controls through editable copies, then applies
 * the result to the real ones and stores it as text. Numbers 0 to 3 mean joystick, grenade, fire
 * and jump in arrays, switches and saved text alike. Start computes this screen's default layout,
 * lays the stored one over it, returns to the defaults if a control ends up off screen, and hides
 * the panel. Open seeds the copies, Update drags the selected one, and Done copies places and
 * scales across and saves. Close leaves without saving.
 */
#include "game/player/ConfigController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/ControlOptions.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

// A size runs from 0 to 0.6 and its slider value is size / 0.6. The drawn scale is size +
// kBaseScale, so controls are drawn at 0.7 to 1.3.
constexpr float kSliderToSize = 0.6f;
constexpr float kBaseScale = 0.7f;
// Searched for in lower-cased slider names, so these must stay lower case and in control-number
// order.
constexpr std::string_view kWords[ConfigController::kControls] = {"joystick", "grenade", "fire", "jump"};

// Out-of-range numbers go to the nearest control: -1 becomes 0 and 7 becomes 3.
int ControlIndex(int controlNum) {
    return std::clamp(controlNum, 0, ConfigController::kControls - 1);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// Calls `part` for each piece of `text` between separators; stops early when it returns false.
template <class F>
void Split(std::string_view text, char separator, F part) {
    // Empty pieces are passed on too: "a//b" gives three pieces and an empty text gives one empty
    // piece.
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (!part(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

/// The last "."-separated part of the build's version text, or -1 when it is not a number.
int VersionNumber() {
#ifdef MC_VERSION
    std::string_view version = MC_VERSION;
#else
    std::string_view version = "0";
#endif
    // "1.4.12" leaves "12"; a version without a dot is read whole.
    std::string_view last =
        version.substr(version.rfind('.') == std::string_view::npos ? 0 : version.rfind('.') + 1);
    int v = -1;
    auto [p, ec] = std::from_chars(last.data(), last.data() + last.size(), v);
    // Digits must fill the whole part, so "12b" gives -1 and not 12.
    if (ec != std::errc() || p != last.data() + last.size()) return -1;
    return v;
}

}  // namespace

void ConfigController::Bind(mc::FieldIO& io) {
    io("realControl", realControl);
    io("joystickObj", joystickObj);
    io("grenadeObj", grenadeObj);
    io("fireObj", fireObj);
    io("jumpObj", jumpObj);
    io("sliders", sliders);
    io("pausePanel", pausePanel);
    io("ReConfig", ReConfig);
}

void ConfigController::Start() {
    // The update reset waits until the default layout of this screen exists: resetting earlier
    // would save the copies' places in the scene file as the player's layout.
    bool resetForUpdate = false;
    // The key named by ReConfig marks this check as done, whether or not a reset follows. A reset
    // needs a numeric version above the stored NEW_USER number: 12 against 10 resets, 12 against
    // 12 does not.
    if (!Prefs::HasKey(ReConfig)) {
        int v = VersionNumber();
        int firstPlay = SaveKeys::NEW_USER.Get();
        Prefs::SetInt(ReConfig, 1);
        Prefs::Save();
        resetForUpdate = v >= 0 && firstPlay < v;
    }

    // Read before any reset, because ResetDefault ends in Done, which overwrites the stored sizes.
    std::string storedSizes = SaveKeys::CONFIG_CONTROLLER_SIZE.Get();
    std::optional<Sizes> sizes = ParseSizes(storedSizes);
    if (!sizes) {
        mc::Log::Warning("controls layout: stored sizes '", storedSizes,
                         "' are malformed, using the defaults");
        sizes = Sizes{kDefaultSize, kDefaultSize, kDefaultSize, kDefaultSize};
    }

    // Also moves the controls to the defaults, so a malformed stored layout below leaves them in
    // usable places.
    CalculateAndSaveDefaultConfig();
    if (resetForUpdate) ResetDefault();

    std::string stored = SaveKeys::CONFIG_CONTROLLER_POS.Get();
    if (!SetPosition(stored))
        mc::Log::Warning("controls layout: stored layout '", stored,
                         "' is malformed, using the default layout");

    // After a reset the sizes are already the defaults; applying the ones read earlier would undo
    // that.
    if (!resetForUpdate)
        for (int i = 0; i < kControls; ++i) SetSize(i, (*sizes)[i]);
    for (int i = 0; i < kControls; ++i)
        if (mc::Slider* s = sliders[i].get()) s->SetValueWithoutNotify(size(i) / kSliderToSize);
    ApplyScales();

    for (int i = 0; i < kControls; ++i) {
        mc::GameObject* control = realControl[i].get();
        if (!control) continue;
        control->SetActive(true);
        // One control off screen is enough to reset all four, sizes included.
        if (!OnScreen(*control)) {
            // A layout from a bigger screen: this screen's defaults become the player's layout.
            CalculateAndSaveDefaultConfig();
            ResetDefault();
            break;
        }
    }
    gameObject().SetActive(false);
}

void ConfigController::Update() {
    mc::GameObject* selected = _isSelected ? copy(_selectedControl) : nullptr;
    if (selected && mc::Input::GetPrimaryPointer()) {
        mc::Vec2 p = mc::Input::primaryPointerPosition();
        // Only the lower half of the screen takes the controls.
        if (p.y < mc::Canvas::screenSize().y * 0.5f) selected->transform().SetPosition({p.x, p.y, kDepth});
    }
    // Scales are rewritten on each tick, which is how a slider change shows on the copy:
    // OnChangeControlSize only stores the number.
    for (int i = 0; i < kControls; ++i)
        if (mc::GameObject* c = copy(i)) c->transform().SetLocalScale(size(i) + kBaseScale);
}

void ConfigController::OnSelectedControl(int controlNum) {
    _selectedControl = ControlIndex(controlNum);
    _isSelected = true;
    for (auto& h : sliders) {
        mc::Slider* s = h.get();
        if (!s) continue;
        // The slider is picked by its object's name, not by its index: one named "FireSlider"
        // shows for control 2. Renaming a slider object can therefore hide it for good.
        bool mine = Lower(s->gameObject().name()).find(kWords[_selectedControl]) != std::string::npos;
        s->gameObject().SetActive(mine);
    }
}

void ConfigController::DeselectedControl() {
    _isSelected = false;
}

void ConfigController::OnChangeControlSize(int controlNum) {
    int i = ControlIndex(controlNum);
    if (mc::Slider* s = sliders[i].get()) SetSize(i, s->value() * kSliderToSize);
}

void ConfigController::Done() {
    for (int i = 0; i < kControls; ++i) {
        mc::GameObject* real = realControl[i].get();
        mc::GameObject* c = copy(i);
        // A control missing either its real object or its copy is passed over; the others are
        // still applied.
        if (!real || !c) continue;
        mc::Vec3 p = c->transform().position();
        c->transform().SetLocalScale(size(i) + kBaseScale);
        real->transform().SetPosition({p.x, p.y, kDepth});
        real->transform().SetLocalScale(size(i) + kBaseScale);
    }
    mc::Log::Info("SetUp controller successed!");
    // Comes last because SaveConfig reads the places back from the copies.
    SaveConfig();
}

void ConfigController::ResetDefault() {
    // Sizes go first, as Done draws and saves from them. SetPosition then brings the copies to the
    // stored default layout, and Done passes it on to the real controls and saves it as the
    // player's own.
    for (int i = 0; i < kControls; ++i) SetSize(i, kDefaultSize);
    for (int i = 0; i < kControls; ++i)
        if (mc::Slider* s = sliders[i].get())
            s->SetValueWithoutNotify(i == 0 ? 0.5f : kDefaultSize / kSliderToSize);
    SetPosition(SaveKeys::CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
    mc::Log::Info("Reset controller successed!");
    Done();
}

void ConfigController::EnabledSetting(bool isActive) {
    for (auto& h : realControl)
        if (mc::GameObject* o = h.get()) o->SetActive(isActive);
    if (mc::GameObject* p = pausePanel.get()) {
        p->SetActive(isActive);
        if (isActive)
            if (auto* animator = p->GetComponent<mc::Animator>()) animator->Play("Show");
    }
}

void ConfigController::Open() {
    // The copies start where the real controls are now.
    for (int i = 0; i < kControls; ++i) {
        mc::GameObject* real = realControl[i].get();
        mc::GameObject* c = copy(i);
        if (real && c) c->transform().SetPosition(real->transform().position());
    }
    _isSelected = false;
    gameObject().SetActive(true);
    // Hides the real controls and the pause panel while the copies are being edited; Close brings
    // both back.
    EnabledSetting(false);
}

// Drags made since the last Done stay on the copies only, and the next Open puts the copies back
// on the real controls.
void ConfigController::Close() {
    _isSelected = false;
    EnabledSetting(true);
    gameObject().SetActive(false);
}

void ConfigController::CalculateAndSaveDefaultConfig() {
    std::array<mc::RectTransform*, kControls> rts{};
    for (int i = 0; i < kControls; ++i) {
        mc::GameObject* o = realControl[i].get();
        rts[i] = o ? o->GetComponent<mc::RectTransform>() : nullptr;
        // All four controls are needed, since the button places depend on each other's widths. If
        // one is missing, nothing is moved and the stored default stays as it was.
        if (!rts[i]) {
            mc::Log::Error("controls layout: control ", i, " is missing; no default layout");
            return;
        }
    }
    // Anchored places in the controls' own layout space: the joystick anchored bottom-left, the
    // buttons bottom-right (hence their negative x).
    mc::Rect area = rts[0]->parentRect();
    const float W = area.w, H = area.h;
    mc::Vec2 joy = rts[0]->size(), gre = rts[1]->size(), fire = rts[2]->size(), jump = rts[3]->size();
    // Buttons are laid out from the right edge inwards. With W = 1000 and widths of 100 for jump,
    // 120 for fire and 80 for grenade, the centres are -60, -170 and -280: jump and fire touch,
    // and a gap of 10 separates fire from grenade.
    const float xJump = -jump.x / 2 - 0.01f * W;
    const float xFire = xJump - jump.x / 2 - fire.x / 2;
    const mc::Vec2 anchored[kControls] = {
        {joy.x / 2 + 0.02f * W, joy.y / 2 + 0.02f * H},
        {xFire - fire.x / 2 - gre.x / 2 - 0.01f * W, gre.y / 2 + 0.005f * H},
        {xFire, fire.y / 2 + 0.05f * H},
        {xJump, jump.y / 2 + 0.005f * H},
    };
    Layout layout{};
    const float screenW = mc::Canvas::screenSize().x;
    const bool mirror = ControlOptions::leftHanded();
    for (int i = 0; i < kControls; ++i) {
        // The rect is placed and applied before its position is read, so the saved layout holds
        // resulting positions and not anchored offsets.
        rts[i]->SetAnchoredPosition(anchored[i]);
        rts[i]->Apply();
        mc::Vec3 p = rts[i]->transform().position();
        // Left-handed play reflects x about the middle of the screen: on a width of 1920, 150
        // becomes 1770. The height is unchanged.
        layout[i] = {mirror ? screenW - p.x : p.x, p.y};
    }
    SaveKeys::CONFIG_CONTROLLER_DEFAULT_POS_NEW.Set(FormatLayout(layout));
    Prefs::Save();
    // The loop above placed the real controls unmirrored; this moves them, and the copies, to the
    // places just saved.
    SetPosition(SaveKeys::CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
    mc::Log::Info("Reset controller successed!");
}

bool ConfigController::SetPosition(std::string_view text) {
    // Empty text counts as success and moves nothing. Malformed text is refused before the first
    // control moves, so a layout is applied whole or not at all.
    if (text.empty()) return true;
    std::optional<Layout> layout = ParseLayout(text);
    if (!layout) return false;
    for (int i = 0; i < kControls; ++i) {
        mc::Vec3 p{(*layout)[i].x, (*layout)[i].y, kDepth};
        if (mc::GameObject* real = realControl[i].get()) real->transform().SetPosition(p);
        if (mc::GameObject* c = copy(i)) c->transform().SetPosition(p);
    }
    return true;
}

// Any number other than 0, 1 or 2 means jump, here and in copy and SetSize.
float ConfigController::size(int controlNum) const {
    switch (controlNum) {
        case 0:
            return joyStickSize;
        case 1:
            return grenadeSize;
        case 2:
            return fireSize;
        default:
            return jumpSize;
    }
}

mc::GameObject* ConfigController::copy(int controlNum) const {
    switch (controlNum) {
        case 0:
            return joystickObj.get();
        case 1:
            return grenadeObj.get();
        case 2:
            return fireObj.get();
        default:
            return jumpObj.get();
    }
}

void ConfigController::SetSize(int controlNum, float value) {
    // Sizes set from sliders, stored text and resets all pass here, which keeps the fields within
    // 0 to 0.6.
    value = std::clamp(value, 0.0f, kSliderToSize);
    switch (controlNum) {
        case 0:
            joyStickSize = value;
            break;
        case 1:
            grenadeSize = value;
            break;
        case 2:
            fireSize = value;
            break;
        default:
            jumpSize = value;
            break;
    }
}

void ConfigController::ApplyScales() {
    for (int i = 0; i < kControls; ++i) {
        if (mc::GameObject* real = realControl[i].get())
            real->transform().SetLocalScale(size(i) + kBaseScale);
        if (mc::GameObject* c = copy(i)) c->transform().SetLocalScale(size(i) + kBaseScale);
    }
}

void ConfigController::SaveConfig() {
    // Sizes come from the fields but places from the copies, so the copies must already stand
    // where the layout should be saved.
    SaveKeys::CONFIG_CONTROLLER_SIZE.Set(FormatSizes({joyStickSize, grenadeSize, fireSize, jumpSize}));
    Layout layout{};
    for (int i = 0; i < kControls; ++i)
        if (mc::GameObject* c = copy(i)) {
            mc::Vec3 p = c->transform().position();
            layout[i] = {p.x, p.y};
        }
    SaveKeys::CONFIG_CONTROLLER_POS.Set(FormatLayout(layout));
    Prefs::Save();
}

bool ConfigController::OnScreen(const mc::GameObject& control) const {
    mc::Vec3 p = control.transform().position();
    mc::Vec2 screen = mc::Canvas::screenSize();
    // Tests the control's position alone, borders included; a control that partly overhangs the
    // edge still passes.
    return p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y;
}

std::string ConfigController::FormatNumber(float v) {
    char buf[32];
    // to_chars ignores the locale and writes the shortest text that reads back as the same float,
    // so repeated saves do not drift.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::optional<float> ConfigController::ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The 40-character limit keeps the copy below within its 48-byte buffer.
    if (text.empty() || text.size() > 40) return std::nullopt;
    char buf[48];
    size_t n = 0;
    // A decimal comma is accepted as a point: "0,35" reads as 0.35.
    for (char c : text) buf[n++] = c == ',' ? '.' : c;
    float v = 0;
    auto [end, ec] = std::from_chars(buf, buf + n, v);
    // The number must use up the whole text, so "0.3x" fails; "inf" and "nan" parse but are
    // refused as not finite.
    if (ec != std::errc() || end != buf + n || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string ConfigController::FormatSizes(const Sizes& sizes) {
    std::string out;
    for (int i = 0; i < kControls; ++i) {
        if (i) out += '/';
        out += FormatNumber(sizes[i]);
    }
    return out;
}

std::optional<ConfigController::Sizes> ConfigController::ParseSizes(std::string_view text) {
    Sizes sizes{};
    int count = 0;
    bool ok = true;
    Split(text, '/', [&](std::string_view part) {
        std::optional<float> v = ParseNumber(part);
        // A fifth piece makes the text malformed; it is not ignored. The check also keeps the
        // write below inside the array.
        if (!v || count >= kControls) {
            ok = false;
            return false;
        }
        // An out-of-range size is not an error: 0.9 is read as 0.6.
        sizes[count++] = std::clamp(*v, 0.0f, kSliderToSize);
        return true;
    });
    // Too few sizes fail as well: "0.3/0.3/0.3" gives nothing, and Start then uses the default for
    // all four.
    if (!ok || count != kControls) return std::nullopt;
    return sizes;
}

std::string ConfigController::FormatLayout(const Layout& layout) {
    std::string out;
    for (int i = 0; i < kControls; ++i) {
        if (i) out += '/';
        out += FormatNumber(layout[i].x);
        out += '|';
        out += FormatNumber(layout[i].y);
        out += '|';
        // The depth fills the third place of each group, as in "100|200|depth"; ParseLayout skips
        // it.
        out += FormatNumber(kDepth);
    }
    return out;
}

std::optional<ConfigController::Layout> ConfigController::ParseLayout(std::string_view text) {
    Layout layout{};
    int count = 0;
    bool ok = true;
    Split(text, '/', [&](std::string_view group) {
        // Stopping here leaves ok true, so further groups are ignored, unlike extra pieces in
        // ParseSizes.
        if (count == kControls) return false;  // the jump group is the last one read
        float xy[2] = {0, 0};
        int n = 0;
        Split(group, '|', [&](std::string_view part) {
            if (n == 2) return false;  // the depth is always ours
            std::optional<float> v = ParseNumber(part);
            if (!v) {
                ok = false;
                return false;
            }
            xy[n++] = *v;
            return true;
        });
        // The inner split also stops early at the depth, so success is judged by ok and n.
        // "100|200" is enough, while a lone "100" fails the whole layout.
        if (!ok || n != 2) {
            ok = false;
            return false;
        }
        layout[count++] = {xy[0], xy[1]};
        return true;
    });
    if (!ok || count != kControls) return std::nullopt;
    return layout;
}

}  // namespace game
