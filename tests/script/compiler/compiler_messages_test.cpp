/*
 * Checks the texts of compiler messages, the position each one carries and the list that collects
 * them. Tables pair the error, hint and warning kinds with their numbers and wording, and the
 * first tests build messages by hand from them to compare the short and the full form. The list
 * tests then let a real tokenizer supply the positions, once through direct calls and once through
 * its error event. The last tests cover the exception's texts and the numbering of the shared text
 * table. Wording is compared exactly, so a changed blank or capital letter fails here.
 */
#include "script/compiler/compiler_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every error kind: value, short text for the parameter "FOO".
struct ErrorCase { TPSPascalCompilerErrorType kind; int value; const char* text; };
// The number is written out beside the name, so inserting or moving an enumerator fails the test
// even when the texts still fit. Where the expected text holds FOO the parameter must show up;
// ecCustomError has nothing but the parameter.
const ErrorCase kErrors[] = {
    {ecUnknownIdentifier, 0, "Unknown identifier 'FOO'"},
    {ecIdentifierExpected, 1, "Identifier expected"},
    {ecCommentError, 2, "Comment error"},
    {ecStringError, 3, "String error"},
    {ecCharError, 4, "Char error"},
    {ecSyntaxError, 5, "Syntax error"},
    {ecUnexpectedEndOfFile, 6, "Unexpected end of file"},
    {ecSemicolonExpected, 7, "Semicolon (';') expected"},
    {ecBeginExpected, 8, "'BEGIN' expected"},
    {ecPeriodExpected, 9, "period ('.') expected"},
    {ecDuplicateIdentifier, 10, "Duplicate identifier 'FOO'"},
    {ecColonExpected, 11, "colon (':') expected"},
    {ecUnknownType, 12, "Unknown type 'FOO'"},
    {ecCloseRoundExpected, 13, "Close round expected"},
    {ecTypeMismatch, 14, "Type mismatch"},
    {ecInternalError, 15, "Internal error (FOO)"},
    {ecAssignmentExpected, 16, "Assignment expected"},
    {ecThenExpected, 17, "'THEN' expected"},
    {ecDoExpected, 18, "'DO' expected"},
    {ecNoResult, 19, "No result"},
    {ecOpenRoundExpected, 20, "open round ('(')expected"},
    {ecCommaExpected, 21, "comma (',') expected"},
    {ecToExpected, 22, "'TO' expected"},
    {ecIsExpected, 23, "is ('=') expected"},
    {ecOfExpected, 24, "'OF' expected"},
    {ecCloseBlockExpected, 25, "Close block(']') expected"},
    {ecVariableExpected, 26, "Variable Expected"},
    {ecStringExpected, 27, "String Expected"},
    {ecEndExpected, 28, "'END' expected"},
    {ecUnSetLabel, 29, "Label 'FOO' not set"},
    {ecNotInLoop, 30, "Not in a loop"},
    {ecInvalidJump, 31, "Invalid jump"},
    {ecOpenBlockExpected, 32, "Open Block ('[') expected"},
    {ecWriteOnlyProperty, 33, "Write-only property"},
    {ecReadOnlyProperty, 34, "Read-only property"},
    {ecClassTypeExpected, 35, "Class type expected"},
    {ecCustomError, 36, "FOO"},
    {ecDivideByZero, 37, "Divide by Zero"},
    {ecMathError, 38, "Math Error"},
    {ecUnsatisfiedForward, 39, "Unsatisfied Forward FOO"},
    {ecForwardParameterMismatch, 40, "Forward Parameter Mismatch"},
    {ecInvalidnumberOfParameters, 41, "Invalid number of parameters"},
};

struct HintCase { TPSPascalCompilerHintType kind; int value; const char* text; };
// The last two rows cast numbers that have no hint kind of their own, 3 just past the named ones
// and 255 far beyond. Both must give the fallback text without the parameter.
const HintCase kHints[] = {
    {ehVariableNotUsed, 0, "Variable 'FOO' never used"},
    {ehFunctionNotUsed, 1, "Function 'FOO' never used"},
    {ehCustomHint, 2, "FOO"},
    {TPSPascalCompilerHintType(3), 3, "Unknown hint"},
    {TPSPascalCompilerHintType(255), 255, "Unknown hint"},
};

struct WarningCase { TPSPascalCompilerWarningType kind; int value; const char* text; };
const WarningCase kWarnings[] = {
    {ewCalculationAlwaysEvaluatesTo, 0, "Calculation always evaluates to FOO"},
    {ewIsNotNeeded, 1, "FOO is not needed"},
    {ewAbstractClass, 2, "Abstract Class Construction"},
    {ewCustomWarning, 3, "FOO"},
    {TPSPascalCompilerWarningType(4), 4, "Unknown warning"},
};

// M is the message class and K its kind enumeration, deduced from the argument, so callers name
// only the class. The offset is fixed at 0 because the full text shows just module, row and
// column.
template <class M, class K>
M makeMessage(K kind, const char* param, const char* module, uint32_t row, uint32_t col) {
    M m;
    m.Kind = kind;
    m.ParamText = param;
    m.Module = module;
    m.SetSourcePosition(0, row, col);
    return m;
}

}  // namespace

TEST(CompilerMessages, ErrorKindsShortAndFullTexts) {
    // Ties the table to the enumeration: a kind that is counted but has no row here stops the test
    // before the loop.
    ASSERT_EQ(std::size(kErrors), size_t(CompilerErrorKindCount));
    for (const ErrorCase& c : kErrors) {
        EXPECT_EQ(int(c.kind), c.value) << c.text;
        auto m = makeMessage<TPSPascalCompilerError>(c.kind, "FOO", "", 3, 7);
        EXPECT_EQ(m.MessageKindText(), "Error");
        EXPECT_EQ(m.FormatShortMessage(), c.text);
        EXPECT_EQ(m.FormatFullMessage(), std::string("[Error] (3:7): ") + c.text);
    }
}

TEST(CompilerMessages, HintAndWarningKinds) {
    for (const HintCase& c : kHints) {
        EXPECT_EQ(int(c.kind), c.value) << c.text;
        auto m = makeMessage<TPSPascalCompilerHint>(c.kind, "FOO", "unit.inc", 12, 1);
        EXPECT_EQ(m.FormatShortMessage(), c.text);
        // With a module set, its name is joined to the position without a blank, as in
        // unit.inc(12:1). With an empty one, as for the errors above, the bracket follows the tag
        // directly.
        EXPECT_EQ(m.FormatFullMessage(), std::string("[Hint] unit.inc(12:1): ") + c.text);
    }
    for (const WarningCase& c : kWarnings) {
        EXPECT_EQ(int(c.kind), c.value) << c.text;
        auto m = makeMessage<TPSPascalCompilerWarning>(c.kind, "FOO", "a", 1, 100);
        EXPECT_EQ(m.FormatShortMessage(), c.text);
        EXPECT_EQ(m.FormatFullMessage(), std::string("[Warning] a(1:100): ") + c.text);
    }
}

// The parameter is an argument, never a format: '%' in it stays as it is.
TEST(CompilerMessages, ParameterIsTakenLiterally) {
    auto e = makeMessage<TPSPascalCompilerError>(ecUnknownIdentifier, "%s%d", "", 1, 1);
    EXPECT_EQ(e.FormatShortMessage(), "Unknown identifier '%s%d'");
    // A custom error is the parameter itself. Used as a format, the "% d" in "50% done" would be
    // read as a conversion.
    auto custom = makeMessage<TPSPascalCompilerError>(ecCustomError, "50% done: %s", "", 1, 1);
    EXPECT_EQ(custom.FormatShortMessage(), "50% done: %s");
    auto fixed = makeMessage<TPSPascalCompilerError>(ecTypeMismatch, "ignored", "", 1, 1);
    EXPECT_EQ(fixed.FormatShortMessage(), "Type mismatch");
    // 42 is one past the last kind, 41, and yields the fallback text; its parameter X is dropped.
    auto outside = makeMessage<TPSPascalCompilerError>(TPSPascalCompilerErrorType(42), "X", "", 1, 1);
    EXPECT_EQ(outside.FormatShortMessage(), "Unknown error");
}

TEST(CompilerMessages, ParserErrorsBecomeErrorKinds) {
    EXPECT_EQ(CompilerErrorForParserError(iCommentError), ecCommentError);
    EXPECT_EQ(CompilerErrorForParserError(iStringError), ecStringError);
    EXPECT_EQ(CompilerErrorForParserError(iCharError), ecCharError);
    EXPECT_EQ(CompilerErrorForParserError(iSyntaxError), ecSyntaxError);
    // iNoError has no counterpart of its own and falls to the syntax error.
    EXPECT_EQ(CompilerErrorForParserError(iNoError), ecSyntaxError);
}

// Messages take the position of the token current when they are made and
// keep the order in which they arose.
TEST(CompilerMessageList, PositionsFromParserAndOrder) {
    TPSPascalParser parser;
    parser.SetSourceText("var\n  x: Foo;");
    // SetSourceText already scans the first token, so one step moves from var to x.
    parser.NextToken();  // x
    TPSCompilerMessageList list;
    list.AddHintMessage(&parser, "", ehVariableNotUsed, "x");
    // Two steps pass the colon and reach Foo. The hint added before keeps (2:3), so a message
    // stores its position when it is made and does not ask the parser when it is formatted.
    parser.NextToken();
    parser.NextToken();  // Foo
    TPSPascalCompilerError& e = list.AddErrorMessage(&parser, "", ecUnknownType, "Foo");
    // Without a parser there is no token to take a position from, and the message stands at (0:0).
    list.AddWarningMessage(nullptr, "mod", ewIsNotNeeded, "y");

    ASSERT_EQ(list.GetMessageCount(), 3u);
    // The reference returned for the error still names the stored object after a further message
    // was added, so it can be edited later, as done below. An index equal to the count gives null.
    EXPECT_EQ(list.GetMessageItem(1), &e);
    EXPECT_EQ(list.GetMessageItem(3), nullptr);
    EXPECT_EQ(list.GetMessageItem(0)->FormatFullMessage(), "[Hint] (2:3): Variable 'x' never used");
    // Offsets count from 0, rows and columns from 1. Three letters, the line break, two blanks, x,
    // the colon and a blank make nine characters before Foo.
    EXPECT_EQ(e.Pos, 9u);
    EXPECT_EQ(e.FormatFullMessage(), "[Error] (2:6): Unknown type 'Foo'");
    EXPECT_EQ(list.GetMessageItem(2)->FormatFullMessage(), "[Warning] mod(0:0): y is not needed");
    EXPECT_TRUE(list.HasErrors());

    // The preprocessor's mapping moves a message into its include file.
    e.SetSourcePosition(4, 1, 5);
    e.Module = "lib.inc";
    // The full text is put together on demand, so it follows the new module and position.
    EXPECT_EQ(e.FormatFullMessage(), "[Error] lib.inc(1:5): Unknown type 'Foo'");
    EXPECT_EQ(e.Pos, 4u);

    list.Clear();
    EXPECT_EQ(list.GetMessageCount(), 0u);
    EXPECT_FALSE(list.HasErrors());
    list.AddHintMessage(&parser, "", ehCustomHint, "just a hint");
    EXPECT_FALSE(list.HasErrors());
}

// A scan error reported through the parser's event points at the bad character.
TEST(CompilerMessageList, ScanErrorMessageFromParserEvent) {
    TPSPascalParser parser;
    TPSCompilerMessageList list;
    // The handler is set before the text, because setting the text already starts scanning. It
    // converts the scan error's kind and passes the tokenizer on, from which the message takes its
    // position.
    parser.OnParserError = [&](TPSPascalParser& p, TPSParserErrorKind kind) {
        list.AddErrorMessage(&p, "", CompilerErrorForParserError(kind), "");
    };
    parser.SetSourceText("begin\r\n  x := 'abc\r\nend.");
    while (parser.TokenId != CSTI_EOF) parser.NextToken();
    // Scanning goes on to the end of the text after the open string, which is reported just once.
    // The position is that of the opening quote: line two starts at offset 7, behind the CR LF
    // pair, so offset 14 is column 8.
    ASSERT_EQ(list.GetMessageCount(), 1u);
    EXPECT_EQ(list.GetMessageItem(0)->FormatFullMessage(), "[Error] (2:8): String error");
    EXPECT_EQ(list.GetMessageItem(0)->Pos, 14u);
}

TEST(EPSCompilerException, TextsWithName) {
    struct Case { TPSCompilerText id; const char* name; const char* text; };
    // A name is used only where the text has a place for it: rps_invalidtype is given T and must
    // still read just "Invalid Type".
    const Case cases[] = {
        {TPSCompilerText::rps_onuseeventonly, "", "This function can only be called from within the OnUses event"},
        {TPSCompilerText::rps_unabletoregisterfunction, "procedure X;", "Unable to register function procedure X;"},
        {TPSCompilerText::rps_unabletoregisterconst, "C", "Unable to register constant C"},
        {TPSCompilerText::rps_invalidtypeforvar, "V", "Invalid type for variable V"},
        {TPSCompilerText::rps_invalidtype, "T", "Invalid Type"},
        {TPSCompilerText::rps_unabletoregistertype, "T", "Unable to register type T"},
        {TPSCompilerText::rps_unknowninterface, "I", "Unknown interface: I"},
        {TPSCompilerText::rps_constantvaluemismatch, "", "Constant Value Type Mismatch"},
        {TPSCompilerText::rps_constantvaluenotassigned, "", "Constant Value is not assigned"},
        {TPSCompilerText::rps_notarrayproperty, "", "Not an array property"},
        {TPSCompilerText::rps_notproperty, "", "Not a property"},
        {TPSCompilerText::rps_unknownproperty, "", "Unknown Property"},
    };
    for (const Case& c : cases) {
        try {
            // An exception type not derived from Exception would pass the handler below and fail
            // the test, so this fixes the base class too.
            throw EPSCompilerException(c.id, c.name);
        } catch (const Exception& e) {  // caught as the program's base exception
            EXPECT_EQ(e.Message(), c.text);
        }
    }
    EXPECT_STREQ(EPSCompilerException("own text").what(), "own text");
}

TEST(CompilerTexts, FixedOrder) {
    // Numbers instead of names catch a reordered enumeration. Error kind 0 has its text at 10 but
    // kind 41 has it at 50, so the text number is not simply the kind plus ten.
    EXPECT_STREQ(CompilerText(TPSCompilerText(0)), "This function can only be called from within the OnUses event");
    EXPECT_STREQ(CompilerText(TPSCompilerText(9)), "Error");
    EXPECT_STREQ(CompilerText(TPSCompilerText(10)), "Unknown identifier '%s'");
    EXPECT_STREQ(CompilerText(TPSCompilerText(50)), "Invalid number of parameters");
    EXPECT_STREQ(CompilerText(TPSCompilerText(51)), "Unknown error");
    EXPECT_STREQ(CompilerText(TPSCompilerText(52)), "Hint");
    EXPECT_STREQ(CompilerText(TPSCompilerText(56)), "Warning");
    EXPECT_STREQ(CompilerText(TPSCompilerText(60)), "Unknown warning");
    EXPECT_STREQ(CompilerText(TPSCompilerText(63)), "Unknown Property");
    // One past "Unknown Property" the answer is an empty text, not a null pointer.
    EXPECT_STREQ(CompilerText(TPSCompilerText(64)), "");
}
