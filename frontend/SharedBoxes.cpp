/*
 * Supplies the shared boxes' common steps: load a template, copy it and keep the copy alive, or
 * log why that failed. Each box's Setup calls Create, checks for its own component and hands an
 * unsuitable copy to Refuse.
 */
#include "frontend/SharedBoxes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "frontend/ConfirmBox.h"
#include "frontend/WaitingBox.h"
#include "profile/Context.h"

namespace game {

void SharedBoxes::Install() {
    // The lambdas run Setup when asked, so installing them creates no box yet.
    Context::SetConfirmProvider([]() -> IConfirmBox* { return ConfirmBox::Setup(); });
    Context::SetWaitingProvider([]() -> IWaitingBox* { return WaitingBox::Setup(); });
}

mc::GameObject* SharedBoxes::Create(std::string_view path) {
    mc::Host* host = mc::Host::TryCurrent();
    if (!host) {
        mc::Log::Error("cannot make '", path, "': no host");
        return nullptr;
    }
    std::string error;
    mc::GameObject* original = host->templates().Load(path, error);
    if (!original) {
        // The loader may leave the error text empty; the log then gives a reason of its own.
        mc::Log::Error("cannot make '", path, "': ", error.empty() ? "no such template" : error);
        return nullptr;
    }
    mc::GameObject* copy = host->Instantiate(*original);
    if (copy) host->DontDestroyOnLoad(copy);
    return copy;
}

void SharedBoxes::Refuse(mc::GameObject& object, std::string_view path, std::string_view component) {
    mc::Log::Error("template '", path, "' has no ", component, " on its root");
    object.host().Destroy(&object);
}

}  // namespace game
