/*
 * Checks how runtime errors are put into words, stored and derived from C++ exceptions. A table
 * fixes the text for each code, an instance counter shows how long an error record holds an
 * exception object, and a table of thrown types fixes the code that each becomes. The last test
 * passes errors to a sink that logs which of its two entry points was called and stores the error
 * in a real record, so that route and final text are seen together.
 */
#include "script/vm/run_errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// The code is a plain byte and not the enumeration, so that rows can also hold numbers without a
// name, such as 25 and 255.
struct TextCase {
    uint8_t code;
    const char* param;
    const char* text;
};

// Every code once with a parameter that must not show, plus the codes
// that take their parameter in each of their forms.
constexpr TextCase kTextCases[] = {
    {ErNoError, "x", "No Error"},
    {erCannotImport, "Foo", "Cannot Import Foo"},
    {erCannotImport, "procedure Foo;\r\nbegin", "Cannot Import procedure Foo;"},
    {erCannotImport, "", "Cannot Import "},
    {erInvalidType, "x", "Invalid Type"},
    {ErInternalError, "x", "Internal error"},
    {erInvalidHeader, "x", "Invalid Header"},
    {erInvalidOpcode, "x", "Invalid Opcode"},
    {erInvalidOpcodeParameter, "x", "Invalid Opcode Parameter"},
    {erNoMainProc, "x", "no Main Proc"},
    {erOutOfGlobalVarsRange, "x", "Out of Global Vars range"},
    {erOutOfProcRange, "x", "Out of Proc Range"},
    {ErOutOfRange, "x", "Out Of Range"},
    {erOutOfStackRange, "x", "Out Of Stack Range"},
    {ErTypeMismatch, "x", "Type Mismatch"},
    {erUnexpectedEof, "x", "Unexpected End Of File"},
    {erVersionError, "x", "Version error"},
    {ErDivideByZero, "x", "divide by Zero"},
    {ErMathError, "x", "Math error"},
    {erCouldNotCallProc, "", "Could not call proc"},
    {erCouldNotCallProc, "MessageBox", "Could not call proc (MessageBox)"},
    {erOutofRecordRange, "x", "Out of Record Fields Range"},
    {erOutOfMemory, "x", "Out Of Memory"},
    {erException, "Type Mismatch", "Exception: Type Mismatch"},
    {erException, "a\nb %s %d", "Exception: a\nb %s %d"},
    {erNullPointerException, "x", "Null Pointer Exception"},
    {erNullVariantError, "x", "Null variant error"},
    {eInterfaceNotSupported, "x", "Interface not supported"},
    {erCustomError, "My own text %s", "My own text %s"},
    {erCustomError, "", ""},
    {25, "x", "Unknown error (25)"},
    {255, "", "Unknown error (255)"},
};

// An import error shows only the first line of its parameter, so a declaration followed by a line
// break and "begin" ends at "Foo;". Texts of erException and erCustomError are shown whole, and
// percent signs in them are not taken as formats.
TEST(RunErrors, ErrorTextOfEveryCode) {
    bool seen[TPSErrorCount] = {};
    for (const auto& c : kTextCases) {
        EXPECT_EQ(ErrorText(c.code, c.param), c.text) << "code " << int(c.code) << " param " << c.param;
        EXPECT_EQ(RuntimeErrorToText(c.code, c.param), c.text);
        // The bound keeps rows with unknown codes, such as 255, from writing past the array.
        if (c.code < TPSErrorCount) seen[c.code] = true;
    }
    // Fails when a code below TPSErrorCount has no row, so a newly added code needs one in the
    // table.
    for (uint8_t code = 0; code < TPSErrorCount; ++code) EXPECT_TRUE(seen[code]) << "no case for " << int(code);
}

TEST(RunErrors, CodeNamesAndMessageTable) {
    EXPECT_STREQ(ErrorCodeName(ErNoError), "ErNoError");
    EXPECT_STREQ(ErrorCodeName(erOutOfMemory), "erOutOfMemory");
    EXPECT_STREQ(ErrorCodeName(erCustomError), "erCustomError");
    // An unknown code gives an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(ErrorCodeName(25), "");
    // Pins the size of the message table, so adding or removing a message means changing this
    // number. The count used as an index, one past the last message, gives an empty text.
    EXPECT_EQ(int(TPSRuntimeMessageCount), 40);
    EXPECT_STREQ(RuntimeMessageText(rps_unknownidentifier), "Unknown Identifier");
    EXPECT_STREQ(RuntimeMessageText(rps_invalidarray), "Invalid array");
    EXPECT_STREQ(RuntimeMessageText(rps_oleerror), "OLE error %.8x");
    EXPECT_STREQ(RuntimeMessageText(rps_canonlysendlastitem), "Can only remove last item from stack");
    EXPECT_STREQ(RuntimeMessageText(rps_unknownmethod), "Unknown method");
    EXPECT_STREQ(RuntimeMessageText(TPSRuntimeMessageCount), "");
}

// Counts live instances, to see when the record lets an exception go.
struct CountedError : std::runtime_error {
    // The tests read this between steps, so each instance must be gone before a check expects 0.
    static inline int live = 0;
    CountedError() : std::runtime_error("counted") { ++live; }
    // Copies must count as well, because make_exception_ptr copies its argument: the temporary
    // makes 1, the copy 2, and the temporary's end brings it back to 1. Uncounted copies would
    // drive the number below zero.
    CountedError(const CountedError& o) : std::runtime_error(o) { ++live; }
    ~CountedError() override { --live; }
};

// The inner block ends the record's life before the last check, which could not see the release
// otherwise.
TEST(RunErrors, RecordKeepsTheLatestExceptionObjectOnly) {
    {
        TPSErrorRecord rec;
        EXPECT_EQ(rec.Code, ErNoError);
        EXPECT_EQ(rec.ProcNo, NoErrorProc);
        rec.Store(1, 2, erException, "counted", std::make_exception_ptr(CountedError()));
        EXPECT_EQ(CountedError::live, 1);
        EXPECT_EQ(rec.Text(), "Exception: counted");
        // Storing an error without an object must drop the one held before, or a later error would
        // carry an unrelated exception.
        rec.Store(4, 5, ErTypeMismatch, "", nullptr);
        EXPECT_EQ(CountedError::live, 0);
        EXPECT_EQ(rec.Text(), "Type Mismatch");
        // Stored again so that the record is destroyed while it still holds an object.
        rec.Store(1, 2, erException, "counted", std::make_exception_ptr(CountedError()));
    }
    EXPECT_EQ(CountedError::live, 0);  // freed with the record
}

// param is the text expected in the converted error; it is empty where the code alone says enough
// or the thrown value has no message.
struct NativeCase {
    std::exception_ptr ex;
    TPSError code;
    const char* param;
    bool keepsObject;
};

TEST(RunErrors, NativeExceptionsBecomeEngineErrors) {
    // A type without any base class offers no message, yet it still becomes erException and its
    // object is kept.
    struct NotAnException {};
    const NativeCase cases[] = {
        {std::make_exception_ptr(EDivByZero("Division by zero")), ErDivideByZero, "", true},
        {std::make_exception_ptr(EZeroDivide("Floating point division by zero")), ErDivideByZero, "", true},
        {std::make_exception_ptr(EMathError("Floating point overflow")), ErMathError, "", true},
        {std::make_exception_ptr(EOutOfMemory()), erOutOfMemory, "", true},
        {std::make_exception_ptr(std::bad_alloc()), erOutOfMemory, "", true},
        {std::make_exception_ptr(EConvertError("'x' is not a valid integer")), erException,
         "'x' is not a valid integer", true},
        {std::make_exception_ptr(std::runtime_error("plain")), erException, "plain", true},
        {std::make_exception_ptr(NotAnException()), erException, "", true},
    };
    for (const auto& c : cases) {
        TPSConvertedError e = ConvertNativeException(c.ex);
        EXPECT_EQ(e.Code, c.code) << c.param;
        EXPECT_EQ(e.Param, c.param);
        EXPECT_EQ(bool(e.ExceptionObject), c.keepsObject);
        EXPECT_FALSE(e.HasPlace);
    }
    // An engine exception already carries its procedure and position, so the conversion takes them
    // over and keeps no object. As erCustomError its message is shown unchanged, without the
    // "Exception: " prefix.
    TPSConvertedError e = ConvertNativeException(std::make_exception_ptr(EPSException("Out Of Range", nullptr, 7, 99)));
    EXPECT_EQ(e.Code, erCustomError);
    EXPECT_EQ(e.Param, "Out Of Range");
    EXPECT_TRUE(e.HasPlace);
    EXPECT_EQ(e.ProcNo, 7u);
    EXPECT_EQ(e.Position, 99u);
    EXPECT_FALSE(e.ExceptionObject);
}

// Adds one letter per call, R for an error that brings its own place and C for one reported
// without. The letters pile up over the test, so the string shows order and number of calls.
struct SinkSpy : TPSErrorSink {
    std::string calls;
    TPSErrorRecord rec;
    void RecordException(uint32_t p, uint32_t pos, TPSError code, const std::string& param,
                         std::exception_ptr ex) override {
        calls += "R";
        rec.Store(p, pos, code, param, ex);
    }
    void ReportRuntimeError(TPSError code, const std::string& param, std::exception_ptr ex) override {
        calls += "C";
        // This entry point receives no place, so zeros are stored for procedure and position.
        rec.Store(0, 0, code, param, ex);
    }
};

TEST(RunErrors, RaisingAndRecordingGoThroughTheSink) {
    SinkSpy sink;
    RaiseRuntimeError(&sink, ErOutOfRange);
    // A null sink is ignored: the log below still holds just the one C from the call before.
    RaiseRuntimeError(nullptr, ErOutOfRange);  // nothing to record on
    EXPECT_EQ(sink.calls, "C");
    EXPECT_EQ(sink.rec.Code, ErOutOfRange);
    EXPECT_EQ(sink.rec.Param, "");

    // The exception knows its place (procedure 2, position 40), so it goes through
    // RecordException. The plain exception further down has none and goes through
    // ReportRuntimeError.
    RecordNativeException(&sink, std::make_exception_ptr(EPSException("inner", nullptr, 2, 40)));
    EXPECT_EQ(sink.calls, "CR");
    EXPECT_EQ(sink.rec.Code, erCustomError);
    EXPECT_EQ(sink.rec.Position, 40u);
    EXPECT_EQ(sink.rec.Text(), "inner");

    RecordNativeException(&sink, std::make_exception_ptr(Exception("boom")));
    EXPECT_EQ(sink.calls, "CRC");
    EXPECT_EQ(sink.rec.Text(), "Exception: boom");
    EXPECT_TRUE(sink.rec.ExceptionObject);
}

}  // namespace
