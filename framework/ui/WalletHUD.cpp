/*
 * Keeps the currency text in step with the player's wallet: waking subscribes to changes, and
 * Start shows the amount already there.
 */
#include "framework/ui/WalletHUD.h"

#include "framework/format/ConversionUtils.h"
#include "framework/save/PlayerData.h"

namespace tf {

void WalletHUD::AwakeSingleton() {
    walletChange = PlayerData::onSCWalletChange().Add([this](int64_t amount) { Show(amount); });
}

void WalletHUD::Start() {
    Show(PlayerData::scWallet());
}

void WalletHUD::Show(int64_t amount) {
    if (SCText) SCText->text = ConversionUtils::ToAA(amount, 2);
}

} // namespace tf
