#include "framework/contextui/ContextUIConfig.h"

namespace tf {

std::unordered_map<std::string, ContextUIMap>& ContextUIConfig::Lookup() {
    static std::unordered_map<std::string, ContextUIMap> lookup;
    return lookup;
}

void ContextUIConfig::Initialize() {
    for (const auto& entry : map)
        Lookup()[entry.id] = entry;
}

const ContextUIMap* ContextUIConfig::GetContextUI(const std::string& id) const {
    auto it = Lookup().find(id);
    return it == Lookup().end() ? nullptr : &it->second;
}

} // namespace tf
