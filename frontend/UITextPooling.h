#pragma once
// Pool of toast texts, held by the popup controller. Free texts stay active and are hidden only by
// the transparent colour; a text in use is white. When the pool is empty a new text is made (unless
// autoInstance is off) and joins the pool when it is given back, so the pool grows by one for every
// toast that found it empty.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

class UITextPooling {
public:
    // Configuration.
    bool autoInstance = true;
    int preloadAmount = 1;
    /// The text each pooled text is a copy of (a template path or "@Child" of the controller).
    mc::Handle<mc::Text> textTemplate;
    mc::Color clear{0, 0, 0, 0};
    mc::Color white{1, 1, 1, 1};

    // Run time.
    /// Free texts; the last one is handed out first.
    std::vector<mc::Handle<mc::Text>> _listObjects;
    mc::Handle<mc::GameObject> m_spawnParent;

    void Bind(mc::FieldIO& io);

    /// Remembers the parent and makes preloadAmount free texts under it: active, coloured clear.
    void Init(mc::GameObject& spawnParent);
    /// A free text coloured white; with none free, a new text (white when activeIfInstance, else
    /// clear) that is not listed, or null when autoInstance is off.
    mc::Text* Spawn(bool activeIfInstance = true);
    /// Colours the text clear and lists it as free.
    void Despawn(mc::Text& text);
    /// Free texts.
    int Count() const { return static_cast<int>(_listObjects.size()); }

private:
    mc::Text* Make(mc::Color color);
};

}  // namespace game
