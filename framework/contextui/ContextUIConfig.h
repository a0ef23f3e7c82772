#pragma once

#include "framework/core/IRequiresInitScriptable.h"
#include "framework/core/StaticScriptable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

// One kind of context widget: its id and the engine template it is built from, whose root carries a
// ContextUI (or a widget derived from it).
struct ContextUIMap {
    std::string id;
    std::string ContextUi;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ContextUIMap, id, ContextUi)

// The context widgets a scene can show, by id.
class ContextUIConfig : public StaticScriptable<ContextUIConfig>, public IRequiresInitScriptable {
public:
    std::vector<ContextUIMap> map;

    // Adds this asset's ids to the lookup of the running engine; a later id replaces an earlier one.
    void Initialize() override;
    // The entry for an id, or nullptr when the map does not list it.
    const ContextUIMap* GetContextUI(const std::string& id) const;

private:
    static std::unordered_map<std::string, ContextUIMap>& Lookup();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ContextUIConfig, map)

} // namespace tf
