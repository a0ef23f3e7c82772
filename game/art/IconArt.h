#pragma once

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace tf {

// Icons (cog, soft currency, star, arena), projectiles and the arrow indicator. Projectiles and the
// arrow point up, so a rotation to the flight direction minus 90 degrees aims them.
class IconArt {
public:
    static engine::Picture Cog();
    static engine::Picture SoftCurrency();
    static engine::Picture Star();
    static engine::Picture Arena();
    // The crest of one arena: its own metal and a stud per arena up to the eighth, then round again.
    static engine::Picture Arena(int index);
    static engine::Picture Arrow();
    static engine::Picture Orb();
    static engine::Picture ArrowIndicator();

private:
    static engine::Picture Arena(engine::Color metal, int studs);
};

} // namespace tf
