#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace tf {

// Shows or hides an optional part of an interface; a part the layout left out, or one already gone,
// is passed over.
inline void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

} // namespace tf
