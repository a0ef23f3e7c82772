#pragma once

#include "engine/core/Component.h"

namespace tf {

// The floor under one cell. It finds its cell on the board it was placed on and takes the light or the
// dark picture, so the board reads as a checkerboard.
class BoardTile : public engine::Component {
public:
    void Awake() override;
};

} // namespace tf
