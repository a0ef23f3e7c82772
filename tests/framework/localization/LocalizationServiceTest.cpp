/*
 * Checks how the game's language is chosen and that texts follow it. A saved choice wins if it is
 * still offered, then the first offered language that matches the device, then the first in the
 * list; an empty list gives a default code. Only an explicit change is saved, while the fallback
 * follows the device. The service, the device override and the data loader's language source are
 * reached through static calls and outlive a test, so the fixture puts them back afterwards.
 */
#include "framework/localization/LocalizationService.h"
#include "framework/data/DataFolderFixture.h"
#include "framework/data/DataLoader.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/save/Database.h"

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using tf::Database;
using tf::DataLoader;
using tf::DeviceLanguage;
using tf::LanguageDefinition;
using tf::LocalizationService;

namespace {

class LocalizationServiceTest : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        // The source reads the member each time it is called, so a test can change the offered
        // languages without installing it again.
        LocalizationService::Install([this] { return languages; });
        WriteList("LOCALIZATION_KEY", {"play"});
        WriteList("LOCALIZATION_EN", {"Play"});
        WriteList("LOCALIZATION_FR", {"Jouer"});
    }
    void TearDown() override {
        DeviceLanguage::Override("");
        // The installed source holds a pointer to this fixture, so it has to go before the fixture
        // does.
        LocalizationService::Install(nullptr);
        DataLoader::SetLanguageSource([] { return std::string("en"); });
        DataFolderFixture::TearDown();
    }
    // A new run of the game on the same folders.
    void Restart() {
        // Copied first, because the engine it is read from is destroyed on the next line. The
        // singletons are reset while this fixture has no engine, so the new one does not meet the
        // old run's instances.
        tf::engine::EngineConfig config = engine->Config();
        engine.reset();
        tf::Singletons::ResetAllForTests();
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }

    // Order matters: English comes first as the last resort, and pt-br stands before pt, so a
    // device set to Portuguese gets pt-br. The second field is matched with the device's language,
    // the third is the code that is saved and returned.
    std::vector<LanguageDefinition> languages = {{"English", "English", "en"},
                                                 {"Français", "French", "fr"},
                                                 {"Português (Brasil)", "Portuguese", "pt-br"},
                                                 {"Português", "Portuguese", "pt"}};
};

TEST_F(LocalizationServiceTest, SavedChoiceThenDeviceLanguageThenFirstEntry) {
    struct Case {
        std::optional<std::string> saved;
        std::string device;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "French", "fr"},
        {std::nullopt, "German", "en"},        // the device speaks nothing offered
        {std::nullopt, "Portuguese", "pt-br"}, // the first entry made for the device language
        {"", "French", "fr"},                  // an empty choice counts as none
        {"fr", "English", "fr"},
        {"pt", "French", "pt"},
        {"de", "French", "fr"}, // no longer offered: as if nothing were saved
        {"de", "Unknown", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.saved ? *c.saved : "<none>") + " / " + c.device);
        Restart();
        if (c.saved) Database::Instance().SetData(LocalizationService::LanguageKey, *c.saved, true);
        DeviceLanguage::Override(c.device);
        EXPECT_EQ(LocalizationService::CurrentLanguage(), c.expected);
        // The fallback is worked out, never written.
        EXPECT_EQ(Database::Instance().GetData(LocalizationService::LanguageKey, "<unset>"),
                  c.saved.value_or("<unset>"));
    }
}

TEST_F(LocalizationServiceTest, FallbackFollowsTheDeviceUntilALanguageIsChosen) {
    DeviceLanguage::Override("French");
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "fr");
    DeviceLanguage::Override("English");
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "en");
    LocalizationService::SetCurrentLanguage("fr");
    // The device still says English here, so fr can only come from the choice.
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "fr");
}

TEST_F(LocalizationServiceTest, ChosenLanguageReloadsTheTextsAndSurvivesARestart) {
    DeviceLanguage::Override("English");
    EXPECT_EQ(DataLoader::Instance().GetLocalized("play"), "Play");
    int changes = 0;
    tf::engine::ScopedConnection listening = LocalizationService::onLanguageChange().Add([&] {
        ++changes;
        // Listeners already read the new texts.
        EXPECT_EQ(DataLoader::Instance().GetLocalized("play"), "Jouer");
    });

    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(changes, 1);
    // Forced to disk, since Restart drops the engine and the singletons and the choice must be
    // read back from the file.
    ASSERT_TRUE(Database::Instance().ForceWriteSave());

    Restart();
    EXPECT_EQ(LocalizationService::CurrentLanguage(), "fr");
    EXPECT_EQ(DataLoader::Instance().GetLocalized("play"), "Jouer");
}

TEST_F(LocalizationServiceTest, NothingConfiguredSpeaksTheDefault) {
    // With nothing on offer even a saved fr cannot be matched, so the default code is the answer.
    languages.clear();
    Database::Instance().SetData(LocalizationService::LanguageKey, "fr", true);
    EXPECT_EQ(LocalizationService::CurrentLanguage(), LocalizationService::DefaultLanguage);
}

TEST(DeviceLanguageTest, PreferredLocaleNamesTheLanguage) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // Chinese is the one language here split by country: TW gives the traditional script, CN or no
    // country the simplified.
    const Case cases[] = {
        {"fr_FR", "French"},
        {"en_US,fr_FR", "English"}, // the first preference wins
        {"pt_BR", "Portuguese"},
        {"nb_NO", "Norwegian"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_CN", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"xx_YY", DeviceLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The hint replaces the system's own locale list for SDL, so the result does not depend on
        // the machine.
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locale);
        EXPECT_EQ(DeviceLanguage::Get(), c.expected);
    }
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_DE");
    DeviceLanguage::Override("Italian");
    EXPECT_EQ(DeviceLanguage::Get(), "Italian");
    DeviceLanguage::Override("");
    EXPECT_EQ(DeviceLanguage::Get(), "German"); // the device again
    // A hint lasts beyond the test that sets it, so it is reset for those that follow.
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

} // namespace
