#pragma once

#include "engine/render/Picture.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tf::engine {

// Pictures by name, each made once on first request and shared afterwards, across scenes and
// engines. A picture is sized at once and painted when its pixels are first used (drawn or read), so
// a factory must paint the same picture whenever it runs. One made while nothing was shown is made
// again, to be painted, once a presenting engine asks for it.
class PictureCache {
public:
    using Factory = std::function<Picture()>;

    static PicturePtr Find(const std::string& name);
    static PicturePtr GetOrCreate(const std::string& name, const Factory& paint);

private:
    static PicturePtr Find(const std::string& name, bool paints);

    struct Entry {
        PicturePtr picture;
        bool painted = true;
    };
    static std::unordered_map<std::string, Entry>& Entries();
};

} // namespace tf::engine
