/*
 * Compares NrbfStream with streams laid out independently by NrbfBuilder, so a mistake shared by
 * Write and Read cannot hide in a round trip. Read answers the text or nothing, and then gives the
 * reason in its error argument. The refusal tests check that reason too, which shows that each
 * stream failed at the intended place.
 */
#include "framework/save/NrbfStream.h"

#include "NrbfBuilder.h"

#include <gtest/gtest.h>

using tf::NrbfStream;

namespace {

TEST(NrbfStreamTest, WritesTheFiveRecordsInOrder) {
    std::string json = R"({"sc_wallet":{"value":12}})";
    EXPECT_EQ(NrbfStream::Write(json), NrbfBuilder::Valid(json, {}, NrbfStream::LibraryName));
}

TEST(NrbfStreamTest, LengthPrefixesGrowBySevenBitsAndReadBack) {
    // The sizes lie on both sides of the points where the prefix gains a byte: 127 takes one byte,
    // 128 two, 16383 still two, 16384 three, and 2097152, which is 2^21, four.
    for (size_t size : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097152u}) {
        SCOPED_TRACE(size);
        std::string text(size, 'x');
        std::string bytes = NrbfStream::Write(text);
        EXPECT_EQ(bytes, NrbfBuilder::Valid(text, {}, NrbfStream::LibraryName));
        std::string error;
        EXPECT_EQ(NrbfStream::Read(bytes, error), text) << error;
    }
}

TEST(NrbfStreamTest, ReadsTheSequenceWhateverTheIds) {
    // Ids may be negative, zero or the largest int, and the string may even share the object's id.
    // In each row root and object agree, as the reader requires.
    const NrbfBuilder::Ids cases[] = {
        {1, -1, 2, 1, 3},
        {7, -1, 9, 7, 8},
        {100000, 5, -3, 100000, 100000},
        {-4, 0, 0, -4, 2147483647},
    };
    for (const auto& ids : cases) {
        SCOPED_TRACE(ids.root);
        std::string error;
        EXPECT_EQ(NrbfStream::Read(NrbfBuilder::Valid("{}", ids), error), "{}") << error;
    }
}

TEST(NrbfStreamTest, RefusesEveryTruncation) {
    std::string bytes = NrbfStream::Write(R"({"a":{"value":1}})");
    // Stops before the full size, so every proper prefix, the empty one included, has to be
    // refused with a reason.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string error;
        EXPECT_FALSE(NrbfStream::Read(std::string_view(bytes).substr(0, cut), error)) << cut;
        EXPECT_NE(error, "") << cut;
    }
}

TEST(NrbfStreamTest, RefusesAnyOtherContent) {
    NrbfBuilder::Ids ids;
    // The lambda returns its builder by value, although the chain ends in a reference to a
    // temporary, so each case gets its own copy to extend.
    auto upToClass = [&] { return NrbfBuilder().Header(ids).Library(ids); };
    auto upToString = [&] { return upToClass().Class(ids); };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The records are broken one at a time, in stream order. "Two members" is laid out by hand
    // because Class always writes a count of 1. The unknown library is id 5 in the class against 2
    // in the library record, and the wrong root is 9 against object 1. Claiming 40 bytes leaves 3,
    // the two of {} and the end record. The prefix FF FF FF FF 0F decodes to 2^32 - 1: five bytes,
    // so its length is allowed, but its value is too large.
    const Case cases[] = {
        {"nothing", "", "ends before the header record"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "expected the header record"},
        {"plain JSON", R"({"a":{"value":1}})", "expected the header record"},
        {"another format version", NrbfBuilder().Header(ids, 2, 0).bytes, "format version 2.0"},
        {"no library record", NrbfBuilder().Header(ids).Class(ids).bytes, "expected the library record"},
        {"another class", upToClass().Class(ids, "Other+Class").bytes, "unexpected class 'Other+Class'"},
        {"two members",
         upToClass().Byte(5).Int32(1).String("Database+SaveRuntimeData").Int32(2).String("jsonValue").bytes,
         "exactly one member"},
        {"another member", upToClass().Class(ids, "Database+SaveRuntimeData", "json").bytes,
         "unexpected member 'json'"},
        {"a primitive member", upToClass().Class(ids, "Database+SaveRuntimeData", "jsonValue", 0).bytes,
         "not a string"},
        {"an unknown library",
         NrbfBuilder().Header(ids).Library(ids).Class({1, -1, 5, 1, 3}).StringObject(ids, "{}").End().bytes,
         "unknown library"},
        {"a root that is not the object",
         NrbfBuilder().Header({9, -1, 2, 1, 3}).Library(ids).Class(ids).StringObject(ids, "{}").End().bytes,
         "root id"},
        {"a null member", upToString().Byte(10).End().bytes, "expected the string record"},
        {"no message end", upToString().StringObject(ids, "{}").bytes, "ends before the message end record"},
        {"a record after the end", upToString().StringObject(ids, "{}").End().Byte(11).bytes,
         "1 bytes follow the message end"},
        {"a length beyond the end", upToString().Byte(6).Int32(3).Length(40).Raw("{}").End().bytes,
         "claims 40 bytes, 3 remain"},
        {"a six-byte length", upToString().Byte(6).Int32(3).Raw("\x82\x80\x80\x80\x80\x01").bytes,
         "more than 5 bytes"},
        {"a length above 2^31 - 1", upToString().Byte(6).Int32(3).Raw("\xff\xff\xff\xff\x0f").bytes,
         "above 2^31 - 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(NrbfStream::Read(c.bytes, error));
        // Searches for a part of the message only, and prints the whole of it when the part is
        // missing.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
