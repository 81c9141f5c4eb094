#pragma once
// The long-lived boxes of the front end (confirm box, waiting box, settings box) are made from
// their templates on first use and survive every scene change. Install hands the confirm and
// waiting boxes to Context, so every screen reaches them through Context::Confirm / Waiting.
#include <string_view>

namespace mc {
class GameObject;
}

namespace game {

class SharedBoxes {
public:
    /// Context::Confirm and Context::Waiting answer with the real boxes from now on.
    static void Install();
    /// A copy of the template at `path` at the root of the current host, kept across scene loads;
    /// null (and an error logged naming the template) when there is no host or no such template.
    static mc::GameObject* Create(std::string_view path);
    /// A copy that lacks the component its template should carry: logged and destroyed.
    static void Refuse(mc::GameObject& object, std::string_view path, std::string_view component);
};

}  // namespace game
