/*
 * Fills a collection card from one unit and keeps its level and mark current while it is enabled.
 * Init supplies the unit, and wallet changes then drive RefreshNotif, which rewrites the level as
 * well.
 */
#include "game/menu/UnitCard.h"

#include "framework/save/PlayerData.h"
#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"
#include "game/config/UnitData.h"
#include "game/menu/UnitInfoPanel.h"

#include <fmt/format.h>

namespace tf {

void UnitCard::Awake() {
    if (Button) Button->onClick.Add(this, [this] { OnClick(); });
}

void UnitCard::OnEnable() {
    walletChange = PlayerData::onSCWalletChange().Add([this](int64_t sc) { RefreshNotif(sc); });
    RefreshNotif(PlayerData::scWallet());
}

void UnitCard::OnDisable() {
    // Dropping the connection leaves a disabled card deaf to the wallet; OnEnable catches up with
    // a direct refresh.
    walletChange = {};
}

void UnitCard::Init(const UnitData& data) {
    unitData = &data;
    if (NameLabel) NameLabel->text = data.Name();
    RefreshLevel();
    engine::PicturePtr picture = Utils::GetIcon(data.Icon);
    if (Icon) Icon->sprite = picture;
    if (InactiveIcon) InactiveIcon->sprite = picture;
    // The lock is decided here, and the wallet refreshes leave it as it is.
    bool passed = ArenaController::Instance().IsBattlePassed(data.UnlockArenaIndex, data.UnlockBattleIndex);
    if (LockedContainer) LockedContainer->SetActive(!passed);
    RefreshNotif(PlayerData::scWallet());
}

void UnitCard::RefreshNotif(int64_t /*sc*/) {
    // OnEnable may run before Init has given the card its unit.
    if (!unitData) return;
    bool affordable = PlayerData::HasSC(unitData->GetCost(unitData->GetLevel()));
    if (NotifContainer && NotifContainer->ActiveSelf() != affordable) NotifContainer->SetActive(affordable);
    RefreshLevel();
}

void UnitCard::RefreshLevel() {
    // Levels count from zero inside and from one on screen, so level 0 reads "Lvl 1".
    if (LevelLabel) LevelLabel->text = fmt::format("Lvl {0}", unitData->GetLevel() + 1);
}

void UnitCard::OnClick() {
    if (!unitData) return;
    if (UnitInfoPanel* info = UnitInfoPanel::Instance()) info->Display(*unitData);
}

} // namespace tf
