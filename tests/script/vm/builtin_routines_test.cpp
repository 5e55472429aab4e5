/*
 * Tests the script engine's built-in routines: their registration, their results and errors, and
 * the rule for running them as fast ops. Most tests build parameters with a NativeCallFixture,
 * call a routine by name and then read the result slot, the changed variable or the recorded
 * error. A few resolve a TPSExternalProcRec and call its ProcPtr themselves, or call the text
 * helpers on a bare slot. Tests that own strings, arrays or variants keep the fixture in an inner
 * scope and compare live counts after it closes. Registration is checked against the list of
 * routines the compiler declares, in both directions.
 */
#include "core/exceptions.h"
#include "script/vm/builtin_ops.h"
#include "script/vm/builtin_routines.h"

#include "native_call_fixture.h"
#include "compiler_declared_routines.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <set>

using namespace std::literals;
using Param = NativeCallFixture::Param;

namespace {

// ---- registration -------------------------------------------------------------------

const TPSBuiltinRoutine* FindBuiltin(std::string_view name) {
    // The comparison is exact, so callers pass the upper case name under which the routine is
    // registered. The pointer refers to the table's own entry, and an unknown name gives null.
    for (const auto& b : BuiltinRoutines())
        if (b.Name == name) return &b;
    return nullptr;
}

TEST(BuiltinRegistration, EveryRoutineTheCompilerDeclaresIsBoundWithItsModes) {
    TPSExec exec;
    std::set<std::string> declared;
    for (const auto& [name, modes] : CompilerDeclaredRoutines()) {
        SCOPED_TRACE(name);
        // The compiler declares StrGet2, but the engine has no such routine:
        // loading a script that calls it fails with erCannotImport.
        if (name == "STRGET2") {
            EXPECT_EQ(exec.LookupNamedProc(name), nullptr);
            continue;
        }
        declared.insert(name);
        const TPSBuiltinRoutine* b = FindBuiltin(name);
        ASSERT_NE(b, nullptr);
        // The first byte of a mode string tells whether there is a result, and each later byte
        // describes one parameter, 0 by value and 1 by reference. STRGET, for example, is \1\1\0:
        // a result, a string variable and an index.
        EXPECT_EQ(b->ParamModes, modes);
        EXPECT_NE(exec.LookupNamedProc(name), nullptr);
    }
    // The count catches a routine lost from the compiler's list, which the loop above could not
    // notice because it visits just the names that are there.
    EXPECT_EQ(declared.size(), 51u);
    // Nothing is registered that the compiler does not declare.
    for (const auto& b : BuiltinRoutines()) EXPECT_TRUE(declared.count(std::string(b.Name))) << b.Name;
}

TEST(BuiltinRegistration, OrderNumbersAndResetKeepTheTable) {
    auto table = BuiltinRoutines();
    ASSERT_EQ(table.size(), 51u);
    EXPECT_EQ(table.front().Name, "!NOTIFICATIONVARIANTSET");
    EXPECT_EQ(table[2].Name, "INTTOSTR");
    EXPECT_EQ(table.back().Name, "SIZEOF");
    // The number is not the position in the table: the last of 51 entries has number 41.
    EXPECT_EQ(table.back().Number, 41);
    for (const auto& b : table) EXPECT_NE(b.Number, 9) << b.Name;

    TPSExec exec;
    TPSNamedProc* replicate = exec.LookupNamedProc("REPLICATE");
    ASSERT_NE(replicate, nullptr);
    // The number reaches the registered procedure as its Code, so the table and the engine have to
    // agree on it.
    EXPECT_EQ(replicate->Code, 28u);
    // Resetting must leave the built-ins in place, or scripts loaded afterwards could not import
    // them.
    exec.ResetRegisteredProcs();
    EXPECT_NE(exec.LookupNamedProc("SIZEOF"), nullptr);
    EXPECT_NE(exec.LookupNamedProc("VARTYPE"), nullptr);
}

// ---- value routines: results ----------------------------------------------------------------

struct StringCase {
    const char* name;
    // Parameters are built by a function, not stored, because they need the fixture that will make
    // the call. Each case builds its own just before use.
    std::function<std::vector<Param>(NativeCallFixture&)> params;
    std::string expected;
};

TEST(Builtins, StringResults) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        // Copy counts from 1. A start below 1 is moved to 1 without shortening the count, so
        // ("abc", 0, 2) gives "ab", and the INT32_MAX cases fail if start plus count overflows.
        // UpperCase and LowerCase change ASCII letters and leave the byte E9 or C9 alone, while
        // the Ansi forms map one to the other. Padding never cuts: width 2 leaves "abc" whole.
        const StringCase cases[] = {
            {"INTTOSTR", [](auto& f) { return std::vector<Param>{f.Int(-5)}; }, "-5"},
            {"INTTOSTR", [](auto& f) { return std::vector<Param>{f.Int(INT32_MIN)}; }, "-2147483648"},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(2), f.Int(5)}; }, "bc"},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(0), f.Int(2)}; }, "ab"},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(4), f.Int(1)}; }, ""},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(2), f.Int(-1)}; }, ""},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(INT32_MAX), f.Int(INT32_MAX)}; }, ""},
            {"COPY", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(INT32_MIN), f.Int(INT32_MAX)}; }, "abc"},
            {"UPPERCASE", [](auto& f) { return std::vector<Param>{f.Str("aBz\xe9")}; }, "ABZ\xe9"},
            {"LOWERCASE", [](auto& f) { return std::vector<Param>{f.Str("AbZ\xc9")}; }, "abz\xc9"},
            {"ANSIUPPERCASE", [](auto& f) { return std::vector<Param>{f.Str("a\xe9\xf7\xff\xdf")}; }, "A\xc9\xf7\xff\xdf"},
            {"ANSILOWERCASE", [](auto& f) { return std::vector<Param>{f.Str("A\xc9\xd7")}; }, "a\xe9\xd7"},
            {"TRIM", [](auto& f) { return std::vector<Param>{f.Str("  a b  ")}; }, "a b"},
            {"FLOATTOSTR", [](auto& f) { return std::vector<Param>{f.Float(2.5L)}; }, "2.5"},
            {"PADL", [](auto& f) { return std::vector<Param>{f.Str("ab"), f.Int(4)}; }, "  ab"},
            {"PADL", [](auto& f) { return std::vector<Param>{f.Str("abc"), f.Int(2)}; }, "abc"},
            {"PADL", [](auto& f) { return std::vector<Param>{f.Str("ab"), f.Int(-3)}; }, "ab"},
            {"PADR", [](auto& f) { return std::vector<Param>{f.Str("ab"), f.Int(4)}; }, "ab  "},
            {"PADZ", [](auto& f) { return std::vector<Param>{f.Str("7"), f.Int(3)}; }, "007"},
            {"REPLICATE", [](auto& f) { return std::vector<Param>{f.Int(65), f.Int(3)}; }, "AAA"},
            {"REPLICATE", [](auto& f) { return std::vector<Param>{f.Chr('x'), f.Int(0)}; }, ""},
            {"STRINGOFCHAR", [](auto& f) { return std::vector<Param>{f.Chr('x'), f.Int(-4)}; }, ""},
            {"STRINGOFCHAR", [](auto& f) { return std::vector<Param>{f.Chr('x'), f.Int(2)}; }, "xx"},
            {"INT64TOSTR", [](auto& f) { return std::vector<Param>{f.Int64(INT64_MIN)}; }, "-9223372036854775808"},
            {"EXCEPTIONTOSTRING", [](auto& f) { return std::vector<Param>{f.Int(erCustomError), f.Str("x")}; }, "x"},
            {"EXCEPTIONTOSTRING",
             [](auto& f) { return std::vector<Param>{f.Int(erCouldNotCallProc), f.Str("p")}; },
             "Could not call proc (p)"},
            {"EXCEPTIONTOSTRING", [](auto& f) { return std::vector<Param>{f.Int(300), f.Str("")}; }, "Unknown error (300)"},
            {"EXCEPTIONTOSTRING", [](auto& f) { return std::vector<Param>{f.Int(-1), f.Str("")}; }, "Unknown error (-1)"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " -> " + c.expected);
            // A failed call leaves no result worth reading, so the assertion ends the test here
            // and prints the engine's error.
            ASSERT_TRUE(f.Call(c.name, f.String, c.params(f))) << ErrorText(f.Error(), f.ErrorParam());
            EXPECT_EQ(NativeCallFixture::StrOf(f.Result()), c.expected);
        }
    }
    // The fixture is gone by now, so a string that a routine or its result slot failed to release
    // shows up as a difference.
    live.ExpectUnchanged();
}

struct IntCase {
    const char* name;
    std::function<std::vector<Param>(NativeCallFixture&)> params;
    int64_t expected;
};

TEST(Builtins, IntegerResults) {
    NativeCallFixture f;
    // Hexadecimal text fills the 32 bits, so $FFFFFFFF is -1, although decimal 2147483648 is
    // refused in ErrorCases. Round takes a half to the even neighbour: 2.5 gives 2, 3.5 gives 4
    // and -2.5 gives -2. Its result is cut to the slot, so 5000000000 - 4294967296 leaves
    // 705032704. An empty text to search for is found nowhere and gives 0.
    const IntCase cases[] = {
        {"STRTOINT", [](auto& f) { return std::vector<Param>{f.Str(" -42")}; }, -42},
        {"STRTOINT", [](auto& f) { return std::vector<Param>{f.Str("$FFFFFFFF")}; }, -1},
        {"STRTOINTDEF", [](auto& f) { return std::vector<Param>{f.Str("x1"), f.Int(7)}; }, 7},
        {"STRTOINTDEF", [](auto& f) { return std::vector<Param>{f.Str("12"), f.Int(7)}; }, 12},
        {"POS", [](auto& f) { return std::vector<Param>{f.Str("c"), f.Str("abcc")}; }, 3},
        {"POS", [](auto& f) { return std::vector<Param>{f.Str("x"), f.Str("abc")}; }, 0},
        {"POS", [](auto& f) { return std::vector<Param>{f.Str(""), f.Str("abc")}; }, 0},
        {"LENGTH", [](auto& f) { return std::vector<Param>{f.Str("abc")}; }, 3},
        {"LENGTH", [](auto& f) { return std::vector<Param>{f.Str("")}; }, 0},
        {"ROUND", [](auto& f) { return std::vector<Param>{f.Float(2.5L)}; }, 2},
        {"ROUND", [](auto& f) { return std::vector<Param>{f.Float(3.5L)}; }, 4},
        {"ROUND", [](auto& f) { return std::vector<Param>{f.Float(-2.5L)}; }, -2},
        {"ROUND", [](auto& f) { return std::vector<Param>{f.Float(-2.6L)}; }, -3},
        // The low 32 bits of 5000000000.
        {"ROUND", [](auto& f) { return std::vector<Param>{f.Float(5e9L)}; }, 705032704},
        {"TRUNC", [](auto& f) { return std::vector<Param>{f.Float(-1.7L)}; }, -1},
        {"TRUNC", [](auto& f) { return std::vector<Param>{f.Float(1.999L)}; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f.Call(c.name, f.S32, c.params(f))) << ErrorText(f.Error(), f.ErrorParam());
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), c.expected);
    }
    // These run apart from the table above because the result slot must be 64 bits wide. Both ends
    // of the range are accepted, and sixteen F digits give -1 just as eight do in 32 bits.
    const IntCase cases64[] = {
        {"STRTOINT64", [](auto& f) { return std::vector<Param>{f.Str("9223372036854775807")}; }, INT64_MAX},
        {"STRTOINT64", [](auto& f) { return std::vector<Param>{f.Str("-9223372036854775808")}; }, INT64_MIN},
        {"STRTOINT64", [](auto& f) { return std::vector<Param>{f.Str("$FFFFFFFFFFFFFFFF")}; }, -1},
        {"STRTOINT64", [](auto& f) { return std::vector<Param>{f.Str("\t+12")}; }, 12},
    };
    for (const auto& c : cases64) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f.Call(c.name, f.S64, c.params(f))) << ErrorText(f.Error(), f.ErrorParam());
        EXPECT_EQ(LoadValue<int64_t>(ItemData(f.Result())), c.expected);
    }
}

struct FloatCase {
    const char* name;
    std::function<std::vector<Param>(NativeCallFixture&)> params;
    long double expected;
};

TEST(Builtins, FloatResults) {
    NativeCallFixture f;
    // Exact comparison works because the expected values are representable: 2.25 is exactly 1.5
    // squared, and Int cuts -1.7 towards zero to -1. Abs is given an integer and still answers in
    // a float slot.
    const FloatCase cases[] = {
        {"INT", [](auto& f) { return std::vector<Param>{f.Float(-1.7L)}; }, -1.0L},
        {"ABS", [](auto& f) { return std::vector<Param>{f.Int(-3)}; }, 3.0L},
        {"SQRT", [](auto& f) { return std::vector<Param>{f.Float(2.25L)}; }, 1.5L},
        {"SIN", [](auto& f) { return std::vector<Param>{f.Float(0)}; }, 0.0L},
        {"COS", [](auto& f) { return std::vector<Param>{f.Float(0)}; }, 1.0L},
        {"PI", [](auto&) { return std::vector<Param>{}; }, std::numbers::pi_v<long double>},
        {"STRTOFLOAT", [](auto& f) { return std::vector<Param>{f.Str(" -1.5e2")}; }, -150.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f.Call(c.name, f.Extended, c.params(f))) << ErrorText(f.Error(), f.ErrorParam());
        EXPECT_EQ(LoadExtended(ItemData(f.Result())), c.expected);
    }
    // The result goes through the typed write: a Double result slot takes it rounded.
    ASSERT_TRUE(f.Call("PI", f.Double, {}));
    EXPECT_EQ(LoadValue<double>(ItemData(f.Result())), std::numbers::pi);
}

// ---- error cases ------------------------------------------------------------------------------

struct ErrorCase {
    const char* name;
    // False calls the routine without a result slot, as a procedure.
    bool function;
    std::function<std::vector<Param>(NativeCallFixture&)> params;
    TPSError error;
    std::string param;
};

TEST(Builtins, ErrorCases) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        // The two values are captured by copy in the parameter functions below, which run later,
        // inside the loop.
        const long double nan = std::numeric_limits<long double>::quiet_NaN();
        const long double inf = std::numeric_limits<long double>::infinity();
        // The limits are tested one step outside: 2147483648 is INT32_MAX + 1, and $1 followed by
        // sixteen zeros needs 65 bits. Bad text gives erException with a message, while a bad
        // number gives ErMathError with an empty one. Round fails for 1e30 because that does not
        // fit in 64 bits either, unlike the 5e9 that IntegerResults accepts.
        const ErrorCase cases[] = {
            {"STRTOINT", true, [](auto& f) { return std::vector<Param>{f.Str("x1")}; }, erException,
             "'x1' is not a valid integer value"},
            {"STRTOINT", true, [](auto& f) { return std::vector<Param>{f.Str("2147483648")}; }, erException,
             "'2147483648' is not a valid integer value"},
            {"STRTOINT64", true, [](auto& f) { return std::vector<Param>{f.Str("9223372036854775808")}; }, erException,
             "'9223372036854775808' is not a valid integer value"},
            {"STRTOINT64", true, [](auto& f) { return std::vector<Param>{f.Str("$10000000000000000")}; }, erException,
             "'$10000000000000000' is not a valid integer value"},
            {"STRTOFLOAT", true, [](auto& f) { return std::vector<Param>{f.Str("1.2.3")}; }, erException, "Invalid float"},
            {"SQRT", true, [](auto& f) { return std::vector<Param>{f.Float(-1)}; }, ErMathError, ""},
            {"SIN", true, [inf](auto& f) { return std::vector<Param>{f.Float(inf)}; }, ErMathError, ""},
            {"ROUND", true, [](auto& f) { return std::vector<Param>{f.Float(1e30L)}; }, ErMathError, ""},
            {"TRUNC", true, [nan](auto& f) { return std::vector<Param>{f.Float(nan)}; }, ErMathError, ""},
            // A typed read of an unsuitable parameter.
            {"LENGTH", true, [](auto& f) { return std::vector<Param>{f.Float(1)}; }, erException, "Type Mismatch"},
            // Counts a script can make too big for memory.
            {"PADL", true, [](auto& f) { return std::vector<Param>{f.Str("a"), f.Int(INT32_MAX)}; }, erOutOfMemory, ""},
            {"REPLICATE", true, [](auto& f) { return std::vector<Param>{f.Chr('a'), f.Int(INT32_MAX)}; }, erOutOfMemory,
             ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A routine fails by throwing (the call then answers false) or
            // by recording the error itself; either way the error is there.
            f.Call(c.name, c.function ? f.S32 : nullptr, c.params(f));
            // The answer of the call is not checked, since it differs between the two ways of
            // failing. Code and text must match in both.
            EXPECT_EQ(f.Error(), c.error);
            EXPECT_EQ(f.ErrorParam(), c.param);
        }
        // The text that is no integer leaves the conversion error's object
        // for the host, as a throw out of the routine would.
        f.Call("STRTOINT", f.S32, {f.Str("12a")});
        std::exception_ptr object = f.exec.TakeExceptionObject();
        // rethrow_exception needs a non-null pointer, so the test has to stop here if no object
        // was kept.
        ASSERT_TRUE(object);
        try {
            std::rethrow_exception(object);
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
        } catch (...) {
            ADD_FAILURE() << "not a conversion error";
        }
        // String and float results of the float cases use their own result kinds.
        EXPECT_FALSE(f.Call("SQRT", f.Extended, {f.Float(-4)}));
        EXPECT_EQ(f.Error(), ErMathError);
        // A negative number is refused, but NaN is not negative and passes through without an
        // error.
        EXPECT_TRUE(f.Call("SQRT", f.Extended, {f.Float(nan)}));  // NaN in, NaN out
        // NaN is unequal even to itself, so it has to be tested with isnan and not by comparison.
        EXPECT_TRUE(std::isnan(LoadExtended(ItemData(f.Result()))));
    }
    live.ExpectUnchanged();
}

// ---- routines on var strings -----------------------------------------------------------------------

TEST(Builtins, DeleteAndInsertChangeTheVariable) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        // For DELETE, a is the first position and b the count. For INSERT, other is the new text,
        // a is the position and b is not used.
        struct Case { const char* name; std::string start; std::string other; int32_t a, b; std::string expected; };
        // Positions count from 1: deleting 3 from position 2 of "abcdef" takes out "bcd" and
        // leaves "aef". A count past the end stops at the end, also for INT32_MAX, where position
        // plus count would overflow 32 bits. Delete does nothing for a position outside the text,
        // whereas Insert moves it to the nearest end: 0 puts the text in front and 100 puts it
        // behind.
        const Case cases[] = {
            {"DELETE", "abcdef", "", 2, 3, "aef"},
            {"DELETE", "abcdef", "", 5, 100, "abcd"},
            {"DELETE", "abcdef", "", 0, 2, "abcdef"},
            {"DELETE", "abcdef", "", 7, 1, "abcdef"},
            {"DELETE", "abcdef", "", 1, 0, "abcdef"},
            {"DELETE", "abc", "", 1, INT32_MAX, ""},
            {"INSERT", "abc", "XY", 2, 0, "aXYbc"},
            {"INSERT", "abc", "XY", 0, 0, "XYabc"},
            {"INSERT", "abc", "XY", 100, 0, "abcXY"},
            {"INSERT", "abc", "", 2, 0, "abc"},
            {"INSERT", "", "XY", 1, 0, "XY"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + c.start);
            PPSVariant s = f.StrVar(c.start);
            // The two routines take the variable in different places: Delete has it first, Insert
            // has it after the text to insert.
            bool ok = std::string(c.name) == "DELETE" ? f.Call("DELETE", nullptr, {f.Ref(s), f.Int(c.a), f.Int(c.b)})
                                                      : f.Call("INSERT", nullptr, {f.Str(c.other), f.Ref(s), f.Int(c.a)});
            ASSERT_TRUE(ok) << ErrorText(f.Error(), f.ErrorParam());
            EXPECT_EQ(NativeCallFixture::StrOf(s), c.expected);
        }
        // A variable that is not a string cannot be changed.
        PPSVariant i = f.IntVar(5);
        EXPECT_FALSE(f.Call("DELETE", nullptr, {f.Ref(i), f.Int(1), f.Int(1)}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
    }
    live.ExpectUnchanged();
}

// Delete and Insert change a string no one else holds where it lies: a
// copy another variable shares keeps its text, and a text inserted into its
// own string is inserted whole.
TEST(Builtins, DeleteAndInsertLeaveSharedTextAlone) {
    value_test::LiveCounts live;
    {
        // With shared set, a second reference to the same text is held while it is changed.
        struct Case { std::string start; bool shared; int32_t from, count; std::string expected; };
        const Case deletions[] = {
            {"abcdef", false, 2, 3, "aef"}, {"abcdef", true, 2, 3, "aef"},
            {"abcdef", false, 1, 6, ""},    {"abcdef", true, 1, 6, ""},
            {"abcdef", false, 6, 1, "abcde"},
        };
        for (const Case& c : deletions) {
            SCOPED_TRACE(c.start + (c.shared ? " shared" : ""));
            StrHandle h = StrCreate(c.start);
            // The added reference stands for another variable. It is given back through before at
            // the end of the case.
            if (c.shared) StrAddRef(h);
            const StrHandle before = h;
            // Raw bytes act as the variable's storage. Storing the handle adds no reference, so
            // the slot and h stand for the same one.
            uint8_t slot[sizeof(StrHandle)];
            StoreValue(slot, h);
            DeleteText(slot, c.from, c.count);
            // The handle must be read again, because the change may have put a different string in
            // the slot. Releasing the old h could then free the wrong one.
            h = LoadValue<StrHandle>(slot);
            EXPECT_EQ(StrView(h), c.expected);
            // The old handle may be used just in the shared case, where the extra reference keeps
            // it valid. Without it, the text may have been moved or freed.
            if (c.shared) {
                EXPECT_EQ(StrView(before), c.start);
                StrRelease(before);
            }
            StrRelease(h);
        }
        // Into itself, at its start, middle and end, unshared and shared;
        // long enough that a copy overlapping its source would show.
        std::string text;
        for (int i = 0; i < 500; ++i) text += char('a' + i % 26);
        // The text has 500 characters, so 1 is in front of it, 3 and 250 are inside and 501 is
        // directly behind the last one.
        for (int32_t at : {1, 3, 250, 501}) {
            // Kind 0 is a tight string, 1 a roomy one and 2 a shared one.
            for (int kind : {0, 1, 2}) {
                const bool roomy = kind == 1, shared = kind == 2;
                SCOPED_TRACE(std::to_string(at) + (roomy ? " roomy" : shared ? " shared" : ""));
                // A roomy string grows where it lies, so that the insertion
                // overlaps its source; a tight one moves as it grows.
                StrHandle h = StrCreate(roomy ? std::string(2000, '-') : text);
                // For the roomy kind this shortens 2000 characters to 500 and then writes the text
                // over the dashes. The length is set through the address of h because that may
                // replace the handle.
                std::memcpy(StrSetLength(&h, uint32_t(text.size())), text.data(), text.size());
                if (shared) StrAddRef(h);
                const StrHandle before = h;
                uint8_t slot[sizeof(StrHandle)];
                StoreValue(slot, h);
                // The inserted view points into the very string that is being changed, so the
                // insertion must not read from it after it has been moved or overwritten.
                InsertText(slot, StrView(h), at);
                h = LoadValue<StrHandle>(slot);
                std::string expected = text;
                // std::string counts from 0, hence at - 1. For 250 the result is 249 characters,
                // the 500 inserted ones and the remaining 251.
                expected.insert(size_t(at - 1), text);
                EXPECT_EQ(StrView(h), expected);
                // The other holder must still see the 500 old characters, although the same handle
                // was the source of the insertion.
                if (shared) {
                    EXPECT_EQ(StrView(before), text);
                    StrRelease(before);
                }
                StrRelease(h);
            }
        }
    }
    live.ExpectUnchanged();
}

TEST(Builtins, StrGetStrSetAndTheirRange) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        PPSVariant s = f.StrVar("abc");
        // The index counts from 1, so 3 is the last character of "abc".
        ASSERT_TRUE(f.Call("STRGET", f.Char, {f.Ref(s), f.Int(3)}));
        EXPECT_EQ(LoadValue<char>(ItemData(f.Result())), 'c');

        // These lie just outside the range 1 to 3, plus a negative one. Reading and writing must
        // refuse them with the same error, and StrSet takes the character first and the variable
        // last.
        for (int32_t index : {0, 4, -1}) {
            EXPECT_FALSE(f.Call("STRGET", f.Char, {f.Ref(s), f.Int(index)}));
            EXPECT_EQ(f.Error(), erCustomError);
            EXPECT_EQ(f.ErrorParam(), "Out of string range");
            EXPECT_FALSE(f.Call("STRSET", nullptr, {f.Chr('Z'), f.Int(index), f.Ref(s)}));
            EXPECT_EQ(f.Error(), erCustomError);
            EXPECT_EQ(f.ErrorParam(), "Out of string range");
        }
        // An empty string has no valid index, so even 1 is refused.
        PPSVariant empty = f.StrVar("");
        EXPECT_FALSE(f.Call("STRGET", f.Char, {f.Ref(empty), f.Int(1)}));
        EXPECT_EQ(f.ErrorParam(), "Out of string range");

        // StrSet changes only this variable, not another holder of the same text.
        PPSVariant other = f.NewVar(f.String);
        StrHandle shared = LoadValue<StrHandle>(ItemData(s));
        // The second variable needs a reference of its own, because StoreValue copies the bare
        // handle and both variables release what they hold.
        StrAddRef(shared);
        StoreValue(ItemData(other), shared);
        ASSERT_TRUE(f.Call("STRSET", nullptr, {f.Chr('Z'), f.Int(2), f.Ref(s)}));
        EXPECT_EQ(NativeCallFixture::StrOf(s), "aZc");
        EXPECT_EQ(NativeCallFixture::StrOf(other), "abc");
        // Before the write both variables shared one text with a count of two. Now each must hold
        // its own with a count of one, or a reference was lost or leaked.
        EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(ItemData(other))), 1u);
        EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(ItemData(s))), 1u);

        // A var parameter that is not a string variable.
        PPSVariant i = f.IntVar(1);
        EXPECT_FALSE(f.Call("STRGET", f.Char, {f.Ref(i), f.Int(1)}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
    }
    live.ExpectUnchanged();
}

TEST(Builtins, SetLength) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        struct Case { std::string start; int32_t n; std::string expected; };
        // Added characters are zero bytes, and the s suffix keeps them in the expected text, where
        // a plain literal would end at the first. A negative length counts as 0.
        const Case cases[] = {{"abc", 5, "abc\0\0"s}, {"abc", 1, "a"}, {"abc", 0, ""}, {"abc", -1, ""}, {"", 2, "\0\0"s}};
        for (const auto& c : cases) {
            PPSVariant s = f.StrVar(c.start);
            ASSERT_TRUE(f.Call("SETLENGTH", nullptr, {f.Ref(s), f.Int(c.n)}));
            EXPECT_EQ(NativeCallFixture::StrOf(s), c.expected);
        }
        PPSVariant s = f.StrVar("abc");
        // A length too big for memory must fail before the variable is touched, so its old text is
        // still there afterwards.
        EXPECT_FALSE(f.Call("SETLENGTH", nullptr, {f.Ref(s), f.Int(INT32_MAX)}));
        EXPECT_EQ(f.Error(), erOutOfMemory);
        EXPECT_EQ(NativeCallFixture::StrOf(s), "abc");
    }
    live.ExpectUnchanged();
}

// ---- any-value routines ---------------------------------------------------------------------------

TEST(Builtins, AssignedTestsTheReferenceBytes) {
    NativeCallFixture f;
    struct Case { TPSTypeRec* type; uint32_t bytes; int32_t expected; };
    // The value 0x100 has a zero low byte, so it counts as assigned just when both bytes of the
    // U16 are looked at. The class and interface values are made-up bytes that merely have to
    // differ from zero.
    const Case cases[] = {
        {f.Class, 0, 0}, {f.Class, 0x12, 1}, {f.String, 0, 0}, {f.U8, 0, 0}, {f.U8, 3, 1}, {f.U16, 0x100, 1},
        {f.S32, 0, 0},   {f.Intf, 7, 1},
    };
    // Declared with a value parameter; the compiler passes the variable by reference.
    const std::string modes = "\1\0"s;
    for (const auto& c : cases) {
        PPSVariant v = f.NewVar(c.type);
        // Only the type's own size is copied into the variable. A string is skipped, since its
        // bytes would be taken for a handle, and keeps the empty value it was created with.
        if (c.type->BaseType != BaseTypeAString) std::memcpy(ItemData(v), &c.bytes, c.type->RealSize);
        ASSERT_TRUE(f.Call("!ASSIGNED", f.U8, {f.Ref(v)}, &modes)) << int(c.type->BaseType);
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), c.expected) << int(c.type->BaseType);
        std::memset(ItemData(v), 0, c.type->RealSize);  // not a live handle
    }
    PPSVariant s = f.StrVar("a");
    ASSERT_TRUE(f.Call("!ASSIGNED", f.U8, {f.Ref(s)}, &modes));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 1);
    // A Double is not among the types that can be tested this way, so the call fails instead of
    // answering 0 or 1.
    PPSVariant d = f.NewVar(f.Double);
    EXPECT_FALSE(f.Call("!ASSIGNED", f.U8, {f.Ref(d)}, &modes));
    EXPECT_EQ(f.Error(), erCouldNotCallProc);
}

TEST(Builtins, SizeOfIsTheItemsDataSize) {
    NativeCallFixture f;
    // The fields lie without gaps: 1 + 4 + 2 bytes make the 7 expected below.
    TPSTypeRec* rec = f.types.Record({f.U8, f.S32, f.U16});
    // The image declares these routines by their headings alone; the
    // compiler pushes the added parameters without declaring them.
    std::string modes = "\1"s;
    ASSERT_TRUE(f.Call("SIZEOF", f.S32, {f.Typed(rec, [](uint8_t*) {})}, &modes));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 7);
    // A float parameter is an Extended item of 10 bytes.
    ASSERT_TRUE(f.Call("SIZEOF", f.S32, {f.Float(1)}, &modes));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 10);
    // A pointer item is not followed.
    PPSVariant v = f.NewVar(rec);
    // The answer is 12, the size of the pointer item itself, and not the 7 of the record it points
    // to.
    ASSERT_TRUE(f.Call("SIZEOF", f.S32, {f.Ref(v)}, &modes));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 12);
}

TEST(Builtins, ArrayLengthHandlers) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        const std::string get = "\1"s, set = "\0"s;  // the headings' modes, as in an image
        TPSTypeRec* arrType = f.types.DynArray(f.String);
        PPSVariant arr = f.NewVar(arrType);
        // The array starts empty and gets three elements, which the next call has to count through
        // the same reference.
        ASSERT_TRUE(f.Call("SETARRAYLENGTH", nullptr, {f.Ref(arr), f.Int(3)}, &set));
        ASSERT_TRUE(f.Call("GETARRAYLENGTH", f.S32, {f.Ref(arr)}, &get));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 3);
        // Elements count from 0, so this fills the last of the three. Shrinking to one element
        // must then release the string, or the live counts differ at the end.
        StoreValue<StrHandle>(ElementRef(NewTPSVariantIFC(arr, true), 2).Dta, StrCreate("x"));
        ASSERT_TRUE(f.Call("SETARRAYLENGTH", nullptr, {f.Ref(arr), f.Int(1)}, &set));  // releases the string
        EXPECT_EQ(DynArrayLength(ItemData(arr), arrType), 1u);

        // A negative length is an error here, while SetLength on a string takes it as 0.
        EXPECT_FALSE(f.Call("SETARRAYLENGTH", nullptr, {f.Ref(arr), f.Int(-1)}, &set));
        EXPECT_EQ(f.Error(), erOutOfMemory);

        // A string has a length too, but these routines accept just arrays and refuse it for
        // reading and for setting.
        PPSVariant s = f.StrVar("abc");
        EXPECT_FALSE(f.Call("GETARRAYLENGTH", f.S32, {f.Ref(s)}, &get));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
        EXPECT_FALSE(f.Call("SETARRAYLENGTH", nullptr, {f.Ref(s), f.Int(2)}, &set));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
    }
    live.ExpectUnchanged();
}

// ---- notification variables and variants -------------------------------------------------------------

TEST(Builtins, NotificationVariantsGoThroughTheHostCallbacks) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        // Without a host callback there is nothing to ask, so both routines fail instead of giving
        // an empty value.
        EXPECT_FALSE(f.Call("!NOTIFICATIONVARIANTGET", f.Var, {f.Str("x")}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
        EXPECT_FALSE(f.Call("!NOTIFICATIONVARIANTSET", nullptr, {f.Str("x"), f.Typed(f.Var, [](uint8_t*) {})}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);

        std::string lastName;
        int32_t lastValue = 0;
        // The added mark shows that the name reached the host and that the host's answer, not the
        // name itself, came back.
        f.exec.OnGetNVariant = [](TPSExec&, const std::string& name) { return Variant::FromString(name + "!"); };
        // The callback writes to the two locals by reference, so they must outlive the calls
        // below.
        f.exec.OnSetNVariant = [&](TPSExec&, const std::string& name, const Variant& v) {
            lastName = name;
            lastValue = v.ToInt32();
        };
        ASSERT_TRUE(f.Call("!NOTIFICATIONVARIANTGET", f.Var, {f.Str("abc")}));
        EXPECT_EQ(VariantAt(ItemData(f.Result())).ToString().str(), "abc!");
        ASSERT_TRUE(f.Call("!NOTIFICATIONVARIANTSET", nullptr,
                           {f.Str("n"), f.Typed(f.Var, [](uint8_t* d) { VariantAt(d) = Variant::FromInteger(9); })}));
        EXPECT_EQ(lastName, "n");
        EXPECT_EQ(lastValue, 9);
        // The value must be a variant, the result slot too.
        EXPECT_FALSE(f.Call("!NOTIFICATIONVARIANTSET", nullptr, {f.Str("n"), f.Int(1)}));
        // The callback is set by now, so this failure comes from the integer result slot.
        EXPECT_FALSE(f.Call("!NOTIFICATIONVARIANTGET", f.S32, {f.Str("x")}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
    }
    live.ExpectUnchanged();
}

TEST(Builtins, VariantRoutines) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        // Null and Unassigned give two different values, and the table below checks that neither
        // test accepts the other's: VarIsEmpty is 0 for Null.
        ASSERT_TRUE(f.Call("NULL", f.Var, {}));
        EXPECT_TRUE(VariantAt(ItemData(f.Result())).IsNull());
        ASSERT_TRUE(f.Call("UNASSIGNED", f.Var, {}));
        EXPECT_TRUE(VariantAt(ItemData(f.Result())).IsEmpty());

        auto variantParam = [&](Variant v) {
            // The shared pointer travels inside the callback and keeps the value alive after this
            // function has returned, until the parameter is filled.
            auto shared = std::make_shared<Variant>(std::move(v));
            return f.Typed(f.Var, [shared](uint8_t* d) { VariantAt(d) = *shared; });
        };
        struct Case { const char* name; Variant value; int32_t expected; };
        // The integer 0 is an ordinary value and must not pass for Null.
        const Case cases[] = {
            {"VARISEMPTY", Variant(), 1},       {"VARISEMPTY", Variant::Null(), 0},
            {"VARISNULL", Variant::Null(), 1},  {"VARISNULL", Variant::FromInteger(0), 0},
            {"VARTYPE", Variant::FromInteger(5), varInteger},
            {"VARTYPE", Variant::FromString("s"), varString},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // VarType answers with a 16-bit type code and the two tests with a byte, so the result
            // slot depends on the routine.
            ASSERT_TRUE(f.Call(c.name, c.name == std::string("VARTYPE") ? f.U16 : f.U8, {variantParam(c.value)}));
            EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), c.expected);
        }
        // A value that is not a variant is converted first.
        ASSERT_TRUE(f.Call("VARTYPE", f.U16, {f.Int(3)}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), varInteger);
    }
    live.ExpectUnchanged();
}

// ---- exceptions -------------------------------------------------------------------------------------------

TEST(Builtins, RaiseExceptionAndTheRecordedError) {
    NativeCallFixture f;
    // The call itself succeeds: the routine raises by recording the error, not by failing.
    ASSERT_TRUE(f.Call("RAISEEXCEPTION", nullptr, {f.Int(erCustomError), f.Str("x")}));
    EXPECT_EQ(f.Error(), erCustomError);
    EXPECT_EQ(f.ErrorParam(), "x");

    // Codes the engine does not have still raise.
    ASSERT_TRUE(f.Call("RAISEEXCEPTION", nullptr, {f.Int(77), f.Str("y")}));
    EXPECT_EQ(f.Error(), erCustomError);
    EXPECT_EQ(f.ErrorParam(), "y");

    // The Exception... functions read the recorded error without clearing it.
    auto readAfter = [&](const char* name, TPSTypeRec* type) {
        // The stack is emptied so that the result slot is its top item when the routine runs. This
        // also ends the life of the previous result, so a returned variant must be read before the
        // next call.
        f.exec.RunStack().ClearItems();
        PPSVariant r = f.exec.RunStack().PushValue(type);
        TPSExternalProcRec rec(&f.exec);
        rec.Name = name;
        rec.Decl = "\1"s;
        // Resolving fills in ProcPtr from the name and must come before the call.
        EXPECT_TRUE(f.exec.ResolveImport(rec.Name, rec));
        EXPECT_TRUE(rec.ProcPtr(f.exec, rec, f.exec.GlobalVars(), f.exec.RunStack()));
        return r;
    };
    // The four numbers and texts differ from one another, so a function that reads the wrong field
    // is noticed.
    f.exec.RecordException(4, 17, ErDivideByZero, "p", nullptr);
    EXPECT_EQ(NativeCallFixture::IntOf(readAfter("EXCEPTIONTYPE", f.S32)), ErDivideByZero);
    EXPECT_EQ(NativeCallFixture::StrOf(readAfter("EXCEPTIONPARAM", f.String)), "p");
    EXPECT_EQ(NativeCallFixture::IntOf(readAfter("EXCEPTIONPROC", f.U32)), 4);
    EXPECT_EQ(NativeCallFixture::IntOf(readAfter("EXCEPTIONPOS", f.U32)), 17);
    // Four reads later the error is still recorded.
    EXPECT_EQ(f.Error(), ErDivideByZero);
    f.exec.RunStack().ClearItems();
}

TEST(Builtins, RaiseLastExceptionRecordsTheSameErrorWithItsObject) {
    NativeCallFixture f;
    auto object = std::make_exception_ptr(EZeroDivide("float division"));
    // Recorded before OnException is set, so the counter below sees just what the routine itself
    // causes.
    f.exec.RecordException(2, 30, ErDivideByZero, "q", object);
    TPSExternalProcRec rec(&f.exec);
    rec.Name = "RAISELASTEXCEPTION";
    // One zero byte declares a procedure without result or parameters. Without the s suffix the
    // literal would give an empty string.
    rec.Decl = "\0"s;
    ASSERT_TRUE(f.exec.ResolveImport(rec.Name, rec));
    int told = 0;
    f.exec.OnException = [&](TPSExec&, TPSError, const std::string&, const std::exception_ptr&, uint32_t, uint32_t) {
        ++told;
    };
    // Called directly with nothing pushed, and it answers true because the error is recorded again
    // and not thrown.
    ASSERT_TRUE(rec.ProcPtr(f.exec, rec, f.exec.GlobalVars(), f.exec.RunStack()));
    EXPECT_EQ(told, 0);  // recorded again at its own place, not reported anew
    EXPECT_EQ(f.exec.ExceptionCode(), ErDivideByZero);
    EXPECT_EQ(f.exec.ExceptionString(), "q");
    EXPECT_EQ(f.exec.ExceptionProcNo(), 2u);
    EXPECT_EQ(f.exec.ExceptionPos(), 30u);
    // Equal exception pointers refer to the same object, so the original was kept and not a copy
    // of it.
    EXPECT_EQ(f.exec.LastError().ExceptionObject, object);
}

// ---- declarations ---------------------------------------------------------------------------------------------

TEST(Builtins, ADeclarationThatDoesNotMatchIsRefused) {
    NativeCallFixture f;
    PPSVariant s = f.StrVar("abc");
    struct Case { const char* name; std::string modes; };
    // Reading the first: \1 is the result, the next \0 passes the string by value where StrGet
    // needs a variable, and the last is the index. An empty string lacks even the byte for the
    // result.
    const Case cases[] = {
        {"STRGET", "\1\0\0"s},      // string by value
        {"INTTOSTR", "\0\0"s},      // no result
        {"COPY", "\1\0\0"s},        // a parameter missing
        {"SIZEOF", ""s},            // cannot be called
        {"DELETE", "\0\1\0\0\0"s},  // one too many
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two parameters are passed each time and need not suit the routine, since its
        // declaration alone has to be refused.
        EXPECT_FALSE(f.Call(c.name, f.S32, {f.Ref(s), f.Int(1)}, &c.modes));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
    }
    // The text left over is from the last case and names the routine that was refused.
    EXPECT_NE(f.ErrorParam().find("DELETE"), std::string::npos);
    // Delete was given this variable by reference, so its text shows that nothing ran before the
    // refusal.
    EXPECT_EQ(NativeCallFixture::StrOf(s), "abc");
}

TEST(Builtins, MissingStackItemsAreRefusedNotRead) {
    NativeCallFixture f;
    f.exec.RunStack().ClearItems();
    for (const auto& b : BuiltinRoutines()) {
        SCOPED_TRACE(b.Name);
        TPSExternalProcRec rec(&f.exec);
        rec.Name = std::string(b.Name);
        rec.Decl = std::string(b.ParamModes);
        // Importing works without looking at the stack, so a failure below belongs to the call.
        ASSERT_TRUE(f.exec.ResolveImport(rec.Name, rec));
        // A mode string of one zero byte has neither result nor parameters, so an empty stack is
        // right for it.
        if (b.ParamModes == "\0"sv) continue;  // takes nothing from the stack
        // Answering false and throwing an engine exception both count as a refusal. Another kind
        // of exception is not caught here and fails the test.
        bool ok = true;
        try {
            ok = rec.ProcPtr(f.exec, rec, f.exec.GlobalVars(), f.exec.RunStack());
        } catch (const Exception&) {
            ok = false;
        }
        EXPECT_FALSE(ok);
        // Cleared so that an error from one routine is not carried into the next.
        f.ClearError();
    }
}

}  // namespace

// A routine runs as an op of the fast tier only while it is the built-in
// itself: a host's routine registered under the same name is called.
TEST(BuiltinOps, OnlyTheBuiltInsOwnBindingIsAnOp) {
    // One engine serves the whole loop, and each name loses its built-in binding there once its
    // own checks are done.
    TPSExec exec;
    for (const char* name : {"LENGTH", "INTTOSTR", "ROUND", "TRUNC", "SQRT", "ABS", "POS", "COPY", "STRTOINT", "DELETE",
                             "VARTYPE", "GETARRAYLENGTH", "SETARRAYLENGTH", "STRGET", "STRSET", "INSERT",
                             "UPPERCASE", "LOWERCASE", "SIN", "COS", "INT", "PI", "TRIM", "STRTOINTDEF"}) {
        SCOPED_TRACE(name);
        TPSExternalProcRec rec(&exec);
        rec.Name = name;
        const TPSNamedProc* builtin = exec.LookupNamedProc(name);
        ASSERT_NE(builtin, nullptr);
        // Name, binding and modes are put together by hand as an import would have them. The
        // lookup must accept this record first, or the refusals below would prove nothing.
        rec.ProcPtr = builtin->ProcPtr;
        for (const TPSBuiltinRoutine& b : BuiltinRoutines())
            if (b.Name == name) rec.Decl = b.ParamModes;
        EXPECT_NE(FindBuiltin(rec), nullptr);
        // Declared otherwise by the image: the native call reports it.
        const std::string declared = rec.Decl;
        // One more mode byte declares a parameter too many, while name and binding still match.
        rec.Decl += '\1';
        EXPECT_EQ(FindBuiltin(rec), nullptr);
        // The right modes are put back so that the next refusals can come from the binding alone.
        rec.Decl = declared;
        exec.RegisterNamedProc(name, [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return true; });
        // Registering under the same name replaces what the lookup finds, so the record now holds
        // the host's routine.
        rec.ProcPtr = exec.LookupNamedProc(name)->ProcPtr;
        EXPECT_EQ(FindBuiltin(rec), nullptr);
        // A plain function, as some built-ins are bound, but the host's own.
        exec.RegisterNamedProc(name, +[](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return true; });
        // The plus sign turned the lambda into a function pointer, so the type of the callable can
        // match a built-in's and the function itself has to be compared.
        rec.ProcPtr = exec.LookupNamedProc(name)->ProcPtr;
        EXPECT_EQ(FindBuiltin(rec), nullptr);
    }
    // Another built-in's binding under a name of these is not one either,
    // of a callable of its own type or (GETARRAYLENGTH and SETARRAYLENGTH)
    // a plain function like it.
    struct Other {
        const char* name;
        std::string decl;
        const char* bindingOf;
    };
    // The length is given because the mode string contains a zero byte, at which a plain literal
    // would end.
    for (const Other& o : {Other{"LENGTH", std::string("\1\0", 2), "UPPERCASE"},
                           Other{"GETARRAYLENGTH", std::string("\1", 1), "SETARRAYLENGTH"}}) {
        SCOPED_TRACE(o.name);
        TPSExternalProcRec rec(&exec);
        rec.Name = o.name;
        rec.Decl = o.decl;
        // A new engine is used because the loop above has replaced these names in exec. The
        // binding is taken before that temporary engine is destroyed.
        rec.ProcPtr = TPSExec().LookupNamedProc(o.bindingOf)->ProcPtr;
        EXPECT_EQ(FindBuiltin(rec), nullptr);
        // With its own binding the same record is accepted, so the refusal above was not due to
        // the name or the modes.
        rec.ProcPtr = TPSExec().LookupNamedProc(o.name)->ProcPtr;
        EXPECT_NE(FindBuiltin(rec), nullptr);
    }
}
