#pragma once

#include "engine/render/Picture.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tf::engine {

// Pictures by name, each drawn once on first request and shared afterwards.
class PictureCache {
public:
    using Factory = std::function<Picture()>;

    static PicturePtr Find(const std::string& name);
    static PicturePtr GetOrCreate(const std::string& name, const Factory& paint);

private:
    static std::unordered_map<std::string, PicturePtr>& Entries();
};

} // namespace tf::engine
