/*
 * Lends out toast texts and takes them back, making copies of a template when none is free. Init
 * must come first, since Make needs the parent it stores. Spawn takes a text off the free list and
 * Despawn puts it back, so a text in use is known only to its borrower.
 */
#include "frontend/UITextPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace game {

void UITextPooling::Bind(mc::FieldIO& io) {
    io("autoInstance", autoInstance);
    io("preloadAmount", preloadAmount);
    io("textTemplate", textTemplate);
    io("clear", clear);
    io("white", white);
    // Init casts the amount to an unsigned size, where a negative number would wrap round.
    if (io.reading() && preloadAmount < 0) throw mc::DataError("field 'preloadAmount': must be 0 or more");
}

mc::Text* UITextPooling::Make(mc::Color color) {
    mc::Text* original = textTemplate.get();
    mc::GameObject* parent = m_spawnParent.get();
    if (!original || !parent) {
        mc::Log::Error("toast texts: ", original ? "no parent" : "no text template");
        return nullptr;
    }
    mc::CopyPlacement placement;
    placement.parent = &parent->transform();
    mc::GameObject* copy = parent->host().Instantiate(original->gameObject(), placement);
    if (!copy) return nullptr;
    // Activated here because Spawn and Despawn change only the colour.
    copy->SetActive(true);
    mc::Text* text = copy->GetComponent<mc::Text>();
    if (text) text->SetColor(color);
    return text;
}

void UITextPooling::Init(mc::GameObject& spawnParent) {
    m_spawnParent = &spawnParent;
    // Room for 8 more than the preload: with preloadAmount 1, nine handles fit before the list
    // must grow.
    _listObjects.reserve(static_cast<size_t>(preloadAmount) + 8);
    for (int i = 0; i < preloadAmount; ++i)
        if (mc::Text* text = Make(clear)) _listObjects.emplace_back(text);
}

mc::Text* UITextPooling::Spawn(bool activeIfInstance) {
    // Texts destroyed with their parent's scene no longer count as free.
    std::erase_if(_listObjects, [](const mc::Handle<mc::Text>& t) { return !t; });
    if (_listObjects.empty()) {
        if (!autoInstance) return nullptr;
        return Make(activeIfInstance ? white : clear);
    }
    mc::Text* text = _listObjects.back().get();
    _listObjects.pop_back();
    if (text) text->SetColor(white);  // never null after the sweep; the check keeps that visible
    return text;
}

// Give a text back once per Spawn: the list is not searched, and a second entry would let two
// borrowers share it.
void UITextPooling::Despawn(mc::Text& text) {
    text.SetColor(clear);
    _listObjects.emplace_back(&text);
}

}  // namespace game
