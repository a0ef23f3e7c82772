#include "game/match/CombatScene.h"

#include <algorithm>
#include <vector>

namespace tf {

namespace {
std::vector<CombatScene*>& Alive() {
    static std::vector<CombatScene*> alive;
    return alive;
}
} // namespace

CombatScene::CombatScene() {
    Alive().push_back(this);
}

CombatScene::~CombatScene() {
    std::erase(Alive(), this);
}

CombatScene* CombatScene::Current() {
    return Alive().empty() ? nullptr : Alive().back();
}

bool CombatScene::IsBoardCovered() {
    const CombatScene* scene = Current();
    return scene && (scene->IsPanelOpen() || scene->IsOverlayActive(true));
}

} // namespace tf
