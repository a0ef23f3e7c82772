/*
 * Builds interface trees in code and hands back the component that drives each one. The card
 * panels share BuildFrame, which makes root, container and card; the builder then adds the panel
 * component to the root, lays texts and buttons on the card and stores them in the component's
 * fields. The wallet display, loading screen and intro slides build their own trees. Each public
 * builder except BuildFrame opens a world batch first and keeps it until it returns, because
 * components are added before their fields are filled and must not initialise in between.
 */
#include "framework/ui/PanelLayouts.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/ui/Pulse.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"

namespace tf {

using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

// Green marks the buttons that agree, red those that refuse or delete, and steel the neutral ones
// such as close and skip.
constexpr Color kCover = Color::Hex(0x1E2430);
constexpr Color kText = Color::Hex(0xE8ECF2);
constexpr Color kGreen = Color::Hex(0x34C759);
constexpr Color kRed = Color::Hex(0xD2464B);
constexpr Color kSteel = Color::Hex(0x5B6B86);
constexpr Color kGold = Color::Hex(0xF2C14E);

// Hangs 40 below the card's top edge and leaves 40 free on either side: 800 wide on a card of 880.
engine::Text* Title(Transform& card, Vec2 cardSize) {
    auto* title = UIBuilder::Label("Title", card, {0.5f, 1}, {cardSize.x - 80, 120}, {0, -40}, "", 64, kGold);
    title->bold = true;
    return title;
}

// The 400 taken off the height keeps the text clear of the title above and the buttons below. A
// card 640 high leaves 240 for it, from 210 to 450 above the bottom edge, between buttons that end
// at 180 and a title that starts at 480.
engine::Text* Description(Transform& card, Vec2 cardSize) {
    return UIBuilder::Label("Description", card, {0.5f, 0.5f}, {cardSize.x - 120, cardSize.y - 400}, {0, 10},
                            "", 44, kText);
}

} // namespace

// The panel component belongs on the root and the fade on the container, so the container can be
// hidden while the root and anything else on it stay active. The dimmed screen is made before the
// card and so lies behind it. The card's picture is painted for exactly look.size, so its corners
// and rim are not stretched. The caller needs its own batch, as none is opened here.
PanelLayouts::Frame PanelLayouts::BuildFrame(engine::Canvas& canvas, const char* name, const CardLook& look) {
    auto* root = UIBuilder::Stretched(name, canvas.GetTransform());
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    container->GetGameObject().AddComponent<engine::CanvasGroup>();
    UIBuilder::Image("Dim", container->GetTransform(), {0.5f, 0.5f}, {}, {}, Color::Hex(0x0B0E14, look.dim))
        ->GetRectTransform()
        .Stretch();
    auto* card = UIBuilder::Image(
        "Card", container->GetTransform(), {0.5f, 0.5f}, look.size, look.offset, Color::White(),
        UIArt::Rounded(look.size, look.radius, look.fill, PanelLayouts::kCardRim, 6));
    return {&root->GetGameObject(), &container->GetGameObject(), &card->GetTransform()};
}

// Title and description start empty and are reached through the panel's fields; only the button
// has its caption from the start.
ConfirmationPanel* PanelLayouts::BuildConfirmationPanel(engine::Canvas& canvas,
                                                        const PanelCaptions& captions) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{880, 640};
    Frame frame = BuildFrame(canvas, "ConfirmationPanel", {.size = size});
    auto* panel = frame.root->AddComponent<ConfirmationPanel>();
    panel->Container = frame.container;
    panel->Title = Title(*frame.card, size);
    panel->Description = Description(*frame.card, size);
    panel->ConfirmationButton = UIBuilder::Button("ConfirmationButton", *frame.card, {0.5f, 0}, {380, 130},
                                                  {0, 50}, captions.ok, kGreen);
    return panel;
}

// Takes no captions: its words are fixed here, so neither the title nor the text is stored in the
// panel, which gets only the container and the button. The screen behind goes darker than the
// usual 0.7.
GDPRPanel* PanelLayouts::BuildGDPRPanel(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{920, 1120};
    Frame frame = BuildFrame(canvas, "GDPRPanel", {.size = size, .dim = 0.85f});
    auto* panel = frame.root->AddComponent<GDPRPanel>();
    panel->Container = frame.container;
    Title(*frame.card, size)->text = "Your privacy";
    UIBuilder::Label("Description", *frame.card, {0.5f, 0.5f}, {size.x - 120, 640}, {0, 40},
                     "Tickforge shows adverts and counts how the game is played, to keep it free and make it "
                     "better. For this we and our advertising and analytics partners use an identifier of "
                     "this device.\n\nTap Accept to agree and start playing.",
                     42, kText);
    panel->AcceptButton =
        UIBuilder::Button("AcceptButton", *frame.card, {0.5f, 0}, {480, 140}, {0, 60}, "Accept", kGreen);
    return panel;
}

YesNoPanel* PanelLayouts::BuildYesNoPanel(engine::Canvas& canvas, const PanelCaptions& captions) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{880, 640};
    Frame frame = BuildFrame(canvas, "YesNoPanel", {.size = size});
    auto* panel = frame.root->AddComponent<YesNoPanel>();
    panel->Container = frame.container;
    panel->Title = Title(*frame.card, size);
    panel->Description = Description(*frame.card, size);
    // The two buttons are 340 wide with centres 400 apart, which leaves a gap of 60 between them.
    panel->NoButton =
        UIBuilder::Button("NoButton", *frame.card, {0.5f, 0}, {340, 130}, {-200, 50}, captions.no, kRed);
    panel->YesButton =
        UIBuilder::Button("YesButton", *frame.card, {0.5f, 0}, {340, 130}, {200, 50}, captions.yes, kGreen);
    return panel;
}

// The title is fixed at build time, so the panel keeps no reference to it. The switches are 120
// high and 140 apart, which leaves gaps of 20; the last ends 620 below the top of the 1000 high
// card, and the delete button starts at 680. A further row needs a taller card.
SettingsPanel* PanelLayouts::BuildSettingsPanel(engine::Canvas& canvas, const PanelCaptions& captions) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{880, 1000};
    Frame frame = BuildFrame(canvas, "SettingsPanel", {.size = size});
    auto* panel = frame.root->AddComponent<SettingsPanel>();
    panel->Container = frame.container;
    Title(*frame.card, size)->text = captions.settings;
    Transform& card = *frame.card;
    panel->SoundEffectsToggle =
        UIBuilder::Switch("SoundEffects", card, {0.5f, 1}, {720, 120}, {0, -220}, captions.sound);
    panel->MusicToggle = UIBuilder::Switch("Music", card, {0.5f, 1}, {720, 120}, {0, -360}, captions.music);
    panel->VibrationToggle =
        UIBuilder::Switch("Vibration", card, {0.5f, 1}, {720, 120}, {0, -500}, captions.vibration);
    panel->DeleteDataButton = UIBuilder::Button("DeleteDataButton", card, {0.5f, 0}, {760, 130}, {0, 190},
                                                captions.deleteData, kRed);
    // Room for a long caption on one line.
    if (auto* label = panel->DeleteDataButton->GetComponentInChildren<engine::Text>()) label->fontSize = 42;
    panel->SettingsCloseButton = UIBuilder::Button("SettingsCloseButton", card, {0.5f, 0}, {380, 130},
                                                   {0, 40}, captions.close, kSteel);
    // The open button stays on the screen while the panel is closed.
    panel->SettingsHUDButton = UIBuilder::Button("SettingsHUDButton", frame.root->GetTransform(), {0, 1},
                                                 {260, 100}, {30, -40}, captions.settings, kSteel);
    // Moved in front of the container in the child order, so that the dimmed screen and the card,
    // which come later, cover it while the panel is open.
    panel->SettingsHUDButton->GetTransform().SetAsFirstSibling();
    return panel;
}

// The radius of 50 is half the height of 100, which makes the ends full half circles.
WalletHUD* PanelLayouts::BuildWalletHUD(engine::Canvas& canvas, engine::PicturePtr icon) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{300, 100};
    auto* pill =
        UIBuilder::Image("WalletHUD", canvas.GetTransform(), {1, 1}, size, {-30, -40}, Color::White(),
                         UIArt::Rounded(size, 50, Color::Hex(0x141821, 0.75f), kGold, 4));
    // Neither the pill nor its icon takes part in hit tests, so they do not catch presses meant
    // for what lies beneath.
    pill->raycastTarget = false;
    auto* hud = pill->GetGameObject().AddComponent<WalletHUD>();
    hud->Icon = UIBuilder::Image("Icon", pill->GetTransform(), {0, 0.5f}, {76, 76}, {14, 0}, Color::White(),
                                 icon ? std::move(icon) : UIArt::Disc(76, kGold, Color::Hex(0x8C6F17), 6));
    hud->Icon->preserveAspect = true;
    hud->Icon->raycastTarget = false;
    // The icon ends 14 + 76 = 90 from the left, and the number's box starts at 300 - 20 - 190 =
    // 90, so they meet without overlapping. Aligned right and not wrapped, a longer number grows
    // towards the icon on one line.
    hud->SCText = UIBuilder::Label("SCText", pill->GetTransform(), {1, 0.5f}, {190, 90}, {-20, 0}, "0", 52);
    hud->SCText->bold = true;
    hud->SCText->wrap = false;
    hud->SCText->alignment = engine::TextAlignment::Right;
    return hud;
}

// Both faces, the loading text and the advert text, lie on the same opaque cover, and
// LoadingScreen::Begin shows one of them for each fade.
LoadingScreen* PanelLayouts::BuildLoadingScreen() {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* object = engine::GameObject::Create("LoadingCanvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;
    auto* container = UIBuilder::Stretched("Container", object->GetTransform());
    UIBuilder::Image("Cover", container->GetTransform(), {0.5f, 0.5f}, {}, {}, kCover)
        ->GetRectTransform()
        .Stretch();
    auto* normal = UIBuilder::Stretched("NormalContainer", container->GetTransform());
    UIBuilder::Label("Text", normal->GetTransform(), {0.5f, 0.5f}, {800, 140}, {}, "Loading...", 64, kText);
    auto* ad = UIBuilder::Stretched("AdContainer", container->GetTransform());
    UIBuilder::Label("Text", ad->GetTransform(), {0.5f, 0.5f}, {800, 140}, {}, "Advert", 64, kText);
    // The component sits on the canvas object, not on the container, because it switches the
    // container off while idle and its Update has to run again later. Its AwakeSingleton needs
    // Container set, which happens only on the next line, so the batch must still be open here.
    auto* screen = object->AddComponent<LoadingScreen>();
    screen->Container = &container->GetGameObject();
    screen->NormalContainer = &normal->GetGameObject();
    screen->AdContainer = &ad->GetGameObject();
    return screen;
}

// The keys decide how many slides there are. All the cards are stacked at the same place, 240
// above the centre, and share one text below them; the panel is added last and receives the
// finished list in key order.
IntroSlidesPanel* PanelLayouts::BuildIntroSlides(engine::Canvas& canvas, const std::vector<std::string>& keys,
                                                 const std::vector<engine::PicturePtr>& pictures,
                                                 const std::string& nextScene) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* root = UIBuilder::Stretched("IntroSlides", canvas.GetTransform());
    UIBuilder::Image("Background", root->GetTransform(), {0.5f, 0.5f}, {}, {}, kCover)
        ->GetRectTransform()
        .Stretch();
    std::vector<Slide> slides;
    for (size_t i = 0; i < keys.size(); ++i) {
        Vec2 size{900, 1100};
        auto* card =
            UIBuilder::Image("Slide", root->GetTransform(), {0.5f, 0.5f}, size, {0, 240}, Color::White(),
                             UIArt::Rounded(size, 48, PanelLayouts::kCardFill, PanelLayouts::kCardRim, 6));
        // pictures may be shorter than keys or hold null entries; such a slide keeps its bare
        // card. Otherwise the picture gets 820 x 1020, a margin of 40 on each side, and keeps its
        // proportions within it.
        if (i < pictures.size() && pictures[i]) {
            auto* picture = UIBuilder::Image("Picture", card->GetTransform(), {0.5f, 0.5f},
                                             size - Vec2{80, 80}, {}, Color::White(), pictures[i]);
            picture->preserveAspect = true;
        }
        slides.push_back({keys[i], &card->GetGameObject()});
    }
    auto* description =
        UIBuilder::Label("Description", root->GetTransform(), {0.5f, 0}, {940, 420}, {0, 140}, "", 50, kText);
    // The hint reaches from 60 to 140 above the bottom edge, exactly where the description begins,
    // so the two do not overlap. Its text is left empty for the LocalizedLabel added below.
    auto* hint =
        UIBuilder::Label("ContinueHint", root->GetTransform(), {0.5f, 0}, {900, 80}, {0, 60}, "", 40, kGold);
    hint->GetGameObject().AddComponent<LocalizedLabel>("UI.TapToContinue");
    hint->GetGameObject().AddComponent<Pulse>();
    auto* skip =
        UIBuilder::Button("SkipButton", root->GetTransform(), {1, 1}, {220, 100}, {-30, -40}, "", kSteel);
    if (auto* caption = skip->GetComponentInChildren<engine::Text>())
        caption->GetGameObject().AddComponent<LocalizedLabel>("UI.Skip");
    auto* panel = root->GetGameObject().AddComponent<IntroSlidesPanel>();
    panel->Slides = std::move(slides);
    panel->Description = description;
    panel->ContinueHint = &hint->GetGameObject();
    panel->SkipButton = skip;
    panel->NextSceneLoad = nextScene;
    panel->DialogTypeSFX = "dialog_type";
    panel->NextSlideSFX = "dialog_page";
    panel->DialogSkipSFX = "dialog_skip";
    return panel;
}

} // namespace tf
