#pragma once
// The entries of a shop page's snap list, shared by the character and gun pages: copies of the
// page's entry template under its content, with a blank entry at each end so that the first and
// the last real entries can stand in the middle of the three on show.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace mc {
class Host;
}  // namespace mc

namespace game {

class ShopListPager {
public:
    /// `kind` and `component` name the entries in the log ("gun", "GunItem").
    ShopListPager(mc::Host& host, const mc::Handle<mc::GameObject>& itemTemplate,
                  const mc::Handle<mc::RectTransform>& content, std::string_view kind,
                  std::string_view component)
        : _host(host), _template(itemTemplate), _content(content), _kind(kind), _component(component) {}

    /// A new entry at the end: a copy of the template, switched on, and its `Item`; none (logged when
    /// the copy lacks its `Item`) without a template, a content or an `Item`.
    template <class Item>
    Item* Add() const {
        mc::GameObject* copy = Copy();
        if (!copy) return nullptr;
        Item* item = copy->GetComponent<Item>();
        if (!item) LogMissing();
        return item;
    }
    /// A blank entry at the end, in its item's empty look.
    template <class Item>
    void AddBlank() const {
        if (Item* blank = Add<Item>()) blank->OffState();
    }

private:
    mc::GameObject* Copy() const;
    void LogMissing() const;

    mc::Host& _host;
    const mc::Handle<mc::GameObject>& _template;
    const mc::Handle<mc::RectTransform>& _content;
    std::string_view _kind;
    std::string_view _component;
};

}  // namespace game
