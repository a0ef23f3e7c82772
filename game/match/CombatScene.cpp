#include "game/match/CombatScene.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <vector>

namespace tf {

namespace {
struct Alive {
    std::vector<CombatScene*> scenes;
};
} // namespace

CombatScene::CombatScene() {
    engine::Context::Current().Owned<Alive>().scenes.push_back(this);
}

CombatScene::~CombatScene() {
    // The engine's last objects go after it has stopped being current; by then nobody asks.
    if (!engine::Context::HasCurrent()) return;
    if (auto* alive = engine::Context::Current().Find<Alive>()) std::erase(alive->scenes, this);
}

CombatScene* CombatScene::Current() {
    if (!engine::Context::HasCurrent()) return nullptr;
    auto* alive = engine::Context::Current().Find<Alive>();
    return alive && !alive->scenes.empty() ? alive->scenes.back() : nullptr;
}

bool CombatScene::IsBoardCovered() {
    const CombatScene* scene = Current();
    return scene && (scene->IsPanelOpen() || scene->IsOverlayActive(true));
}

} // namespace tf
