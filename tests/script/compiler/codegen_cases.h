// The globals every code-generation test case can use.
#pragma once

#include "codegen_fixture.h"

#include <string>

// G0 a, G1 b, G2 c: Integer; G3 s: string; G4 ch: Char; G5 d: Double;
// G6 e: Extended; G7 x, G8 y: Boolean; G9 bt: Byte; G10 i64: Int64;
// G11 r: TRec; G12 arr, G13 dyn: array of Integer; G14 sa: array[5..9];
// G15 set1: set of Byte. G16 v: Variant and label L1 when the text names
// them (other tests number their own globals from G16).
inline void DeclareCaseGlobals(CodegenFixture& f, const std::string& text) {
    f.global("a", "Integer");
    f.global("b", "Integer");
    f.global("c", "Integer");
    f.global("s", "string");
    f.global("ch", "Char");
    f.global("d", "Double");
    f.global("e", "Extended");
    f.global("x", "Boolean");
    f.global("y", "Boolean");
    f.global("bt", "Byte");
    f.global("i64", "Int64");
    f.declareType("TRec", "record f: Integer; s: record f: Integer; end; end;");
    f.global("r", "TRec");
    f.declareType("TArr", "array of Integer");
    f.global("arr", "TArr");
    f.global("dyn", "TArr");
    f.declareType("TSA", "array[5..9] of Integer");
    f.global("sa", "TSA");
    f.declareType("TSet", "set of Byte");
    f.global("set1", "TSet");
    if (text.find("v ") == 0 || text.find(" v ") != std::string::npos) f.global("v", "Variant");
    if (text.find("L1") != std::string::npos) f.label("L1");
}

struct CodeCase {
    const char* source;
    const char* expected;  // instruction texts joined by "; ", or "FAILED: " and the message
};

inline void RunCodeCases(const CodeCase* cases, size_t count, bool shortCircuit = false) {
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].source);
        CodegenFixture f;
        f.compiler.BooleanShortCircuit = shortCircuit;
        DeclareCaseGlobals(f, cases[i].source);
        EXPECT_EQ(f.code(cases[i].source), cases[i].expected);
    }
}
