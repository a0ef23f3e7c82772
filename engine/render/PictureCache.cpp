#include "engine/render/PictureCache.h"

namespace tf::engine {

std::unordered_map<std::string, PicturePtr>& PictureCache::Entries() {
    static std::unordered_map<std::string, PicturePtr> entries;
    return entries;
}

PicturePtr PictureCache::Find(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : it->second;
}

PicturePtr PictureCache::GetOrCreate(const std::string& name, const Factory& paint) {
    if (auto found = Find(name)) return found;
    auto made = std::make_shared<const Picture>(paint());
    Entries().emplace(name, made);
    return made;
}

} // namespace tf::engine
