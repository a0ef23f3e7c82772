#pragma once

#include "engine/render/Picture.h"

#include <filesystem>
#include <string>

namespace tf::engine {

// Reads a PNG file into a picture; nullptr, with the reason in `error`, when it cannot be read.
PicturePtr LoadPictureFile(const std::filesystem::path& file, std::string& error);

} // namespace tf::engine
