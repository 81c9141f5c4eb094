#include "shop/MoneyView.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/Texts.h"

namespace game {

void MoneyView::Bind(mc::FieldIO& io) {
    io("freeCoinText", freeCoinText);
}

void MoneyView::Init(const MoneyDatabase* moneyDatabase) {
    mc::Log::Info("init");
    _moneyDatabase = moneyDatabase;
    if (mc::Text* label = freeCoinText.get(); label && moneyDatabase)
        label->SetNumber(static_cast<int64_t>(moneyDatabase->freeCoin));
}

void MoneyView::HandleInterstitialClosed() {
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(Texts::Get(kCancelled), {}, {}, Texts::Get("box.ok"));
        return;
    }
    if (watchVideoAction) watchVideoAction();
    isRecievedReward = false;
}

}  // namespace game
