#pragma once

#include <string>

namespace tf::engine {

// The game-analytics SDK, standing in for one: its events go to the analytics log (service
// "game_analytics") once it is initialised; before, they are dropped, as the SDK drops them.
class GameAnalytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class AdAction { Show, FailedShow };
    enum class AdType { Interstitial, RewardedVideo };

    static void Initialize();
    static bool IsInitialized();
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                           const std::string& placement);
};

} // namespace tf::engine
