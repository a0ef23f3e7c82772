#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>

namespace tf::GridEffects {

// An object of the template map's id, unrotated at the position; nullptr (logged) without one.
engine::GameObject* Instantiate(const std::string& prefabId, engine::Vec3 position,
                                engine::Transform* parent = nullptr);
// An effect of the effect map; nullptr (logged) without one.
engine::GameObject* SpawnVFX(const std::string& id, engine::Vec3 position);
// A 2D sound, when the scene plays sounds.
void PlaySound(const std::string& id);

} // namespace tf::GridEffects
