#include "engine/render/PictureCache.h"

#include "engine/core/Context.h"

namespace tf::engine {

namespace {

bool Paints() {
    return !Context::HasCurrent() || Context::Current().Presents();
}

} // namespace

std::unordered_map<std::string, PictureCache::Entry>& PictureCache::Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}

PicturePtr PictureCache::Find(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end() || (!it->second.painted && Paints())) return nullptr;
    return it->second.picture;
}

PicturePtr PictureCache::GetOrCreate(const std::string& name, const Factory& paint) {
    if (auto found = Find(name)) return found;
    auto made = std::make_shared<const Picture>(paint());
    Entries().insert_or_assign(name, Entry{made, Paints()});
    return made;
}

} // namespace tf::engine
