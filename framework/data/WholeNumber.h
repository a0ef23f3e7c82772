#pragma once

#include <nlohmann/json.hpp>

namespace tf {

// Reads an integer field of a configuration asset. The JSON library would cut 2.5 to 2 and wrap a
// number too large for an int without a word; here both fail as a mistyped field does, with a
// type_error that carries the value's path.
void GetWholeNumber(const nlohmann::json& value, int& out);

} // namespace tf
