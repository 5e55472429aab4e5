/*
 * Checks that the byte writer and byte reader agree with each other and with byte strings spelled
 * out by hand. The writer appends to a string it is given, and the reader walks over that data
 * with a position, so the round trips write first, read in the same order and then expect the
 * reader to be at its end. The other tests cover refused calls, which have to leave the output or
 * the position untouched.
 */
#include "script/vm/byte_cursor.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(ByteCursor, UInt32IsLittleEndianAndRoundTrips) {
    struct Case { uint32_t value; std::string bytes; };
    // The s suffix keeps embedded zeros that a plain literal would lose at the first nul.
    // 0x43424D51 is stored lowest byte first as 51 4D 42 43, which spells QMBC.
    const Case cases[] = {
        {0, "\0\0\0\0"s},
        {1, "\1\0\0\0"s},
        {0x43424D51, "QMBC"},
        {0x80000000, "\0\0\0\x80"s},
        {0xFFFFFFFF, "\xFF\xFF\xFF\xFF"},
    };
    for (const auto& c : cases) {
        std::string out;
        ByteWriter(out).WriteUInt32(c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        ByteReader in(out);
        uint32_t v = 0;
        ASSERT_TRUE(in.ReadUInt32(v));
        EXPECT_EQ(v, c.value);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ByteCursor, StringsRoundTripWithAnyBytes) {
    const std::string texts[] = {"", "A", "with\0nul\1and\xFF"s, std::string(255, 'x'), std::string(1000, 'y')};
    for (const auto& t : texts) {
        std::string out;
        ByteWriter w(out);
        ASSERT_TRUE(w.WriteCountedString(t));
        // 255 is the largest length a one-byte prefix can hold. For the 1000 character text the
        // refused write must add nothing, or AtEnd below would fail.
        ASSERT_EQ(w.WriteShortString(t), t.size() <= 255);
        ByteReader in(out);
        std::string a, b;
        ASSERT_TRUE(in.ReadCountedString(a));
        EXPECT_EQ(a, t);
        if (t.size() <= 255) {
            ASSERT_TRUE(in.ReadShortString(b));
            EXPECT_EQ(b, t);
        }
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ByteCursor, OverlongShortStringWritesNothing) {
    // The output starts non-empty so that both a stray length byte and a cleared string would be
    // noticed.
    std::string out = "keep";
    EXPECT_FALSE(ByteWriter(out).WriteShortString(std::string(256, 'a')));
    EXPECT_EQ(out, "keep");
}

// Every read fails cleanly on data that ends early and leaves the position
// where it was, so a caller can report the fault at the right place.
TEST(ByteCursor, ShortDataFailsWithoutMovingOrAllocating) {
    const std::string counted = "\5\0\0\0abcd"s;                 // one byte missing
    // The literal is split because a, b and c are hex digits and would otherwise be taken into the
    // last \xFF escape.
    const std::string huge = "\xFF\xFF\xFF\xFF" "abc"s;           // count far beyond the data
    const std::string shortStr = "\5abcd"s;
    struct Case { const char* what; std::string data; bool (*read)(ByteReader&); };
    const Case cases[] = {
        {"byte", "", [](ByteReader& r) { uint8_t v; return r.ReadByte(v); }},
        {"uint32", "abc", [](ByteReader& r) { uint32_t v; return r.ReadUInt32(v); }},
        {"bytes", "abc", [](ByteReader& r) { std::string s; return r.ReadBytes(4, s); }},
        {"raw", "abc", [](ByteReader& r) { char b[4]; return r.ReadBytes(b, 4); }},
        {"counted", counted, [](ByteReader& r) { std::string s; return r.ReadCountedString(s); }},
        {"counted huge", huge, [](ByteReader& r) { std::string s; return r.ReadCountedString(s); }},
        {"counted over max", "\3\0\0\0abc"s, [](ByteReader& r) { std::string s; return r.ReadCountedString(s, 2); }},
        {"short", shortStr, [](ByteReader& r) { std::string s; return r.ReadShortString(s); }},
        {"short empty", "", [](ByteReader& r) { std::string s; return r.ReadShortString(s); }},
        {"skip", "abc", [](ByteReader& r) { return r.Skip(4); }},
        {"seek", "abc", [](ByteReader& r) { return r.Seek(4); }},
    };
    for (const auto& c : cases) {
        ByteReader in(c.data);
        EXPECT_FALSE(c.read(in)) << c.what;
        // For the counted and short strings the length prefix itself is readable, so the reader
        // must step back over it when the body turns out too short.
        EXPECT_EQ(in.Position(), 0u) << c.what;
    }
}

TEST(ByteCursor, BytesAtChecksTheWholeRange) {
    ByteReader in("abcdef");
    std::string_view v;
    EXPECT_TRUE(in.BytesAt(2, 4, v));
    EXPECT_EQ(v, "cdef");
    // An empty range may start exactly at the end, offset 6 of 6, but not beyond it.
    EXPECT_TRUE(in.BytesAt(6, 0, v));
    EXPECT_FALSE(in.BytesAt(3, 4, v));
    EXPECT_FALSE(in.BytesAt(7, 0, v));
    // The wrapped sum is 1, which would pass a plain comparison with the size 6.
    EXPECT_FALSE(in.BytesAt(2, UINT64_MAX, v));  // offset + length wraps
    EXPECT_FALSE(in.BytesAt(UINT64_MAX, 2, v));
}

TEST(ByteCursor, PatchOnlyInsideWrittenBytes) {
    std::string out;
    ByteWriter w(out);
    w.WriteUInt32(0);
    w.WriteByte(7);
    // Five bytes are written, so offset 1 is the last one where four bytes fit; offset 2 would
    // need a sixth. SIZE_MAX - 1 plus 4 wraps to 2 and must be refused as well.
    EXPECT_TRUE(w.PatchUInt32(1, 0x01020304));
    EXPECT_EQ(out, "\0\4\3\2\1"s);
    EXPECT_FALSE(w.PatchUInt32(2, 0));
    EXPECT_FALSE(w.PatchUInt32(SIZE_MAX - 1, 0));
    EXPECT_EQ(out, "\0\4\3\2\1"s);
}
