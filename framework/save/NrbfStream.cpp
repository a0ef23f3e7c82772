/*
 * Turns one JSON string into an MS-NRBF byte stream and back. Write appends the records in a fixed
 * order through PutInt32 and PutString; Read walks the same order with a Cursor, which keeps the
 * position and throws Unreadable at the first mismatch. Read catches that and returns nullopt with
 * the reason. A change to the records on one side has to be matched on the other, because Read
 * accepts only that sequence.
 */
#include "framework/save/NrbfStream.h"

#include <cstdint>
#include <fmt/core.h>

namespace tf {

namespace {

enum RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MessageEnd = 11,
    BinaryLibrary = 12,
};
constexpr uint8_t BinaryTypeString = 1;
// RootId and ObjectId have to be equal, because Read refuses a header whose root id is not the id
// of the class record.
constexpr int32_t RootId = 1, HeaderId = -1, LibraryId = 2, ObjectId = 1, StringId = 3;

// Low byte first, whatever the byte order of the host. The shifts work on the unsigned bit
// pattern, so HeaderId, -1, comes out as four 0xff bytes.
void PutInt32(std::string& out, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

// Writes the length in bytes as 7-bit groups, low group first, with the top bit set on each byte
// but the last. A length of 300 gives 0xAC 0x02: the low group is 44, or 0xAC with the flag, and
// 300 >> 7 is 2. An empty text still writes one zero byte, which is why the loop tests at its end.
void PutString(std::string& out, std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t low = length & 0x7f;
        length >>= 7;
        out.push_back(static_cast<char>(length ? low | 0x80 : low));
    } while (length);
    out.append(text);
}

struct Unreadable {
    std::string reason;
};

// Reads the stream front to back; every read first checks that the bytes are there.
class Cursor {
public:
    explicit Cursor(std::string_view b) : bytes(b) {}

    uint8_t Byte(const char* what) {
        Need(1, what);
        return static_cast<uint8_t>(bytes[at++]);
    }
    int32_t Int32(const char* what) {
        Need(4, what);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += 4;
        return static_cast<int32_t>(u);
    }
    // A length of at most 2^31 - 1 in 7-bit groups, low first, in at most five bytes.
    std::string_view String(const char* what) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = Byte(what);
            // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. The
            // first check also bounds the loop: i never passes 4.
            if (i == 4 && (b & 0x80)) Fail(fmt::format("the length of {} takes more than 5 bytes", what));
            if (i == 4 && b > 0x07) Fail(fmt::format("the length of {} is above 2^31 - 1", what));
            length |= uint32_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // The position never passes the end, so the subtraction cannot wrap, and length is added
        // to it only once it is known to fit.
        if (length > bytes.size() - at)
            Fail(fmt::format("{} claims {} bytes, {} remain", what, length, bytes.size() - at));
        // A view into the caller's bytes, not a copy, so it must not outlive them; Read copies the
        // one string it returns.
        auto text = bytes.substr(at, length);
        at += length;
        return text;
    }
    void Record(uint8_t expected, const char* what) {
        // Taken before Byte moves on, so that the message names the position of the type byte
        // itself.
        size_t where = at;
        if (where == bytes.size()) Fail(fmt::format("the stream ends before the {} record", what));
        uint8_t type = Byte(what);
        if (type != expected)
            Fail(fmt::format("expected the {} record (type {}) at byte {}, found type {}", what, expected,
                             where, type));
    }
    // The reason is built by the caller even when the condition holds, so its arguments must be
    // valid in both cases.
    void Expect(bool condition, const std::string& reason) {
        if (!condition) Fail(reason);
    }
    size_t Remaining() const { return bytes.size() - at; }

private:
    void Need(size_t n, const char* what) {
        if (bytes.size() - at < n) Fail(fmt::format("the stream ends inside {} at byte {}", what, at));
    }
    [[noreturn]] static void Fail(std::string reason) { throw Unreadable{std::move(reason)}; }

    std::string_view bytes;
    size_t at = 0;
};

} // namespace

std::string NrbfStream::Write(std::string_view jsonValue) {
    std::string out;
    out.reserve(jsonValue.size() + 128);
    out.push_back(SerializedStreamHeader);
    PutInt32(out, RootId);
    PutInt32(out, HeaderId);
    PutInt32(out, 1); // major version
    PutInt32(out, 0); // minor version

    out.push_back(BinaryLibrary);
    PutInt32(out, LibraryId);
    PutString(out, LibraryName);

    out.push_back(ClassWithMembersAndTypes);
    PutInt32(out, ObjectId);
    PutString(out, ClassName);
    PutInt32(out, 1); // member count
    PutString(out, MemberName);
    out.push_back(static_cast<char>(BinaryTypeString));
    PutInt32(out, LibraryId);

    out.push_back(BinaryObjectString);
    PutInt32(out, StringId);
    PutString(out, jsonValue);

    out.push_back(MessageEnd);
    return out;
}

// On success error keeps whatever the caller had in it; only a failure overwrites it.
std::optional<std::string> NrbfStream::Read(std::string_view bytes, std::string& error) {
    try {
        Cursor in(bytes);
        in.Record(SerializedStreamHeader, "header");
        int32_t root = in.Int32("the root id");
        in.Int32("the header id");
        int32_t major = in.Int32("the major version");
        int32_t minor = in.Int32("the minor version");
        in.Expect(major == 1 && minor == 0, fmt::format("unknown format version {}.{}", major, minor));

        in.Record(BinaryLibrary, "library");
        int32_t library = in.Int32("the library id");
        // Read only to move past it: the name is not compared, unlike those of the class and its
        // member.
        in.String("the library name");

        in.Record(ClassWithMembersAndTypes, "class");
        int32_t object = in.Int32("the object id");
        auto className = in.String("the class name");
        in.Expect(className == ClassName, fmt::format("unexpected class '{}'", className));
        in.Expect(in.Int32("the member count") == 1, "the class must have exactly one member");
        auto member = in.String("the member name");
        in.Expect(member == MemberName, fmt::format("unexpected member '{}'", member));
        in.Expect(in.Byte("the member type") == BinaryTypeString, "the member is not a string");
        in.Expect(in.Int32("the class's library id") == library, "the class names an unknown library");
        in.Expect(root == object, "the root id names no object of the stream");

        in.Record(BinaryObjectString, "string");
        in.Int32("the string id");
        std::string value(in.String("the string"));

        in.Record(MessageEnd, "message end");
        in.Expect(in.Remaining() == 0, fmt::format("{} bytes follow the message end", in.Remaining()));
        return value;
    } catch (const Unreadable& e) {
        error = e.reason;
        return std::nullopt;
    }
}

} // namespace tf
