#include "framework/boot/BootLoader.h"

#include "engine/core/GameObject.h"
#include "framework/boot/Main.h"
#include "framework/boot/UpdateMigrationUtility.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveFixture.h"

#include <string>

namespace tf {
namespace {

// The build order of a small game: the boot scene first, then the menu, the intro and a match. The
// menu and the match carry the main component, as game scenes do.
class BootLoaderTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        RegisterScenes();
    }
    void RegisterScenes() {
        auto& scenes = engine->scenes;
        scenes.Register("Boot", [] { engine::GameObject::Create("BootLoader")->AddComponent<BootLoader>(); });
        scenes.Register("Menu_Scene", [] { GameScene("Menu_Scene"); });
        scenes.Register(BootLoader::IntroScene, [] {});
        scenes.Register("Combat", [] { GameScene("Combat"); });
    }
    static void GameScene(const char* levelId) {
        engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = levelId;
    }
    // Starts the game as a new run would and lets the boot scene decide.
    std::string Boot() {
        engine->scenes.LoadScene("Boot");
        engine->Step(6);
        return engine->scenes.ActiveSceneName();
    }
    void RestartGame() {
        Restart();
        RegisterScenes();
    }

    bool IntroStoryLoaded() { return Db().GetData(BootLoader::IntroStoryLoadedKey, false); }
};

TEST_F(BootLoaderTest, FirstStartOpensTheIntroThenTheLastPlayedSceneIsReopened) {
    EXPECT_EQ(Boot(), BootLoader::IntroScene);
    EXPECT_TRUE(IntroStoryLoaded());
    EXPECT_EQ(engine::Time::TargetFrameRate(), BootLoader::TargetFrameRate);

    // The player goes on to a match, whose main component writes the save.
    engine->scenes.LoadScene("Combat");
    engine->Step();
    RestartGame();
    EXPECT_EQ(Boot(), "Combat");
    RestartGame();
    EXPECT_EQ(Boot(), "Combat") << "the intro plays once only";
}

TEST_F(BootLoaderTest, AfterTheIntroWithoutALastPlayedSceneTheNextSceneOpens) {
    struct Case {
        const char* lastPlayed;
        const char* expect;
    };
    for (Case c : {Case{"", "Menu_Scene"}, Case{"Combat", "Combat"}, Case{"Menu_Scene", "Menu_Scene"},
                   Case{"Renamed_Scene", "Menu_Scene"}}) {
        RestartGame();
        Db().SetData(BootLoader::IntroStoryLoadedKey, true, true);
        Db().SetData(PlayerData::LAST_PLAYED_SCENE, std::string(c.lastPlayed), true);
        EXPECT_EQ(Boot(), c.expect) << "last played '" << c.lastPlayed << "'";
    }
    EXPECT_TRUE(engine::Log::WasLogged("'Renamed_Scene' is gone"));
}

TEST_F(BootLoaderTest, TheIntroFlagIsSavedWithTheNextWrite) {
    Boot();
    ASSERT_TRUE(Db().ForceWriteSave());
    RestartGame();
    EXPECT_TRUE(IntroStoryLoaded());
    EXPECT_EQ(Boot(), "Menu_Scene");
}

TEST_F(BootLoaderTest, MigratesBeforeTheNextSceneOpens) {
    Db().SetData(UpdateMigrationUtility::LastLoadedGameVersionKey, std::string("0.0.0"), true);
    std::string versionAtLoad;
    engine->scenes.onSceneLoaded.Add(
        [&](int) { versionAtLoad = UpdateMigrationUtility::GetOldVersion().ToString(); });
    Boot();
    EXPECT_EQ(versionAtLoad, TICKFORGE_VERSION);
}

} // namespace
} // namespace tf
