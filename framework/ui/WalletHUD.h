#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"

#include <cstdint>

namespace tf {

// The soft-currency counter: shows the wallet, abbreviated, whenever it changes.
class WalletHUD : public SceneSingleton<WalletHUD> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> SCText;

    void Start() override;

protected:
    void AwakeSingleton() override;

private:
    void Show(int64_t amount);

    engine::ScopedConnection walletChange;
};

} // namespace tf
