/*
 * Runs constant expressions from source text to a folded value, and attribute lists built on the
 * same reader. The tests load text into the fixture's parser, call the compiler, and compare the
 * value as rendered text or the newest message. Reading happens in two stages: the text is first
 * parsed into a tree, which is then evaluated, so folding errors are placed where the parser
 * stands after the expression, while syntax errors are placed at the offending token. The message
 * log keeps growing within a test, which is why counts are compared with one taken just before the
 * call.
 */
#include "script/compiler/const_expressions.h"

#include "compiler_fixture.h"

#include <cstdio>

namespace {

class ConstExpressions : public ::testing::Test, public CompilerFixture {
protected:
    // Declares the named operands that the tables use. A literal gets the smallest fitting type
    // from LongInt upwards, so narrow types such as Byte, Word and ShortInt can only enter an
    // expression through a declared constant.
    void SetUp() override {
        constant("B200", Byte)->U8 = 200;
        constant("B100", Byte)->U8 = 100;
        constant("B128", Byte)->U8 = 128;
        constant("W1", Word)->U16 = 1;
        constant("S5", ShortInt)->S8 = -5;
        constant("CMAX", LongWord)->U32 = 4294967295u;
        constant("I64", Int64)->S64 = 5000000000LL;
        constant("CUR", Currency)->S64 = 15000;  // 1.5
        constant("DBL", Double)->Double = 0.25;
        constant("SGL", Single)->Single = 0.5f;
        constant("ONE", String)->Text = HString("x");  // a one-character string
        constant("WS", WideString)->WideText = u"wide";
        TPSEnumType* color = makeEnum("TColor", 2);
        constant("Red", color)->U32 = 0;
        constant("Green", color)->U32 = 1;
        constant("Blue", color)->U32 = 2;
        base(BaseTypeS32, "SomeType");
    }
    // Returns a pointer into the declared constant, which the model keeps. The caller must fill
    // the member that matches the type, such as U8 for Byte or S64 for Currency.
    TIfRVariant* constant(const char* name, TPSType* type) {
        return model.DeclareConstantOfType(name, type)->ConstValue.get();
    }

    // The value as text: its kind's short name and the value.
    std::string render(const TIfRVariant& v) {
        bool ok = true;
        char buffer[64];
        const uint8_t kind = v.ValueType->BaseKind;
        // Boolean is recognised by its type object, before the kind is looked at, so its values
        // print as names rather than numbers.
        if (v.ValueType == Boolean) return v.U32 ? "bool True" : "bool False";
        switch (kind) {
        case BaseTypeEnum: return "enum " + std::to_string(v.U32);
        // The ok flag is not examined in these cases, because the switch has already established
        // an integer kind.
        case BaseTypeU8: return "u8 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeS8: return "s8 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeU16: return "u16 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeS16: return "s16 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeU32: return "u32 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeS32: return "s32 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeS64: return "s64 " + std::to_string(ConstValueAsInt64(v, ok));
        case BaseTypeSingle: std::snprintf(buffer, sizeof buffer, "single %g", double(v.Single)); return buffer;
        case BaseTypeDouble: std::snprintf(buffer, sizeof buffer, "double %g", v.Double); return buffer;
        case BaseTypeExtended: std::snprintf(buffer, sizeof buffer, "ext %Lg", v.Extended); return buffer;
        // Currency prints its raw scaled integer, in ten-thousandths: 1.5 shows as 15000.
        case BaseTypeCurrency: return "cur " + std::to_string(v.S64);
        case BaseTypeAString: return "str '" + v.Text.str() + "'";
        case BaseTypeAChar: return "char '" + std::string(1, char(v.U8)) + "'";
        // Only the length is printed for wide text, so "wide" plus 'x' gives "wstr 5".
        case BaseTypeWString: return "wstr " + std::to_string(v.WideText.size());
        case BaseTypeWChar: return "wchar " + std::to_string(v.U16);
        default: return "kind " + std::to_string(kind);
        }
    }
};

struct ValueCase { const char* text; const char* expected; };
// The expected text pins the result type as well as the number. CMAX + B100 stays unsigned and
// wraps: 4294967295 + 100 - 4294967296 = 99. With the signed literal 1 the same constant widens to
// Int64 and gives 4294967296. Minus turns a Byte into a LongInt, but not keeps it a Byte: 255 -
// 200 = 55.
const ValueCase kValueCases[] = {
    // Precedence and association.
    {"1 + 2 * 3", "s32 7"},
    {"(1 + 2) * 3", "s32 9"},
    {"10 - 4 - 3", "s32 3"},
    {"-2 + 3", "s32 1"},
    {"2 * -3", "s32 -6"},
    {"-2 * 3", "s32 -6"},
    {"- - 4", "s32 4"},
    {"1 + 2 = 3", "bool True"},
    // Every integer operator.
    {"7 / 2", "s32 3"},
    {"7 div 2", "s32 3"},
    {"-7 mod 2", "s32 -1"},
    {"1 shl 4", "s32 16"},
    {"256 shr 4", "s32 16"},
    {"12 and 10", "s32 8"},
    {"12 or 3", "s32 15"},
    {"12 xor 10", "s32 6"},
    {"not 0", "s32 -1"},
    {"not $FF", "s32 -256"},
    {"3 <> 4", "bool True"},
    {"3 >= 4", "bool False"},
    {"3 <= 3", "bool True"},
    {"3 > 2", "bool True"},
    // Literal kinds; negating a Cardinal gives an Int64.
    {"2147483647", "s32 2147483647"},
    {"3000000000", "u32 3000000000"},
    {"5000000000", "s64 5000000000"},
    {"-3000000000", "s64 -3000000000"},
    {"$FFFFFFFF", "u32 4294967295"},
    // Promotion: narrow constants compute as LongInt, Cardinal with a
    // signed operand as Int64, Int64 makes the operation 64-bit.
    {"B200 + B100", "s32 300"},
    {"B128 * B128", "s32 16384"},
    {"W1 - 2", "s32 -1"},
    {"S5 * S5", "s32 25"},
    {"-B200", "s32 -200"},
    {"not B200", "u8 55"},
    {"CMAX + 1", "s64 4294967296"},
    {"CMAX + B100", "u32 99"},
    {"CMAX + CMAX", "u32 4294967294"},
    {"I64 * 2", "s64 10000000000"},
    {"1 + I64", "s64 5000000001"},
    {"I64 > CMAX", "bool True"},
    // Reals.
    {"7.0 / 2", "ext 3.5"},
    {"1 + 1.5", "ext 2.5"},
    {"1.5 - 1", "ext 0.5"},
    {"-1.5", "ext -1.5"},
    {"1.5 < 2", "bool True"},
    {"DBL * 2", "double 0.5"},
    {"SGL + 1", "single 1.5"},
    {"CUR * 2", "cur 30000"},
    {"CUR + 1", "cur 25000"},
    {"-CUR", "cur -15000"},
    // Text.
    {"'a'", "char 'a'"},
    {"'ab'", "str 'ab'"},
    {"'a' + 'b'", "str 'ab'"},
    {"#65 + 'bc'", "str 'Abc'"},
    {"'abc' < 'abd'", "bool True"},
    {"'b' > 'a'", "bool True"},
    {"ONE", "char 'x'"},
    {"ONE + 'y'", "str 'xy'"},
    {"WS + 'x'", "wstr 5"},
    {"#$263A", "wchar 9786"},
    // Booleans and enumeration values are constants.
    {"1 < 2", "bool True"},
    {"1 = 1 = True", "bool True"},
    {"True and False", "bool False"},
    {"True or False", "bool True"},
    {"True xor True", "bool False"},
    {"not True", "bool False"},
    {"Green", "enum 1"},
    {"Blue <> Red", "bool True"},
};

TEST_F(ConstExpressions, EvaluatesEveryOperatorAndOperandKind) {
    for (const auto& c : kValueCases) {
        // The semicolon gives the reader a token to stop at; the check below shows that it is left
        // for the caller to consume.
        source(std::string(c.text) + ";");
        const uint32_t before = messageCount();
        TIfRVariantPtr v = compiler.ReadConstExpression(parser(), CSTI_SemiColon);
        // This has to be an ASSERT, since the next line dereferences the value.
        ASSERT_TRUE(v) << c.text << ": " << lastMessage();
        EXPECT_EQ(render(*v), c.expected) << c.text;
        EXPECT_EQ(parser().TokenId, CSTI_SemiColon) << c.text;
        EXPECT_EQ(messageCount(), before) << c.text;
    }
}

struct ErrorCase { const char* text; const char* message; };
// In "5 mod 0;" the error is at column 8, the semicolon, because folding starts after the whole
// text is parsed. An unknown name is reported at the name itself, as in "2 * Missing;" at column
// 5. The lowest Int64 is written as a subtraction because 9223372036854775808 does not fit as a
// literal. In the last case the second string is refused during parsing, so the mismatch of 1 +
// 'ab' is not reported.
const ErrorCase kErrorCases[] = {
    {"5 mod 0;", "[Error] (1:8): Divide by Zero"},
    {"5 div 0;", "[Error] (1:8): Divide by Zero"},
    {"1.0 / 0;", "[Error] (1:8): Divide by Zero"},
    {"-(5 div 0);", "[Error] (1:11): Divide by Zero"},
    {"(-9223372036854775807 - 1) div -1;", "[Error] (1:34): Math Error"},
    {"1 < 2 < 3;", "[Error] (1:10): Type mismatch"},
    {"'a' + 5;", "[Error] (1:8): Type mismatch"},
    {"-'a';", "[Error] (1:5): Type mismatch"},
    {"not 1.5;", "[Error] (1:8): Type mismatch"},
    {"Red + 1;", "[Error] (1:8): Type mismatch"},
    {"(1 + 2;", "[Error] (1:7): Close round expected"},
    {"1 + ;", "[Error] (1:5): Syntax error"},
    {"+1;", "[Error] (1:1): Syntax error"},
    {"SomeType;", "[Error] (1:1): Unknown identifier ''"},
    {"2 * Missing;", "[Error] (1:5): Unknown identifier ''"},
    {"99999999999999999999;", "[Error] (1:1): Syntax error"},
    {"1 + 'ab' 'cd';", "[Error] (1:10): Syntax error"},
};

TEST_F(ConstExpressions, EachFailureGivesOneMessageAtItsToken) {
    for (const auto& c : kErrorCases) {
        source(c.text);
        const uint32_t before = messageCount();
        EXPECT_EQ(compiler.ReadConstExpression(parser(), CSTI_SemiColon), nullptr) << c.text;
        // A failure deep in the tree must not be reported again by the operations that contain it.
        EXPECT_EQ(messageCount(), before + 1) << c.text;
        EXPECT_EQ(lastMessage(), c.message) << c.text;
    }
}

TEST_F(ConstExpressions, StopsBeforeATokenThatCannotContinue) {
    // None of these texts contains the semicolon passed as the end token, yet a value still comes
    // back. What follows is left for the caller to judge.
    for (const char* text : {"1 in x", "1 is x", "1 as x", "1 .. 5", "1 ]", "1 x"}) {
        source(text);
        auto v = compiler.ReadConstExpression(parser(), CSTI_SemiColon);
        ASSERT_TRUE(v) << text;
        // Token positions count from 0: the digit is at 0, the space at 1, and the next token at
        // 2.
        EXPECT_EQ(parser().TokenPosition, 2u) << text;
    }
}

TEST_F(ConstExpressions, LeavesCarryTheirPositionsAndTheTreeIsNotChanged) {
    source("1 +\n  ONE");
    // This only builds the tree; nothing is folded until EvaluateConstTree is called below.
    auto tree = ParseConstExpression(compiler, parser());
    ASSERT_TRUE(tree);
    auto* bin = dynamic_cast<TBinConstOperation*>(tree.get());
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->SourceRow, 0u);  // operator nodes have no position
    EXPECT_EQ(bin->RightOperand->SourceRow, 2u);
    EXPECT_EQ(bin->RightOperand->SourceCol, 3u);
    auto* leaf = dynamic_cast<TConstData*>(bin->RightOperand.get());
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->ConstValue->ValueType->BaseKind, BaseTypeAString);
    // A one-character string enters the evaluation as a Char; the tree
    // keeps its string, so evaluating twice gives the same.
    for (int i = 0; i < 2; ++i) {
        auto v = EvaluateConstTree(model, *tree);
        ASSERT_FALSE(v);  // LongInt + Char is a type mismatch
    }
    EXPECT_EQ(leaf->ConstValue->ValueType->BaseKind, BaseTypeAString);
    // The second row is five characters long, so the end of the text is at column 6.
    EXPECT_EQ(lastMessage(), "[Error] (2:6): Type mismatch");  // evaluated after the text
}

TEST_F(ConstExpressions, ReadsFromAPrivateTokenizer) {
    TPSPascalParser text;
    text.SetSourceText("(B200 + 'a' + 'b') ");
    // The names still resolve through the compiler's model, although the tokens come from a
    // separate parser. Association is to the left, so B200 + 'a' fails before 'b' is reached.
    auto v = compiler.ReadConstExpression(text, CSTI_EOF);
    EXPECT_FALSE(v);  // Byte + Char
    // Setting new text restarts the same tokenizer after a failed read.
    text.SetSourceText("'a' + 'b'");
    v = compiler.ReadConstExpression(text, CSTI_EOF);
    ASSERT_TRUE(v);
    EXPECT_EQ(render(*v), "str 'ab'");
    EXPECT_EQ(text.TokenId, CSTI_EOF);
}

TEST_F(ConstExpressions, NestingAndSizeAreBounded) {
    std::string deep(300, '(');
    deep += "1" + std::string(300, ')');
    // Column 257 is the 257th open parenthesis, so 256 levels are accepted and the next one is
    // refused. The limit keeps recursion bounded.
    source(deep);
    EXPECT_EQ(compiler.ReadConstExpression(parser(), CSTI_EOF), nullptr);
    EXPECT_EQ(lastMessage(), "[Error] (1:257): Constant expression too complex");

    // Repeated unary operators nest just as parentheses do and need the same protection.
    std::string minus(300, '-');
    source(minus + "1");
    EXPECT_EQ(compiler.ReadConstExpression(parser(), CSTI_EOF), nullptr);

    // A chain of additions is not held to the nesting limit: 1000 of them pass, far above 256.
    std::string sum = "0";
    for (int i = 0; i < 1000; ++i) sum += "+1";
    source(sum);
    auto v = compiler.ReadConstExpression(parser(), CSTI_EOF);
    ASSERT_TRUE(v);
    EXPECT_EQ(render(*v), "s32 1000");
    // These are appended to the existing text, making 3000 additions, which goes over the size
    // limit and gives a single message.
    for (int i = 0; i < 2000; ++i) sum += "+1";
    source(sum);
    const uint32_t before = messageCount();
    EXPECT_EQ(compiler.ReadConstExpression(parser(), CSTI_EOF), nullptr);
    EXPECT_EQ(messageCount(), before + 1);
}

// --------------------------------------------------------------- attributes

class AttributeLists : public ConstExpressions {
protected:
    void SetUp() override {
        // The base call comes first so that the constants and types of the expression tests are
        // available here too.
        ConstExpressions::SetUp();
        // Foo(A: LongInt; hidden B: Byte; C: string); Hid(hidden X: Word).
        foo = model.AddAttributeType();
        foo->SetAttributeTypeName("Foo");
        field(foo, "A", LongInt, false);
        field(foo, "B", Byte, true);
        field(foo, "C", String, false);
        hid = model.AddAttributeType();
        hid->SetAttributeTypeName("Hid");
        field(hid, "X", Word, true);
    }
    // The order of calls fixes the order of the fields, and so the order in which values are read
    // from the source.
    void field(TPSAttributeType* type, const char* name, TPSType* fieldType, bool hidden) {
        TPSAttributeTypeField* f = type->AddAttributeField();
        f->SetAttributeFieldName(name);
        f->FieldType = fieldType;
        f->IsHidden = hidden;
    }
    TPSAttributeType* foo = nullptr;
    TPSAttributeType* hid = nullptr;
    TPSAttributes list;
};

TEST_F(AttributeLists, OneValuePerFieldHiddenOnesEmpty) {
    // The word after the bracket shows that reading stops on the first token behind the list.
    source("[Foo(1, 'xy')] type");
    ASSERT_TRUE(compiler.ReadAttributeList(list)) << lastMessage();
    EXPECT_EQ(parser().TokenId, CSTII_type);
    ASSERT_EQ(list.AttributeCount(), 1u);
    TPSAttribute& a = *list.AttributeAt(0);
    EXPECT_EQ(a.AttributeType, foo);
    ASSERT_EQ(a.AttributeValueCount(), 3u);
    EXPECT_EQ(render(*a.AttributeValueAt(0)), "s32 1");  // not converted to the field's type
    // A hidden field takes no argument but keeps its slot, so 'xy' lands at index 2. The slot
    // holds a value of the field's own type.
    EXPECT_EQ(a.AttributeValueAt(1)->ValueType, Byte);
    EXPECT_TRUE(Byte->IsUsed);
    EXPECT_EQ(render(*a.AttributeValueAt(2)), "str 'xy'");

    // Names match without regard to case. The list is appended to, not replaced, and parentheses
    // are needed even when the only field is hidden.
    source("[hid()]");
    ASSERT_TRUE(compiler.ReadAttributeList(list)) << lastMessage();
    ASSERT_EQ(list.AttributeCount(), 2u);
    EXPECT_EQ(list.AttributeAt(1)->AttributeValueCount(), 1u);

    // A missing bracket counts as success and leaves the list as it was.
    source("type");  // no attribute at all
    EXPECT_TRUE(compiler.ReadAttributeList(list));
    EXPECT_EQ(list.AttributeCount(), 2u);
}

TEST_F(AttributeLists, ErrorsWithTheirMessages) {
    // Foo takes two visible arguments. After 1 in "[Foo(1)]" a comma is expected at column 7,
    // because C still needs a value, while a third argument fails at its comma. A wrong argument
    // type is noticed once the value has been read, so "[Foo(1, 2)]" reports column 10, the
    // closing parenthesis, not the 2.
    const ErrorCase cases[] = {
        {"[5]", "[Error] (1:2): Identifier expected"},
        {"[Bar(1)]", "[Error] (1:2): Unknown identifier ''"},
        {"[Foo]", "[Error] (1:5): open round ('(')expected"},
        {"[Hid]", "[Error] (1:5): open round ('(')expected"},
        {"[Foo(1)]", "[Error] (1:7): comma (',') expected"},
        {"[Foo(1, 'a', 3)]", "[Error] (1:12): Close round expected"},
        {"[Foo('a', 'b')]", "[Error] (1:9): Type mismatch"},
        {"[Foo(1, 2)]", "[Error] (1:10): Type mismatch"},
        {"[Foo(1, 'a');", "[Error] (1:13): Close block(']') expected"},
        {"[Foo(1 div 0, 'a')]", "[Error] (1:13): Divide by Zero"},
    };
    for (const auto& c : cases) {
        source(c.text);
        const uint32_t before = messageCount();
        EXPECT_FALSE(compiler.ReadAttributeList(list)) << c.text;
        EXPECT_EQ(messageCount(), before + 1) << c.text;
        EXPECT_EQ(lastMessage(), c.message) << c.text;
    }
}

}  // namespace
