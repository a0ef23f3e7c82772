/*
 * Runs the shared engine fixture on the shipped resources and lets a test choose the language.
 */
#pragma once

#include "framework/data/DataLoader.h"
#include "game/config/GameData.h"
#include "support/FreshEngineFixture.h"

#include <string>

// The shipped resources with a fresh save folder.
class ShippedDataFixture : public FreshEngineFixture {
protected:
    ShippedDataFixture() { resources = TICKFORGE_TEST_RESOURCES; }

    static void UseLanguage(const std::string& code) {
        tf::DataLoader::SetLanguageSource([code] { return code; });
        tf::DataLoader::Instance().ReloadLocalizationData();
    }
    // Changes the source only; unlike UseLanguage it does not reload the localization data.
    static void ResetLanguage() {
        tf::DataLoader::SetLanguageSource([] { return std::string("en"); });
    }
};
