#pragma once

#include "framework/data/DataProblem.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tf {

// JSON errors told the way a designer reads them: where in the file, and what is wrong in plain words
// instead of the JSON library's error codes.
namespace JsonProblem {

// A syntax error of `text`, at the line and column where reading stopped.
DataProblem FromParseError(const std::string& file, std::string_view text,
                           const nlohmann::json::parse_error& e);
// A field that could not be read, at the line and column of its key in `text` (the whole file when
// the key is not written in it).
DataProblem FromFieldError(const std::string& file, std::string_view text, const std::string& field,
                           const nlohmann::json::exception& e);
// The library's message without its code and without the position the problem already carries.
std::string PlainMessage(const nlohmann::json::exception& e);

} // namespace JsonProblem

} // namespace tf
