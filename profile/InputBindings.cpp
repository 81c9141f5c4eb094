/*
 * Turns the stored key and pad bindings into settings of mc::Input and back. The live bindings are
 * held by mc::Input, not here: Apply resets it and lays the stored text on top, while a rebind
 * reads the current sources, swaps them there and then writes both strings out. Keys and pad
 * buttons share the templates ApplyText and Rebind, which get small adapters for each kind.
 */
#include "profile/InputBindings.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "profile/Prefs.h"

namespace game {
namespace {

bool ValidAction(int action) {
    return action >= 0 && action < InputBindings::kActionCount;
}

// -1 marks a name outside kActions; the match is exact, case included.
int ActionOf(std::string_view button) {
    for (int i = 0; i < InputBindings::kActionCount; ++i)
        if (InputBindings::kActions[static_cast<size_t>(i)].button == button) return i;
    return -1;
}

// Does no range check; callers pass an index already tested or taken from a loop over
// kActionCount.
std::string_view Button(int action) {
    return InputBindings::kActions[static_cast<size_t>(action)].button;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

template <class F>
void Split(std::string_view text, char separator, F part) {
    size_t start = 0;
    // With <= the piece after a final separator is delivered too: "a," gives "a" and "", and an
    // empty text gives one empty piece.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        part(text.substr(start, end - start));
        start = end + 1;
    }
}

/// Reads "Name=a,b;Name=c" with `parse` turning a word into a source (false: unknown word).
template <class T, class Parse, class Set>
bool ApplyText(std::string_view text, Parse parse, Set set) {
    bool ok = true;
    Split(text, ';', [&](std::string_view entry) {
        if (entry.empty()) return;
        size_t eq = entry.find('=');
        // Without '=' or with an unknown name the action is -1, which skips the word parsing
        // below.
        int action = eq == std::string_view::npos ? -1 : ActionOf(entry.substr(0, eq));
        std::vector<T> sources;
        bool entryOk = action >= 0;
        if (entryOk)
            Split(entry.substr(eq + 1), ',', [&](std::string_view word) {
                T v{};
                if (!parse(word, v))
                    entryOk = false;
                else if (std::find(sources.begin(), sources.end(), v) == sources.end())
                    sources.push_back(v);
            });
        // One unknown word rejects the entire entry, so a half-read list is not applied; the
        // remaining entries are still processed.
        if (!entryOk || sources.empty()) {
            mc::Log::Warning("controls: stored binding '", entry, "' is malformed and left at its default");
            ok = false;
            return;
        }
        set(Button(action), sources);
    });
    return ok;
}

/// The swap: `source` becomes `action`'s only source; whoever else had it gets `action`'s first.
template <class T, class Get, class Set>
void Rebind(int action, T source, Get get, Set set) {
    // Copied before anything is set, since the swap needs the action's former sources. With Fire
    // on J and Jump on K and Space, binding K to Fire puts J in K's place, leaving Jump on J and
    // Space and Fire on K.
    std::vector<T> old = get(Button(action));
    for (int other = 0; other < InputBindings::kActionCount; ++other) {
        if (other == action) continue;
        std::vector<T> theirs = get(Button(other));
        auto it = std::find(theirs.begin(), theirs.end(), source);
        if (it == theirs.end()) continue;
        T replacement{};
        bool replace = false;
        // The first old source the other action lacks is chosen, so its list gains no duplicate;
        // with no such source, the rebound one is just removed from it.
        for (T o : old)
            if (o != source && std::find(theirs.begin(), theirs.end(), o) == theirs.end()) {
                replacement = o;
                replace = true;
                break;
            }
        if (replace)
            *it = replacement;
        else
            theirs.erase(it);
        set(Button(other), theirs);
    }
    set(Button(action), std::vector<T>{source});
}

std::vector<int> Pads(std::string_view b) {
    return mc::Input::PadButtonsOf(b);
}
std::vector<mc::Key> Keys(std::string_view b) {
    return mc::Input::KeysOf(b);
}
void SetKeys(std::string_view b, const std::vector<mc::Key>& v) {
    mc::Input::SetKeys(b, v);
}
void SetPads(std::string_view b, const std::vector<int>& v) {
    mc::Input::SetPadButtons(b, v);
}

}  // namespace

void InputBindings::Apply() {
    // ApplyText sets just the actions named in the text, so the reset is what gives the others
    // their defaults.
    mc::Input::ResetBindings();
    ApplyKeys(Prefs::GetString(kKeysKey));
    ApplyPad(Prefs::GetString(kPadKey));
}

void InputBindings::Reset() {
    mc::Input::ResetBindings();
    // Deleting the entries, rather than writing the defaults out, leaves nothing for a later Apply
    // to lay on top.
    Prefs::DeleteKey(kKeysKey);
    Prefs::DeleteKey(kPadKey);
    Prefs::Save();
}

void InputBindings::BindKey(int action, mc::Key key) {
    if (!ValidAction(action) || key == mc::Key::None) return;
    Rebind(action, key, Keys, SetKeys);
    Store();
}

void InputBindings::BindPadButton(int action, int padButton) {
    if (!ValidAction(action) || padButton < 0 || padButton >= mc::kPadButtonCount) return;
    Rebind(action, padButton, Pads, SetPads);
    Store();
}

std::string InputBindings::KeyNames(int action) {
    if (!ValidAction(action)) return "-";
    std::string out;
    for (mc::Key k : Keys(Button(action))) out += (out.empty() ? "" : " / ") + Upper(mc::KeyName(k));
    return out.empty() ? "-" : out;
}

std::string InputBindings::PadNames(int action) {
    if (!ValidAction(action)) return "-";
    std::string out;
    for (int b : Pads(Button(action))) out += (out.empty() ? "" : " / ") + Upper(mc::PadButtonName(b));
    return out.empty() ? "-" : out;
}

std::string InputBindings::FormatKeys() {
    std::string out;
    for (const BindableAction& a : kActions) {
        if (!out.empty()) out += ';';
        out += a.button;
        out += '=';
        bool first = true;
        for (mc::Key k : Keys(a.button)) {
            if (!first) out += ',';
            out += mc::KeyName(k);
            first = false;
        }
    }
    return out;
}

std::string InputBindings::FormatPad() {
    std::string out;
    for (const BindableAction& a : kActions) {
        if (!out.empty()) out += ';';
        out += a.button;
        out += '=';
        bool first = true;
        for (int b : Pads(a.button)) {
            if (!first) out += ',';
            out += mc::PadButtonName(b);
            first = false;
        }
    }
    return out;
}

bool InputBindings::ApplyKeys(std::string_view text) {
    return ApplyText<mc::Key>(
        text,
        [](std::string_view w, mc::Key& k) {
            k = mc::KeyFromName(w);
            return k != mc::Key::None;
        },
        SetKeys);
}

bool InputBindings::ApplyPad(std::string_view text) {
    return ApplyText<int>(
        text,
        [](std::string_view w, int& b) {
            b = mc::PadButtonFromName(w);
            return b >= 0;
        },
        SetPads);
}

void InputBindings::Store() {
    // Both strings are written whichever kind changed, and each lists all eight actions, so
    // defaults in force at that moment are stored as well.
    Prefs::SetString(kKeysKey, FormatKeys());
    Prefs::SetString(kPadKey, FormatPad());
    Prefs::Save();
}

}  // namespace game
