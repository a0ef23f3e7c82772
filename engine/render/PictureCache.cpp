#include "engine/render/PictureCache.h"

#include "engine/render/Painter.h"

namespace tf::engine {

std::unordered_map<std::string, PictureCache::Entry>& PictureCache::Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}

PicturePtr PictureCache::Find(const std::string& name) {
    return Find(name, Painter::PaintsNow());
}

PicturePtr PictureCache::Find(const std::string& name, bool paints) {
    auto it = Entries().find(name);
    if (it == Entries().end() || (!it->second.painted && paints)) return nullptr;
    return it->second.picture;
}

PicturePtr PictureCache::GetOrCreate(const std::string& name, const Factory& paint) {
    bool paints = Painter::PaintsNow();
    if (auto found = Find(name, paints)) return found;
    auto made = std::make_shared<const Picture>(paint());
    Entries().insert_or_assign(name, Entry{made, paints});
    return made;
}

} // namespace tf::engine
