#include "PanelTestScene.h"

#include "framework/save/PlayerData.h"
#include "framework/ui/PanelLayouts.h"

using namespace tf;

namespace {

class WalletHUDTest : public tf::testing::PanelTestScene {};

TEST_F(WalletHUDTest, ShowsTheWalletAndEveryChangeAbbreviated) {
    PlayerData::EarnSC(950);
    WalletHUD* hud = PanelLayouts::BuildWalletHUD(*canvas);
    engine.Step();
    EXPECT_EQ(hud->SCText->text, "950");
    PlayerData::EarnSC(1000);
    EXPECT_EQ(hud->SCText->text, "1.95K");
    PlayerData::SpendSC(1949);
    EXPECT_EQ(hud->SCText->text, "1");

    engine::Destroy(&hud->GetGameObject());
    engine.Step();
    PlayerData::EarnSC(5); // no one left to tell
    EXPECT_EQ(PlayerData::scWallet(), 6);
}

} // namespace
