/*
 * Gives a floor tile the dark picture when its cell's x and y add up to an even number and the
 * light one otherwise, leaving it unchanged without a sprite or board.
 */
#include "game/gears/BoardTile.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/gears/UserBoardController.h"

namespace tf {

void BoardTile::Awake() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    auto* board = GetComponentInParent<UserBoardController>();
    if (!sprite || !board) return;
    bool inside = false;
    Cell cell = board->GetGridPosition(GetTransform().Position(), inside);
    sprite->sprite = Art::Get((cell.x + cell.y) % 2 == 0 ? "tile_dark" : "tile_light");
}

} // namespace tf
