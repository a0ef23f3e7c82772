/*
 * Builds test streams in memory by appending to one byte string. Each method returns the builder
 * itself, so records are chained in file order and the finished bytes are taken from the end of
 * the chain. Order and ids are not checked, which is what allows a record to be left out, repeated
 * or given a wrong id.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct NrbfIds {
    // root and object are equal by default, because a valid stream's root id has to name its
    // object.
    int32_t root = 1, header = -1, library = 2, object = 1, string = 3;
};

// Lays out MS-NRBF bytes record by record, so tests can make valid streams with any ids as well
// as streams broken in one chosen place.
class NrbfBuilder {
public:
    using Ids = NrbfIds;

    NrbfBuilder& Byte(uint8_t b) {
        bytes.push_back(static_cast<char>(b));
        return *this;
    }
    NrbfBuilder& Int32(int32_t v) {
        // Lowest byte first: 1 becomes 01 00 00 00. The unsigned cast lets -1 shift cleanly into
        // four FF bytes.
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    NrbfBuilder& Length(uint32_t n) {
        // Seven bits per byte, lowest first, with the high bit set while more follow: 200 becomes
        // C8 01.
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        return Byte(static_cast<uint8_t>(n));
    }
    NrbfBuilder& String(std::string_view s) {
        Length(static_cast<uint32_t>(s.size()));
        bytes.append(s);
        return *this;
    }
    // Adds no length, so a test can put a false or malformed one in front.
    NrbfBuilder& Raw(std::string_view s) {
        bytes.append(s);
        return *this;
    }

    NrbfBuilder& Header(const Ids& ids, int32_t major = 1, int32_t minor = 0) {
        return Byte(0).Int32(ids.root).Int32(ids.header).Int32(major).Int32(minor);
    }
    NrbfBuilder& Library(const Ids& ids, std::string_view name = "Anything, Version=0.0.0.0") {
        return Byte(12).Int32(ids.library).String(name);
    }
    NrbfBuilder& Class(const Ids& ids, std::string_view name = "Database+SaveRuntimeData",
                       std::string_view member = "jsonValue", uint8_t memberType = 1) {
        return Byte(5)
            .Int32(ids.object)
            .String(name)
            .Int32(1)
            .String(member)
            .Byte(memberType)
            .Int32(ids.library);
    }
    NrbfBuilder& StringObject(const Ids& ids, std::string_view text) {
        return Byte(6).Int32(ids.string).String(text);
    }
    NrbfBuilder& End() { return Byte(11); }

    // The whole valid sequence.
    static std::string Valid(std::string_view json, const Ids& ids = {},
                             std::string_view library = "Anything, Version=0.0.0.0") {
        return NrbfBuilder().Header(ids).Library(ids, library).Class(ids).StringObject(ids, json).End().bytes;
    }

    std::string bytes;
};
