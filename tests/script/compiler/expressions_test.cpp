/*
 * Checks what the compiler makes of single statements: the code it emits, its errors and warnings,
 * the type it gives an expression and the limits on expression size. Most checks are rows of a
 * table that pair a source with an expected listing or failure text, and RunCodeCases goes through
 * them. The warning, type and limit tests build a CodegenFixture themselves, call
 * DeclareCaseGlobals so that names such as a, d and s exist, and only then compile or read an
 * expression.
 */
#include "script/compiler/expressions.h"

#include "codegen_cases.h"

#include <iterator>

namespace {

// Operators, operand kinds, folding and the type rules, seen through the
// code of an assignment.
constexpr CodeCase kExpressionCases[] = {
    {"a := 1 + 2 * 3;", "assign G0, 7:T11; ret"},
    {"a := -b * c;", "assign G0, G1; calc mul G0, G2; neg G0; ret"},
    {"a := a + 1;", "calc add G0, 1:T11; ret"},
    {"a := b + a;", "pushtype T11; assign L0, G1; calc add L0, G0; assign G0, L0; pop; ret"},
    {"a := b - c;", "assign G0, G1; calc sub G0, G2; ret"},
    {"a := b mod c;", "assign G0, G1; calc mod G0, G2; ret"},
    {"a := b shl 2;", "assign G0, G1; calc shl G0, 2:T11; ret"},
    {"a := b xor c;", "assign G0, G1; calc xor G0, G2; ret"},
    {"d := e + a;", "assign G5, G6; calc add G5, G0; ret"},
    // An integer "/" gives the real quotient where a real takes its value
    // (computed in the real destination, or in a real temporary); div
    // stays an integer division, and so does "/" into an integer.
    {"d := a / b;", "assign G5, G0; calc div G5, G1; ret"},
    {"d := a div b;", "pushtype T11; assign L0, G0; calc div L0, G1; assign G5, L0; pop; ret"},
    {"a := 7 / 2;", "assign G0, 7:T11; calc div G0, 2:T11; ret"},
    {"a := 6 / 2;", "assign G0, 3:T11; ret"},
    {"d := 1 + a / b;", "assign G5, 1:T11; pushtype T6; assign L0, G0; calc div L0, G1; calc add G5, L0; pop; ret"},
    {"x := a / b > d;", "pushtype T6; assign L0, G0; calc div L0, G1; compare > G7, L0, G5; pop; ret"},
    {"s := FloatToStr(a / b);", "pushtype T9; pushtype T5; assign L1, G0; calc div L1, G1; pushvar L0; call proc 1; "
                                "pop; pop; assign G3, L0; pop; ret"},
    // The other integer operators a real destination refuses: through an
    // integer temporary.
    {"d := a mod b;", "pushtype T11; assign L0, G0; calc mod L0, G1; assign G5, L0; pop; ret"},
    {"d := (a mod 7) * 0.5;", "pushtype T11; assign L0, G0; calc mod L0, 7:T11; assign G5, L0; pop; "
                              "calc mul G5, 0.5:T5; ret"},
    {"d := 1 + (a shr 2);", "assign G5, 1:T11; pushtype T11; assign L0, G0; calc shr L0, 2:T11; calc add G5, L0; "
                            "pop; ret"},
    {"d := a xor b;", "pushtype T11; assign L0, G0; calc xor L0, G1; assign G5, L0; pop; ret"},
    {"d := not a;", "pushtype T11; assign L0, G0; inot L0; assign G5, L0; pop; ret"},
    // A variant operation: div into a real is a variant's integer
    // division; an integer refuses a real right operand; "/" stays real.
    {"d := v div a;", "pushtype T2; assign L0, G16; calc div L0, G0; assign G5, L0; pop; ret"},
    {"a := v * d;", "pushtype T2; assign L0, G16; calc mul L0, G5; assign G0, L0; pop; ret"},
    {"d := v / a;", "assign G5, G16; calc div G5, G0; ret"},
    {"a := i64 div 3;", "pushtype T8; assign L0, G10; calc div L0, 3:T11; assign G0, L0; pop; ret"},
    {"s := s + 'x';", "calc add G3, 'x':T17; ret"},
    {"x := not x;", "not G7; ret"},
    {"a := not a;", "inot G0; ret"},
    {"x := a > b;", "compare > G7, G0, G1; ret"},
    {"x := y and (a > b);", "assign G7, G8; pushtype T19; compare > L0, G0, G1; calc and G7, L0; pop; ret"},
    {"a := Ord('A');", "assign G0, 65:T10; ret"},
    {"ch := Chr(a);", "pushtype T17; assign L0, G0; assign G4, L0; pop; ret"},
    {"ch := Chr(66);", "assign G4, 'B':T17; ret"},
    {"a := Succ(a);", "calc add G0, 1:T11; ret"},
    {"a := Pred(7);", "assign G0, 6:T11; ret"},
    {"bt := Byte(300);", "assign G9, 44:T20; ret"},
    {"x := a in [1, 2];", "compare in G7, G0, [0600000000000000000000000000000000000000000000000000000000000000]:T26; ret"},
    {"set1 := [1, 3];", "assign G15, [0A00000000000000000000000000000000000000000000000000000000000000]:T25; ret"},
    // Access paths: one step fits an operand, deeper ones go through a pointer.
    {"r.f := 1;", "assign G11[0], 1:T11; ret"},
    {"r.s.f := 1;",
     "pushtype T0; setptr L0, G11; setptr L0, L0[1]; setptr L0, L0[0]; assign L0, 1:T11; pop; ret"},
    {"arr[a] := 3;", "assign G12[G0], 3:T11; ret"},
    {"arr[1] := b;", "assign G12[1], G1; ret"},
    {"arr[a] := arr[a] + 1;", "calc add G12[G0], 1:T11; ret"},
    {"arr[i64] := 1;", "pushtype T0; setptr L0, G12; pushtype T10; assign L1, G10; setptr L0, L0[L1]; pop; "
                       "assign L0, 1:T11; pop; ret"},
    {"sa[6] := 1;", "assign G14[1], 1:T11; ret"},
    {"sa[a] := 1;", "pushtype T0; setptr L0, G14; pushtype T10; assign L1, G0; calc sub L1, 5:T11; "
                    "setptr L0, L0[L1]; pop; assign L0, 1:T11; pop; ret"},
    // The index is read before the destination changes.
    {"a := b + arr[a];", "pushtype T11; assign L0, G1; calc add L0, G12[G0]; assign G0, L0; pop; ret"},
    // The destination changes only once nothing still to be read can see
    // it: not before a call (any routine can read a global), nor before a
    // read of the same variable or of an element of a dynamic array (two
    // arrays may be one).
    {"a := 1 + Length(s);", "pushtype T11; assign L0, 1:T11; pushtype T11; pushtype T9; assign L2, G3; pushvar L1; "
                            "call proc 1; pop; pop; calc add L0, L1; pop; assign G0, L0; pop; ret"},
    {"a := Length(s) + 1;", "pushtype T11; pushtype T9; assign L1, G3; pushvar L0; call proc 1; pop; pop; "
                            "assign G0, L0; pop; calc add G0, 1:T11; ret"},
    {"r.f := r.s.f + r.f;", "pushtype T11; pushtype T0; setptr L1, G11; setptr L1, L1[1]; setptr L1, L1[0]; "
                            "assign L0, L1; pop; calc add L0, G11[0]; assign G11[0], L0; pop; ret"},
    {"r.f := 1 + r.s.f;", "assign G11[0], 1:T11; pushtype T0; setptr L0, G11; setptr L0, L0[1]; setptr L0, L0[0]; "
                          "calc add G11[0], L0; pop; ret"},
    {"arr[a] := 1 + dyn[b];", "pushtype T11; assign L0, 1:T11; calc add L0, G13[G1]; assign G12[G0], L0; pop; ret"},
    {"a := 1 + arr[b];", "assign G0, 1:T11; calc add G0, G12[G1]; ret"},
    // String characters become calls of the string routines.
    {"s[2] := 'c';", "pushtype T0; setptr L0, G3; pushtype T11; assign L1, 2:T11; pushtype T17; assign L2, 'c':T17; "
                     "call proc 1; pop; pop; pop; ret"},
    {"ch := s[2];", "pushtype T17; pushtype T11; assign L1, 2:T11; pushtype T0; setptr L2, G3; pushvar L0; call proc 1; "
                    "pop; pop; pop; assign G4, L0; pop; ret"},
    // Array constructors into a dynamic array.
    {"dyn := [1, 2];", "pushtype T23; pushtype T11; assign L1, 2:T11; pushvar L0; call proc 1; pop; pop; "
                       "assign L0[0], 1:T11; assign L0[1], 2:T11; assign G13, L0; pop; ret"},
};

// In the listings G is a global, L a temporary and T a type number. "a := b - c" can build its
// result in G0 itself, but "a := b + a" needs L0, because copying b into G0 first would destroy
// the a still to be added. Constants are worked out beforehand: Byte(300) becomes 300 - 256 = 44,
// and sa[6] becomes element 1 because the index is lowered by 5.
TEST(Expressions, EmitTheCodeOfEachOperatorAndOperand) { RunCodeCases(kExpressionCases, std::size(kExpressionCases)); }

// The left operand is first copied to the destination, and the jump then tests that copy: "and"
// jumps when it is false, "or" when it is true. Either way the destination already holds the final
// answer when the right operand is skipped. For "x := x or y" the copy is not needed, since x is
// both the left operand and the destination.
TEST(Expressions, ShortCircuitSkipsTheRightOperand) {
    // The distance is decimal and counts from the end of the jump, while the target is
    // hexadecimal. In the second row the jump takes 10 bytes from offset 0, so 10 + 12 = 22, which
    // is 0016. In the first, 21 bytes come before and 21 + 35 = 56, which is 0038. Both land on
    // the ret, past the pop as well, so a skipped pushtype leaves nothing to remove.
    constexpr CodeCase cases[] = {
        {"x := y and (a > b);", "assign G7, G8; condnotgoto +35 -> 0038, G7; pushtype T19; compare > L0, G0, G1; "
                                "calc and G7, L0; pop; ret"},
        {"x := x or y;", "condgoto +12 -> 0016, G7; calc or G7, G8; ret"},
    };
    // The last argument is what sets these rows apart: the same "x := y and (a > b)" stands in the
    // first table without a jump.
    RunCodeCases(cases, std::size(cases), true);
}

// Each error with its row and column.
constexpr CodeCase kExpressionErrors[] = {
    {"a := b + 'x';", "FAILED: [Error] (1:14): Type mismatch"},
    {"a := (a;", "FAILED: [Error] (1:14): Close round expected"},
    {"RESULT := 1;", "FAILED: [Error] (1:7): Unknown identifier 'RESULT'"},
    {"a := zz;", "FAILED: [Error] (1:12): Unknown identifier 'zz'"},
    {"s := ''; s := nil;", "FAILED: [Error] (1:24): Type mismatch"},
    {"s[1] := 5;", "FAILED: [Error] (1:16): Type mismatch"},
    {"ch := s[1;", "FAILED: [Error] (1:16): Close block(']') expected"},
    {"varEmpty := 1;", "FAILED: [Error] (1:7): Variable Expected"},
    {"a := Chr 5;", "FAILED: [Error] (1:16): open round ('(')expected"},
    {"a := Succ(d);", "FAILED: [Error] (1:18): Type mismatch"},
    {"d := Single(5);", "FAILED: [Error] (1:21): Type mismatch"},
    {"a := 1 div 0;", "FAILED: [Error] (1:19): Divide by Zero"},
    {"a := 7 / 0;", "FAILED: [Error] (1:17): Divide by Zero"},
    {"a := Copy('x' 1);", "FAILED: [Error] (1:21): comma (',') expected"},
    {"a := Length(s, s);", "FAILED: [Error] (1:24): Invalid number of parameters"},
    {"Delete(5, 1, 2);", "FAILED: [Error] (1:14): Variable Expected"},
    {"Delete(a, 1, 2);", "FAILED: [Error] (1:22): Type mismatch"},
    {"a := r.zz;", "FAILED: [Error] (1:14): Unknown identifier 'ZZ'"},
    {"a := b.c;", "FAILED: [Error] (1:13): Semicolon (';') expected"},
    {"set1 := [a];", "FAILED: [Error] (1:16): Type mismatch"},
    {"set1 := [300];", "FAILED: [Error] (1:16): Type mismatch"},
    {"a := ;", "FAILED: [Error] (1:12): Syntax error"},
};

// Columns are six higher than the position in the row's text, so RESULT at the very start is
// reported at column 7. A mismatch between two operands points at the operator: in "a := b + 'x'"
// the plus is character 8, hence 14. A value that does not fit its destination is reported at the
// token after it, as with the semicolon at 24 in the nil row.
TEST(Expressions, ReportEachErrorAtItsToken) { RunCodeCases(kExpressionErrors, std::size(kExpressionErrors)); }

// A constant operand either decides the result ("or True", "and False") or has no effect on it
// ("and True", "or False"), and the two get different wording. The statement must still compile,
// because these are warnings only.
TEST(Expressions, WarnAboutConstantOperandsOfAndOr) {
    struct WarningCase {
        const char* source;
        const char* warning;
    };
    // Each warning points at the start of the whole expression, not at the constant: character 6
    // of the text plus the offset of 6 gives column 12 in every row.
    constexpr WarningCase cases[] = {
        {"x := y and True;", "[Warning] (1:12): \"and True\" is not needed"},
        {"x := True and y;", "[Warning] (1:12): \"True and\" is not needed"},
        {"x := y or True;", "[Warning] (1:12): Calculation always evaluates to True"},
        {"x := y and False;", "[Warning] (1:12): Calculation always evaluates to False"},
        {"x := y or False;", "[Warning] (1:12): \"or False\" is not needed"},
    };
    // A new fixture for each row keeps the messages of one compile out of the next, which matters
    // because only the last message is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CodegenFixture f;
        DeclareCaseGlobals(f, c.source);
        // A failed compile ends the whole test here, while a wrong warning text below lets the
        // remaining rows run.
        ASSERT_TRUE(f.compile(c.source)) << f.lastMessage();
        EXPECT_EQ(f.lastMessage(), c.warning);
    }
}

// Asks for the type of an expression that has no destination. That is why "a / b" is S32 here
// although "d := a / b" is computed as a real: the real quotient comes from the place that takes
// the value, not from the operands.
TEST(Expressions, TypesFollowTheOperandsAndThePromotionRule) {
    CodegenFixture f;
    DeclareCaseGlobals(f, "");
    struct TypeCase {
        const char* text;
        BaseTypeCode kind;
    };
    // Two bytes add up to an S32, a 64-bit operand widens the other one, and a single wide
    // character turns the whole string sum into a wide string.
    constexpr TypeCase cases[] = {
        {"a / b", BaseTypeS32},   {"a / e", BaseTypeExtended}, {"bt + bt", BaseTypeS32}, {"i64 * a", BaseTypeS64},
        {"s + ch", BaseTypeAString}, {"s + #$263A", BaseTypeWString}, {"a = b", BaseTypeEnum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The parser gets the bare expression, with no statement around it, and ReadExpression is
        // called directly on the fixture's block. One fixture serves all rows, since each row
        // replaces the source text.
        f.compiler.Parser.SetSourceText(c.text);
        auto value = f.compiler.ReadExpression(*f.block);
        ASSERT_NE(value, nullptr) << f.lastMessage();
        // The kind is read after ResolveTypeLink, so the comparison is made on the type a link
        // leads to.
        TPSType* type = ResolveTypeLink(f.compiler.GetValueType(f.block.get(), value.get()));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->BaseKind, c.kind);
    }
}

// Two separate limits share one message: how deep brackets may nest, and how many nodes an
// expression may have. Each half of the test goes past one of them with text that is otherwise
// correct.
TEST(Expressions, NestingIsBoundedWithAMessage) {
    CodegenFixture f;
    DeclareCaseGlobals(f, "");
    // The brackets balance, so depth is the only thing wrong with this text.
    const std::string deep = "a := " + std::string(MaxExpressionNesting + 10, '(') + "1" +
                             std::string(MaxExpressionNesting + 10, ')') + ";";
    EXPECT_FALSE(f.compile(deep));
    // Exactly one message: the levels being left after the failure must not each add an error of
    // their own.
    EXPECT_EQ(f.compiler.GetMessageCount(), 1u);
    EXPECT_NE(f.lastMessage().find("Expression too complex"), std::string::npos);

    // A second fixture, so that the message found below cannot be the one left by the nesting
    // case.
    CodegenFixture g;
    DeclareCaseGlobals(g, "");
    std::string sum = "a := a";
    // The loop gives MaxExpressionNodes additions over one more operand than that, all on one
    // level, so the nesting limit plays no part. The operands are variables, which leaves no
    // constants to fold into a smaller expression.
    for (uint32_t i = 0; i < MaxExpressionNodes; ++i) sum += " + a";
    EXPECT_FALSE(g.compile(sum + ";"));
    EXPECT_NE(g.lastMessage().find("Expression too complex"), std::string::npos);
}

}  // namespace
