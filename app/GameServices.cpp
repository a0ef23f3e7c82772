/*
 * Connects the framework's services with the game's own data and guards the data folder against a
 * second game. StartGame calls LockDataFolder first and InstallGameServices after it, so a refused
 * start installs nothing. The services receive either values read from GameConfig at that moment
 * or functions they can call later, such as PaintedIcon for icon names.
 */
#include "app/GameServices.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/ads/AdsUtils.h"
#include "framework/debug/SROptions.h"
#include "framework/localization/LocalizationService.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "framework/visuals/IconController.h"
#include "framework/visuals/Icons.h"
#include "game/art/Art.h"
#include "game/audio/GameSounds.h"
#include "game/config/GameConfig.h"
#include "game/tutorial/TutorialTemplates.h"
#include "merge/art/GridArt.h"

#include <fmt/core.h>

#include <string_view>

namespace tf::app {

namespace {

// The sheets name unit icons "icon_unit_<id>"; the painted ones are "unit_icon_<id>".
engine::PicturePtr PaintedIcon(const std::string& name) {
    // Swaps one prefix for the other, so "icon_unit_archer" becomes "unit_icon_archer".
    constexpr std::string_view unitPrefix = "icon_unit_";
    if (name.starts_with(unitPrefix)) return Art::Get("unit_icon_" + name.substr(unitPrefix.size()));
    for (const char* painted :
         {"icon_cog", "icon_soft_currency", "icon_star", "icon_arena", "portrait_engineer"})
        if (name == painted) return Art::Get(name);
    // The names the match and the result screens burst.
    if (name == "icon_gear") return Art::Get("icon_cog");
    if (name == "sc_icon") return Art::Get("icon_soft_currency");
    // Numbered or named arenas have pictures under their own names; the bare "icon_arena" is
    // handled by the list above.
    if (name.starts_with("icon_arena_")) return Art::Get(name);
    // The merge grid's items.
    return GridArt::Get(name);
}

} // namespace

void InstallGameServices(engine::Engine& engine) {
    // Passed as a function, so the languages are read from the config when the service asks,
    // whereas the advert times below are read once, here.
    LocalizationService::Install([] { return GameConfig::Get().Languages; });
    engine.templates.Register(IconController::kTemplateId, IconController::Build);
    TutorialTemplates::Register(engine.templates);
    Utils::SetIconFallback(PaintedIcon);
    ColorOverlayFlasher::SetFlashMaterial({GameConfig::Get().FlashMaterial});
    // Tells the sounds whether this run presents anything; RunGame sets that to false for a run
    // without an SDL backend.
    GameSounds::Register(engine.Presents());
    const GameConfig& config = GameConfig::Get();
    AdsUtils::SetConfig(
        {config.FreeDailyRVVideoCount, config.FirstBannerSeconds, config.TimerBannerSessionAdFree});
    SROptions::Install();
}

} // namespace tf::app

namespace tf::app {

bool LockDataFolder(const engine::Engine& engine, std::optional<engine::DataFolderLock>& lock) {
    std::string error;
    // Starts as Unusable, so the game is turned away only when Take explicitly reports another
    // reason.
    auto refusal = engine::DataFolderLock::Refusal::Unusable;
    lock = engine::DataFolderLock::Take(engine.DataPath(), kDataFolderLockName, error, &refusal);
    if (lock) return true;
    if (refusal == engine::DataFolderLock::Refusal::Unusable) {
        engine::Log::Error("The data folder cannot be used, nothing will be saved: {}", error);
        // True with an empty lock: the game may still be played, though without saves.
        return true;
    }
    engine::Log::Error("Not started: {}", error);
    fmt::print(stderr,
               "Tickforge cannot start: {}.\nNothing was saved. Close the other game first, or give this one "
               "a folder of its own with --data-dir.\n",
               error);
    return false;
}

} // namespace tf::app
