/*
 * Initialises, in map order, the registry's assets that implement IRequiresInitScriptable; null
 * entries are passed over.
 */
#include "framework/core/ScriptableInstance.h"

#include "framework/core/IRequiresInitScriptable.h"

namespace tf {

void ScriptableInstance::AwakeSingleton() {
    for (auto& asset : scriptableMap)
        if (auto* needsInit = dynamic_cast<IRequiresInitScriptable*>(asset.get())) needsInit->Initialize();
}

} // namespace tf
