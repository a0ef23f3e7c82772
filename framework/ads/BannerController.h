#pragma once

#include "engine/time/Routine.h"
#include "framework/core/SceneSingleton.h"

namespace tf {

// Decides every frame whether the banner advert may show: never for an owner of a no-ads purchase
// (whose banner is destroyed), not before FirstBannerSeconds of counted play over all runs nor in the
// first TimerBannerSessionAdFree seconds of each run, and not while an open panel asks to hide it or
// the device is offline. Time counts while a controller runs and its banner is not destroyed.
class BannerController : public SceneSingleton<BannerController> {
public:
    static constexpr const char* BannerFirstTimeKey = "banner_first_time";

    bool BannerHide = true;

    // The banner has loaded once in this run.
    static bool BannerLoaded();

    void Start() override;
    void Update() override;

private:
    engine::Routine Begin();
    bool Decide() const;
    void Apply();
    void Check();

    bool bannerDestroyed = false;
    bool executeBannerCheck = false;
    engine::ScopedConnection loaded;
};

} // namespace tf
