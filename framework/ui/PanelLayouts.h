#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/ConfirmationPanel.h"
#include "framework/ui/IntroSlidesPanel.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/WalletHUD.h"
#include "framework/ui/YesNoPanel.h"

#include <string>
#include <vector>

namespace tf {

// The framework's panels as a scene lays them out on its root canvas: a card over a dimmed screen
// that stops every press behind it, and the heads-up pieces. Each is built whole before it
// initialises.
class PanelLayouts {
public:
    static ConfirmationPanel* BuildConfirmationPanel(engine::Canvas& canvas);
    static YesNoPanel* BuildYesNoPanel(engine::Canvas& canvas);
    // With its open button at the top left of the screen.
    static SettingsPanel* BuildSettingsPanel(engine::Canvas& canvas);
    // At the top right of the screen; the icon is a gold disc unless one is given.
    static WalletHUD* BuildWalletHUD(engine::Canvas& canvas, engine::PicturePtr icon = nullptr);
    // On a canvas of its own in front of every other.
    static LoadingScreen* BuildLoadingScreen();
    // One slide per localisation key, each showing its picture (if any) above the typed text.
    static IntroSlidesPanel* BuildIntroSlides(engine::Canvas& canvas, const std::vector<std::string>& keys,
                                              const std::vector<engine::PicturePtr>& pictures,
                                              const std::string& nextScene);
};

} // namespace tf
