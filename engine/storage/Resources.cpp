/*
 * Reads files below the engine's resource folder whole, byte for byte, with a missing one answered
 * as an empty optional.
 */
#include "engine/storage/Resources.h"

#include "engine/core/Context.h"

#include <fstream>
#include <sstream>

namespace tf::engine {

std::filesystem::path Resources::Root() {
    return Context::Current().ResourcesPath();
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& relative) {
    std::ifstream in(Root() / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Resources::Exists(const std::filesystem::path& relative) {
    std::error_code ec;
    // A folder of that name, or an error while looking, answers false.
    return std::filesystem::is_regular_file(Root() / relative, ec);
}

} // namespace tf::engine
