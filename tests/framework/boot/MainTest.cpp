#include "framework/boot/Main.h"

#include "engine/core/GameObject.h"
#include "framework/save/GamePlaytimeController.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveFixture.h"
#include "framework/save/SaveNotices.h"
#include "framework/ui/ConfirmationPanel.h"
#include "framework/ui/LoadingScreen.h"
#include "support/FileSizeLimit.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tf {
namespace {

// A game scene with its main component and a loading screen, and a bare scene to leave it for.
class MainTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine->scenes.Register("Menu_Scene", [] {
            auto* cover = engine::GameObject::Create("LoadingScreen");
            cover->AddComponent<LoadingScreen>()->Container = engine::GameObject::Create("Container");
            engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = "Menu_Scene";
        });
        engine->scenes.Register("Bare", [] {});
        Open("Menu_Scene");
    }
    void Open(const char* scene) {
        engine->scenes.LoadScene(scene);
        engine->Step(2);
    }
    // What the save file holds under the key, null when nothing.
    nlohmann::json Saved(const char* key) {
        auto saved = nlohmann::json::parse(SavedJson(), nullptr, false);
        return saved.is_object() && saved.contains(key) ? saved[key]["value"] : nlohmann::json();
    }
    // Whether the save file holds the wallet as it is now.
    bool FileHoldsWallet() { return Saved(PlayerData::SC_WALLET_KEY) == PlayerData::scWallet(); }
};

TEST_F(MainTest, RecordsTheSceneAsLastPlayedAndWritesTheSave) {
    EXPECT_EQ(PlayerData::sceneLevelId(), "Menu_Scene");
    EXPECT_EQ(Saved(PlayerData::LAST_PLAYED_SCENE), "Menu_Scene") << SavedJson();
}

TEST_F(MainTest, WritesTheSaveOnPauseResumeAndQuit) {
    struct Case {
        const char* what;
        std::function<void(engine::Engine&)> raise;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& e) { e.SetPaused(true); }},
        {"resume", [](engine::Engine& e) { e.SetPaused(false); }},
        {"quit", [](engine::Engine& e) { e.RequestQuit(); }},
    };
    for (const Case& c : cases) {
        PlayerData::EarnSC(10);
        ASSERT_FALSE(FileHoldsWallet()) << "earning alone writes nothing";
        c.raise(*engine);
        EXPECT_TRUE(FileHoldsWallet()) << c.what;
    }
}

TEST_F(MainTest, StopsListeningWhenItsSceneGoes) {
    Open("Bare");
    PlayerData::EarnSC(10);
    engine->SetPaused(true);
    EXPECT_FALSE(FileHoldsWallet());
}

TEST_F(MainTest, AdvancesTheAdvertPacingAndPlayTimeEveryFrame) {
    float pacing = PlayerData::adFreeGameplayTime();
    float playTime = GamePlaytimeController::Instance().PlayTime;
    engine->Step(60);
    EXPECT_NEAR(PlayerData::adFreeGameplayTime() - pacing, 1.0f, 0.02f);
    EXPECT_NEAR(GamePlaytimeController::Instance().PlayTime - playTime, 1.0f, 0.02f);

    // Game time stopped: the pacing holds, the play time does not.
    engine::Time::SetTimeScale(0);
    engine->Step(60);
    EXPECT_NEAR(PlayerData::adFreeGameplayTime() - pacing, 1.0f, 0.02f);
    EXPECT_NEAR(GamePlaytimeController::Instance().PlayTime - playTime, 2.0f, 0.03f);
}

TEST_F(MainTest, UncoversTheScreenAsTheSceneStarts) {
    LoadingScreen* cover = LoadingScreen::Instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsFading());
    EXPECT_TRUE(cover->Container->ActiveSelf());
    engine->Step(static_cast<int>(Main::FadeOutTime * 60) + 3);
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FALSE(cover->Container->ActiveSelf());
}

// The scene's own save, at its start, meets a full disk: the player reads why in the panel, once
// in the run however often it fails; notices wait their turn, and one the player had no time to
// read before the scene went is shown again.
TEST_F(MainTest, SaveNoticesAreShownOneAtATimeInTheScenesPanel) {
    SaveNotices::Post({"Your save could not be read", "It was kept as savefile.sav.unreadable-1."});
    {
        FileSizeLimit fullDisk(0);
        Open("Bare");
        Open("Menu_Scene");
        ConfirmationPanel* panel = ConfirmationPanel::Instance();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
        EXPECT_EQ(panel->Title->text, "Your save could not be read");
        panel->ConfirmationButton->onClick.Raise();
        engine->Step(1);
        ASSERT_TRUE(panel->IsOpen()) << "the next notice follows";
        EXPECT_EQ(panel->Title->text, Database::WriteFailedTitle);
        EXPECT_EQ(panel->Description->text.rfind("Progress could not be saved: ", 0), 0u)
            << panel->Description->text;
        EXPECT_NE(panel->Description->text.find("File too large"), std::string::npos);
        panel->ConfirmationButton->onClick.Raise();
        engine->Step(1);
        EXPECT_FALSE(panel->IsOpen());
        Open("Bare");
        Open("Menu_Scene");
    }
    ConfirmationPanel* panel = ConfirmationPanel::Instance();
    EXPECT_TRUE(panel == nullptr || !panel->IsOpen()) << "a failing save is told once per run";
    PlayerData::EarnSC(3);
    Open("Bare");
    Open("Menu_Scene");
    EXPECT_TRUE(FileHoldsWallet()) << "the next save point wrote it";
}

} // namespace
} // namespace tf
