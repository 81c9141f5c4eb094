/*
 * Keeps process-wide state: two values go through Prefs on each call, while the message boxes come
 * from replaceable providers held in function-local statics.
 */
#include "profile/Context.h"

#include "profile/Prefs.h"

namespace game {
namespace {
constexpr std::string_view kCurrentPage = "CURRENT_PAGE";
constexpr std::string_view kOpenedLike = "IS_OPENED_LIKE";
}  // namespace

int Context::currentPage() {
    return Prefs::GetInt(kCurrentPage, 0);
}
void Context::SetCurrentPage(int page) {
    Prefs::SetInt(kCurrentPage, page);
}
bool Context::isOpenedLike() {
    return Prefs::GetInt(kOpenedLike, 0) == 1;
}
void Context::SetOpenedLike(bool opened) {
    Prefs::SetInt(kOpenedLike, opened ? 1 : 0);
}

namespace {
// As a function-local static the slot is built on the first call, so a provider can be installed
// even during static initialisation elsewhere.
Context::ConfirmProvider& ConfirmSlot() {
    static Context::ConfirmProvider provider;
    return provider;
}
Context::WaitingProvider& WaitingSlot() {
    static Context::WaitingProvider provider;
    return provider;
}
}  // namespace

LogConfirmBox& Context::LogConfirm() {
    static LogConfirmBox box;
    return box;
}

LogWaitingBox& Context::LogWaiting() {
    static LogWaitingBox box;
    return box;
}

IConfirmBox& Context::Confirm() {
    // An empty std::function tests false and is skipped here, because calling one would throw
    // std::bad_function_call.
    if (auto& provider = ConfirmSlot())
        if (IConfirmBox* box = provider()) return *box;
    return LogConfirm();
}

IWaitingBox& Context::Waiting() {
    if (auto& provider = WaitingSlot())
        if (IWaitingBox* box = provider()) return *box;
    return LogWaiting();
}

void Context::SetConfirmProvider(ConfirmProvider provider) {
    ConfirmSlot() = std::move(provider);
}
void Context::SetWaitingProvider(WaitingProvider provider) {
    WaitingSlot() = std::move(provider);
}

std::string Context::IdFromProductId(std::string_view productId) {
    // substr stops at the end of a shorter id, so an empty or unprefixed id comes back unchanged.
    if (productId.substr(0, kProductPrefix.size()) == kProductPrefix)
        productId.remove_prefix(kProductPrefix.size());
    return std::string(productId);
}

}  // namespace game
