/*
 * Checks that a label shows its key's text, changes it when the language changes, and leaves its
 * text alone when the key has no entry. A label writes into the Text on its own object and stops
 * listening to the language event once it is destroyed. A key can be given at creation or later
 * through Localize, which also fills numbered placeholders.
 */
#include "framework/localization/LocalizedLabel.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/data/DataFolderFixture.h"
#include "framework/data/DataLoader.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <string>

using tf::LocalizationService;
using tf::LocalizedLabel;
using tf::engine::GameObject;
using tf::engine::Log;
using tf::engine::Text;

namespace {

class LocalizedLabelTest : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        LocalizationService::Install([] {
            return std::vector<tf::LanguageDefinition>{{"English", "English", "en"},
                                                       {"Français", "French", "fr"}};
        });
        tf::DeviceLanguage::Override("English");
        // The three lists run in parallel: the position of a key picks its text, so score stands
        // second in each.
        WriteList("LOCALIZATION_KEY", {"play", "score"});
        WriteList("LOCALIZATION_EN", {"Play", "Score {0} of {1}"});
        WriteList("LOCALIZATION_FR", {"Jouer", "Score {0} sur {1}"});
    }
    void TearDown() override {
        tf::DeviceLanguage::Override("");
        // The service and the loader keep their sources in static state, which would otherwise
        // reach into the next test.
        LocalizationService::Install(nullptr);
        tf::DataLoader::SetLanguageSource([] { return std::string("en"); });
        DataFolderFixture::TearDown();
    }
    // A label as a template builds it: the designed text first, then the key.
    Text* MakeLabel(const std::string& key, const std::string& designed = "designed") {
        // The batch lives until the return, so the object and both components are made within it.
        // Both go on one object because the label needs a Text beside it.
        tf::engine::World::Batch batch(engine->world);
        auto* object = GameObject::Create("label");
        auto* text = object->AddComponent<Text>();
        text->text = designed;
        object->AddComponent<LocalizedLabel>(key);
        return text;
    }
};

TEST_F(LocalizedLabelTest, ShowsTheKeysTextAndFollowsALanguageChange) {
    Text* text = MakeLabel("play");
    EXPECT_EQ(text->text, "Play");
    // No step follows the change: the label must have updated by the time the call returns.
    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(text->text, "Jouer");
    LocalizationService::SetCurrentLanguage("en");
    EXPECT_EQ(text->text, "Play");
}

TEST_F(LocalizedLabelTest, MissingKeyKeepsTheDesignedText) {
    Text* text = MakeLabel("no_such_key");
    EXPECT_EQ(text->text, "designed");
    EXPECT_TRUE(Log::WasLogged("Localization: Could not find key no_such_key"));
    // The label must keep the designed text through a language change too, not only when it is
    // created.
    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(text->text, "designed");
}

TEST_F(LocalizedLabelTest, EmptyKeyIsNeverTouchedAndNeverListens) {
    // Counted before the label exists, since other handlers may already be there; only the
    // difference matters.
    size_t listeners = LocalizationService::onLanguageChange().HandlerCount();
    Text* text = MakeLabel("");
    EXPECT_EQ(LocalizationService::onLanguageChange().HandlerCount(), listeners);
    LocalizationService::SetCurrentLanguage("fr");
    EXPECT_EQ(text->text, "designed");
}

TEST_F(LocalizedLabelTest, DestroyedLabelStopsListening) {
    size_t listeners = LocalizationService::onLanguageChange().HandlerCount();
    Text* text = MakeLabel("play");
    EXPECT_EQ(LocalizationService::onLanguageChange().HandlerCount(), listeners + 1);
    tf::engine::Destroy(&text->GetGameObject());
    // The count is checked after this step, by which time the destroyed label must have let go of
    // the event.
    engine->Step();
    EXPECT_EQ(LocalizationService::onLanguageChange().HandlerCount(), listeners);
    LocalizationService::SetCurrentLanguage("fr"); // reaches no dead label
}

TEST_F(LocalizedLabelTest, LocalizeFillsPlaceholdersAndKeepsTextOnAMiss) {
    Text* text = MakeLabel("");
    auto* label = text->GetComponent<LocalizedLabel>();
    label->Localize("score", {"3", "5"});
    EXPECT_EQ(text->text, "Score 3 of 5");
    // A miss leaves the last good text whole, even though arguments were passed for it.
    label->Localize("no_such_key", {"1", "2"});
    EXPECT_EQ(text->text, "Score 3 of 5");
    label->Localize("play");
    EXPECT_EQ(text->text, "Play");
}

TEST_F(LocalizedLabelTest, LabelWithoutTextSaysSo) {
    auto* object = GameObject::Create("bare");
    // Without a Text to write into, Localize must log an error that names the object and return
    // normally.
    object->AddComponent<LocalizedLabel>()->Localize("play");
    EXPECT_TRUE(Log::WasLogged("LocalizedLabel: 'bare' has no text label", spdlog::level::err));
}

} // namespace
