/*
 * Turns a picture's name into a painter function and keeps the painted result in the shared
 * PictureCache under that same name. Get asks the cache first, then the table of fixed names, then
 * Parametric, which parses a level, tier, index, type or side out of the name. Names builds the
 * matching list from the other direction, so a new kind of picture has to be added both to the
 * lookup and, if it takes a parameter, to Names.
 */
#include "game/art/Art.h"

#include "engine/core/Log.h"
#include "engine/render/PictureCache.h"
#include "game/art/BoardArt.h"
#include "game/art/GearArt.h"
#include "game/art/IconArt.h"
#include "game/art/LeagueArt.h"
#include "game/art/TutorialArt.h"
#include "game/art/UnitArt.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tf {

using engine::Picture;

namespace {

// These must match the words SideOf accepts, or Names would list pictures that Get refuses.
const char* const kSides[] = {"player", "opponent"};

std::optional<int> Level(std::string_view text) {
    int level = 0;
    // from_chars stops at the first character that is no digit, so the end is checked too: "12"
    // gives 12, while "3x", "0", an empty text and a number too big for int give none.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc() || end != text.data() + text.size() || level < 1) return std::nullopt;
    return level;
}

std::optional<Team> SideOf(std::string_view text) {
    if (text == "player") return Team::Player;
    if (text == "opponent") return Team::Opponent;
    return std::nullopt;
}

const std::unordered_map<std::string, std::function<Picture()>>& Fixed() {
    // Built once, on the first call. Lambdas supply the arguments where a painter takes some; the
    // others are stored directly.
    static const std::unordered_map<std::string, std::function<Picture()>> fixed = {
        {"background", BoardArt::Background},
        {"gear_ticker", [] { return GearArt::Gear(GearKind::Ticker, 1); }},
        {"gear_plate", GearArt::Plate},
        {"tile_light", [] { return BoardArt::Tile(true); }},
        {"tile_dark", [] { return BoardArt::Tile(false); }},
        {"projectile_arrow", IconArt::Arrow},
        {"projectile_orb", IconArt::Orb},
        {"arrow_indicator", IconArt::ArrowIndicator},
        {"icon_cog", IconArt::Cog},
        {"icon_soft_currency", IconArt::SoftCurrency},
        {"icon_star", IconArt::Star},
        {"icon_arena", [] { return IconArt::Arena(); }},
        {"tutorial_finger", TutorialArt::Finger},
        {"portrait_engineer", TutorialArt::EngineerPortrait},
    };
    return fixed;
}

// The painter for a name with a parameter in it, or none.
std::function<Picture()> Parametric(std::string_view name) {
    // Gives what follows the prefix: for "gear_spawner_3" and "gear_spawner_" that is "3". It is a
    // view into name, so the painters below capture parsed values or copies instead.
    auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (!name.starts_with(prefix)) return std::nullopt;
        return name.substr(prefix.size());
    };
    if (auto rest = after("gear_spawner_"))
        if (auto level = Level(*rest)) return [l = *level] { return GearArt::Gear(GearKind::Spawner, l); };
    if (auto rest = after("gear_multiplier_"))
        if (auto level = Level(*rest)) return [l = *level] { return GearArt::Gear(GearKind::Multiplier, l); };
    // A tier above LeagueArt::Tiers gets no painter, unlike gear levels, which have no upper limit
    // here.
    if (auto rest = after("icon_league_"))
        if (auto tier = Level(*rest); tier && *tier <= LeagueArt::Tiers)
            return [t = *tier] { return LeagueArt::Badge(t); };
    if (auto rest = after("icon_arena_")) {
        // Parsed here and not with Level, because arena indices start at 0 and Level refuses 0.
        int index = 0;
        auto [end, ec] = std::from_chars(rest->data(), rest->data() + rest->size(), index);
        if (ec == std::errc() && end == rest->data() + rest->size() && index >= 0)
            return [index] { return IconArt::Arena(index); };
    }
    if (auto rest = after("unit_icon_"))
        if (auto mark = UnitArt::MarkOf(std::string(*rest)); UnitArt::IsType(mark))
            return [mark] { return UnitArt::Icon(mark); };
    if (auto rest = after("wall_")) {
        // "_broken" has 7 characters; cutting them from "player_broken" leaves "player" for
        // SideOf.
        bool broken = rest->ends_with("_broken");
        auto side = SideOf(broken ? rest->substr(0, rest->size() - 7) : *rest);
        if (side) return [s = *side, broken] { return BoardArt::Wall(s, broken); };
    }
    if (auto rest = after("unit_")) {
        // Split at the last underscore, since the side always comes last and a type may contain
        // underscores itself: "big_archer_player" splits into "big_archer" and "player".
        size_t split = rest->rfind('_');
        if (split != std::string_view::npos) {
            std::string type = UnitArt::MarkOf(std::string(rest->substr(0, split)));
            auto side = SideOf(rest->substr(split + 1));
            if (side && UnitArt::IsType(type)) return [type, s = *side] { return UnitArt::Unit(type, s); };
        }
    }
    return {};
}

} // namespace

engine::PicturePtr Art::Get(const std::string& name) {
    // A cached name skips the lookup entirely. Unknown names are never stored, so each request for
    // one logs the error again.
    if (auto cached = engine::PictureCache::Find(name)) return cached;
    std::function<Picture()> paint;
    if (auto it = Fixed().find(name); it != Fixed().end())
        paint = it->second;
    else
        paint = Parametric(name);
    if (!paint) {
        engine::Log::Error("No picture named '{}'", name);
        return nullptr;
    }
    return engine::PictureCache::GetOrCreate(name, paint);
}

std::vector<std::string> Art::Names() {
    std::vector<std::string> names;
    for (const auto& [name, paint] : Fixed())
        names.push_back(name);
    // A sample, not the limit: Get also paints gear_spawner_9, though it is not listed here.
    for (int level = 1; level <= 5; ++level) {
        names.push_back("gear_spawner_" + std::to_string(level));
        names.push_back("gear_multiplier_" + std::to_string(level));
    }
    for (int tier = 1; tier <= LeagueArt::Tiers; ++tier)
        names.push_back("icon_league_" + std::to_string(tier));
    for (const char* side : kSides) {
        names.push_back(std::string("wall_") + side);
        names.push_back(std::string("wall_") + side + "_broken");
        for (const auto& type : UnitArt::Types())
            names.push_back(std::string("unit_") + type + "_" + side);
    }
    for (const auto& type : UnitArt::Types())
        names.push_back(std::string("unit_icon_") + type);
    for (int arena = 0; arena < 8; ++arena)
        names.push_back("icon_arena_" + std::to_string(arena));
    // The table is an unordered_map, so without sorting the order of the list could differ between
    // builds.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tf
