#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace tf {

struct UnitData;

// One unit of the collection: its picture, name and level, a lock while it is not available yet,
// and a mark while its next level is affordable. A tap opens the unit's information panel.
class UnitCard : public engine::Component {
public:
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> InactiveIcon;
    engine::Ref<engine::GameObject> NotifContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::Button> Button;

    void Init(const UnitData& data);
    // The mark (affordability only, locked or not) and the level.
    void RefreshNotif(int64_t sc);
    void OnClick();
    const UnitData* Unit() const { return unitData; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLevel();

    const UnitData* unitData = nullptr;
    engine::ScopedConnection walletChange;
};

} // namespace tf
