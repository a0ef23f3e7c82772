#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/ConfirmationPanel.h"
#include "framework/ui/GDPRPanel.h"
#include "framework/ui/IntroSlidesPanel.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/WalletHUD.h"
#include "framework/ui/YesNoPanel.h"

#include <string>
#include <vector>

namespace tf {

// The fixed words on the panels, in the player's language where the scene has it.
struct PanelCaptions {
    std::string ok = "OK";
    std::string yes = "Yes";
    std::string no = "No";
    std::string settings = "Settings";
    std::string sound = "Sound";
    std::string music = "Music";
    std::string vibration = "Vibration";
    std::string deleteData = "Delete Data";
    std::string close = "Close";
};

// The framework's panels as a scene lays them out on its root canvas: a card over a dimmed screen
// that stops every press behind it, and the heads-up pieces. Each is built whole before it
// initialises.
class PanelLayouts {
public:
    static constexpr engine::Color kCardFill = engine::Color::Hex(0x2A3242);
    static constexpr engine::Color kCardRim = engine::Color::Hex(0x4B5873);
    // Strips, rows and tracks laid on a card.
    static constexpr engine::Color kEntryFill = engine::Color::Hex(0x1E2430);

    // How a panel's card looks and where it sits, and how dark the screen behind it goes.
    struct CardLook {
        engine::Vec2 size;
        engine::Vec2 offset{};
        float radius = 48;
        engine::Color fill = kCardFill;
        float dim = 0.7f;
    };
    // A panel's parts: its root over the whole canvas, the container that fades (with the dimmed
    // screen that stops every press behind it) and the card on it.
    struct Frame {
        engine::GameObject* root;
        engine::GameObject* container;
        engine::Transform* card;
    };
    static Frame BuildFrame(engine::Canvas& canvas, const char* name, const CardLook& look);

    static ConfirmationPanel* BuildConfirmationPanel(engine::Canvas& canvas,
                                                     const PanelCaptions& captions = {});
    // The privacy question of the first start, over the whole screen.
    static GDPRPanel* BuildGDPRPanel(engine::Canvas& canvas);
    static YesNoPanel* BuildYesNoPanel(engine::Canvas& canvas, const PanelCaptions& captions = {});
    // With its open button at the top left of the screen.
    static SettingsPanel* BuildSettingsPanel(engine::Canvas& canvas, const PanelCaptions& captions = {});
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
