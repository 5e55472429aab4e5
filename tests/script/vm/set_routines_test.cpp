/*
 * Tests helper routines that work on plain data: set operations on byte arrays, padding, trimming
 * and quoting of text, float formatting and OLE result codes. These are called with literal input
 * and compared with fixed results. The Boolean store and the class check also need type records
 * and a fake host, which records errors and answers class queries.
 */
#include "script/vm/set_routines.h"

#include "core/exceptions.h"
#include "type_builder.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using value_test::FakeHost;

TEST(SetRoutines, ByteWiseOperations) {
    uint8_t a[2] = {0b1100, 0x01};
    const uint8_t b[2] = {0b1010, 0x80};
    SetUnionBytes(a, b, 2);
    EXPECT_EQ(a[0], 0b1110);
    EXPECT_EQ(a[1], 0x81);
    // The first operand is changed in place, so this works on the union and the order of calls
    // matters: 1110 without 1010 leaves 0100, and 0x81 without 0x80 leaves 0x01.
    SetDifferenceBytes(a, b, 2);
    EXPECT_EQ(a[0], 0b0100);
    EXPECT_EQ(a[1], 0x01);
    uint8_t c[2] = {0b0110, 0xFF};
    SetIntersectionBytes(c, b, 2);
    EXPECT_EQ(c[0], 0b0010);
    EXPECT_EQ(c[1], 0x80);

    // Element n is bit n mod 8 of byte n div 8, so element 9 is mask 0x02 in the second byte.
    const uint8_t empty[2] = {0, 0}, bit8[2] = {0, 0x01}, bit9[2] = {0, 0x02}, both[2] = {0, 0x03};
    EXPECT_TRUE(SetIsSubset(empty, bit8, 2));
    EXPECT_TRUE(SetIsSubset(empty, empty, 2));
    EXPECT_FALSE(SetIsSubset(bit9, bit8, 2));
    EXPECT_TRUE(SetIsSubset(bit9, both, 2));
    EXPECT_FALSE(SetIsSubset(both, bit9, 2));
    EXPECT_TRUE(SetEquals(bit9, bit9, 2));
    EXPECT_FALSE(SetEquals(bit8, bit9, 2));
    EXPECT_TRUE(SetEquals(bit8, bit9, 1));  // only the first byte compared

    EXPECT_TRUE(SetHasBit(9, bit9));
    EXPECT_FALSE(SetHasBit(8, bit9));
    EXPECT_FALSE(SetHasBit(1, bit9));  // bit 1 of byte 0, not of byte 1
}

struct PadCase {
    std::string (*pad)(std::string_view, uint32_t);
    const char* text;
    uint32_t width;
    const char* expected;
};

TEST(SetRoutines, TextHelpers) {
    // The width is a minimum: text that is already as long or longer comes back whole and is not
    // cut.
    const PadCase pads[] = {
        {PadLeftZeros, "42", 5, "00042"},     {PadLeftZeros, "123456", 3, "123456"},
        {PadLeftBlanks, "ab", 4, "  ab"},     {PadLeftBlanks, "abcd", 4, "abcd"},
        {PadRightBlanks, "ab", 4, "ab  "},    {PadRightBlanks, "abcdef", 3, "abcdef"},
        {PadLeftZeros, "", 2, "00"},
    };
    for (const auto& c : pads) EXPECT_EQ(c.pad(c.text, c.width), c.expected) << c.text;

    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Only blanks are trimmed. A leading tab stays, and so would a blank behind it.
    EXPECT_EQ(TrimBlanks("\tx "), "\tx");
    EXPECT_EQ(TrimBlanks("    "), "");
    EXPECT_EQ(FirstLineOf("one\r\ntwo"), "one");
    EXPECT_EQ(FirstLineOf("\nsecond"), "");
    // The line ends at the first control character, so a tab cuts it just as CR or LF does.
    EXPECT_EQ(FirstLineOf("tab\there"), "tab");
    EXPECT_EQ(FirstLineOf("no break \xE9"), "no break \xE9");  // bytes above 127 are text

    EXPECT_EQ(QuoteAnsiLiteral(""), "''");
    EXPECT_EQ(QuoteAnsiLiteral("it's"), "'it''s'");
    // A control character closes the quoted part and follows as # and its decimal code, and later
    // text opens new quotes. Text made up of control characters alone gets no quotes.
    EXPECT_EQ(QuoteAnsiLiteral("a\r\nb"), "'a'#13#10'b'");
    EXPECT_EQ(QuoteAnsiLiteral("\t"), "#9");
    EXPECT_EQ(QuoteAnsiLiteral("\xE9!"), "'\xE9!'");
    EXPECT_EQ(QuoteWideLiteral(u""), u"''");
    // Of the three quotes before #13, two stand for the quote in the text and the third closes the
    // literal.
    EXPECT_EQ(QuoteWideLiteral(u"\u0141'\r"), u"'\u0141'''#13");
}

struct FloatCase {
    long double value;
    const char* text;
};

TEST(SetRoutines, FloatToGeneralText) {
    // Values are rounded to 15 significant digits, so 2/3 ends in 7. Fixed notation reaches up to
    // 15 integer digits and down to 0.0001, while 1e15 and 0.00001 switch to an exponent without
    // plus sign or padding.
    const FloatCase cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5L, "-2.5"},
        {0.1L, "0.1"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1234567890123456789.0L, "1.23456789012346E18"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {-0.000015L, "-1.5E-5"},
        {1e100L, "1E100"},
        {100, "100"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToGeneralText(c.value), c.text);
}

TEST(SetRoutines, OleResultCodes) {
    EXPECT_EQ(OleErrorText(int32_t(0x80004005u)), "OLE error 80004005");
    EXPECT_EQ(OleErrorText(-1), "OLE error FFFFFFFF");
    EXPECT_EQ(OleErrorText(0x1F), "OLE error 0000001F");
    EXPECT_NO_THROW(CheckOleResult(0));
    // A positive code such as 1 still means success. Failure codes have the top bit set and are
    // negative as int32_t.
    EXPECT_NO_THROW(CheckOleResult(1));
    try {
        CheckOleResult(int32_t(0x80070005u));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "OLE error 80070005");
    }
}

TEST(SetRoutines, StoreBooleanResultByBaseType) {
    TypeBuilder types;
    FakeHost host;
    for (uint8_t code : {BaseTypeU8, BaseTypeS8, BaseTypeU16, BaseTypeS16, BaseTypeU32, BaseTypeS32}) {
        TPSTypeRec* t = types.Base(code);
        uint8_t data[8];
        // The fill pattern exposes both kinds of wrong width. For an S32, bytes 1 to 3 must become
        // 0, while byte 4 must still be 0xAA.
        std::memset(data, 0xAA, sizeof data);
        bool ok = true;
        StoreBooleanResult(&host, data, t, true, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(data[0], 1);
        for (uint32_t i = 1; i < t->RealSize; ++i) EXPECT_EQ(data[i], 0) << int(code);
        EXPECT_EQ(data[t->RealSize], 0xAA) << "wrote past the value";
        StoreBooleanResult(&host, data, t, false, ok);
        EXPECT_EQ(data[0], 0);
    }
    EXPECT_EQ(host.reports, 0);

    uint8_t big[8] = {};
    // Starts as true, so the false checked below can only come from the refused store, which must
    // also leave the data at zero.
    bool ok = true;
    StoreBooleanResult(&host, big, types.Base(BaseTypeS64), true, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(host.error.Code, ErTypeMismatch);
    EXPECT_EQ(host.error.Position, FakeHost::CurrentPos);
    EXPECT_EQ(big[0], 0);
}

TEST(SetRoutines, ObjectIsClassTypeAsksTheHostByExportName) {
    TypeBuilder types;
    TPSTypeRec* cls = types.Base(BaseTypeClass);
    cls->SetExportName("TSTRINGLIST");
    FakeHost host;
    int object = 0;
    ObjHandle h = ObjRegister(&object, nullptr);
    EXPECT_FALSE(ObjectIsClassType(&host, h, cls));  // no class importer
    // The answer depends on both the handle and the export name, so a wrong argument passed to the
    // host would make the next check fail.
    host.isClass = [&](ObjHandle o, const std::string& name) { return o == h && name == "TSTRINGLIST"; };
    EXPECT_TRUE(ObjectIsClassType(&host, h, cls));
    EXPECT_FALSE(ObjectIsClassType(&host, 0, cls));
    EXPECT_FALSE(ObjectIsClassType(nullptr, h, cls));
    // An exception from the host's query must not escape; it counts as "not of this class".
    host.isClass = [](ObjHandle, const std::string&) -> bool { throw Exception("broken"); };
    EXPECT_FALSE(ObjectIsClassType(&host, h, cls));
    ObjUnregister(h);
}

}  // namespace
