#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tf {

// The save file's container: a serialisation stream in the published MS-NRBF format holding one
// object of class "Database+SaveRuntimeData" with one string member, "jsonValue". Its records:
// header, library, class with members and types, string object, message end.
class NrbfStream {
public:
    static constexpr std::string_view ClassName = "Database+SaveRuntimeData";
    static constexpr std::string_view MemberName = "jsonValue";
    static constexpr std::string_view LibraryName =
        "Tickforge, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Write(std::string_view jsonValue);
    // The jsonValue of a stream of exactly that record sequence, whatever its ids; anything else,
    // a single byte more or less included, is refused with the reason in error.
    static std::optional<std::string> Read(std::string_view bytes, std::string& error);
};

} // namespace tf
