/*
 * Keeps one id lookup per engine context, shared by the config assets, so Initialize must have run
 * before GetContextUI can find an asset's entries.
 */
#include "framework/contextui/ContextUIConfig.h"

#include "engine/core/Context.h"

namespace tf {

namespace {
struct ContextUILookup {
    std::unordered_map<std::string, ContextUIMap> byId;
};
} // namespace

std::unordered_map<std::string, ContextUIMap>& ContextUIConfig::Lookup() {
    return engine::Context::Current().Owned<ContextUILookup>().byId;
}

void ContextUIConfig::Initialize() {
    // Entries are copied, so later edits to map need another Initialize.
    for (const auto& entry : map)
        Lookup()[entry.id] = entry;
}

const ContextUIMap* ContextUIConfig::GetContextUI(const std::string& id) const {
    auto it = Lookup().find(id);
    return it == Lookup().end() ? nullptr : &it->second;
}

} // namespace tf
