/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "engine/storage/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tf::engine {

namespace {

std::filesystem::path MakeFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "scratch-XXXXXX").string();
    // mkdtemp replaces the X characters in pattern itself, so pattern is the finished path
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("Cannot make a scratch folder", parent,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

} // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& parent) : path(MakeFolder(parent)) {}

ScratchFolder::~ScratchFolder() {
    // Taking the error code keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace tf::engine
