/*
 * Shares pictures by name in one process-wide map, storing each sized but not yet painted.
 */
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
    // An unpainted entry counts as missing when painting is wanted; a painted one serves both
    // cases.
    if (it == Entries().end() || (!it->second.painted && paints)) return nullptr;
    return it->second.picture;
}

PicturePtr PictureCache::GetOrCreate(const std::string& name, const Factory& paint) {
    bool paints = Painter::PaintsNow();
    if (auto found = Find(name, paints)) return found;
    // Sized now, painted on first use: a scene builds many panels it shows only later, if ever.
    Picture sized = Painter::Make(paint, false);
    // The factory is captured by copy because it runs after this call returns.
    if (paints) sized.PaintOnFirstUse([paint] { return Painter::Make(paint, true); });
    auto made = std::make_shared<const Picture>(std::move(sized));
    // Replaces an unpainted entry; earlier holders keep their old picture alive.
    Entries().insert_or_assign(name, Entry{made, paints});
    return made;
}

} // namespace tf::engine
