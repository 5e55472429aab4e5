#include "script/compiler/registered_texts.h"

#include "script/compiler/compiler.h"
#include "script/compiler/registered_headings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(RegisteredTexts, EachTextIsScannedOnceUpToTheBound) {
    TPSRegisteredTextCache cache;
    const auto first = cache.Scanned("function F(a: Integer): Byte;");
    EXPECT_EQ(cache.Scanned(std::string("function F(a: Integer): Byte;")), first);
    EXPECT_NE(cache.Scanned("function F(a: Integer): Word;"), first);
    EXPECT_EQ(cache.TextCount(), 2u);

    // Ever new texts: the cache starts again from empty at its bound, and
    // what a caller still holds stays valid.
    for (size_t i = 0; i < TPSRegisteredTextCache::MaxTexts + 10; ++i) cache.Scanned("procedure P" + std::to_string(i) + ";");
    EXPECT_LE(cache.TextCount(), TPSRegisteredTextCache::MaxTexts);
    EXPECT_EQ(first->Tokens.front().Id, CSTII_function);
    EXPECT_NE(cache.Scanned("function F(a: Integer): Byte;"), first);
}

// A kept text means in each compile what it means against that compile's
// own declarations: the host registers the same texts, but the constants
// and types they name differ from one compile to the next.
TEST(RegisteredTexts, KeptTextsAreReadAgainstEachCompilesDeclarations) {
    // What each compile's declarations came to (its objects are gone
    // when the compile ends).
    struct Seen {
        int32_t arrayLength = -1;
        uint32_t fieldCount = 0;
        bool paramIsThing = false;
        uint8_t thingKind = 0;
        std::string refused;
    };
    TPSPascalCompiler compiler;
    // Rounds 0 to 2, and a last compile (round 3) that registers what
    // round 2 did.
    int round = 0;
    Seen seen[4];
    compiler.OnUses = [&](TPSPascalCompiler& c, const std::string&) {
        Seen& s = seen[round];
        c.DeclareConstant("MAX_ITEMS", "Integer")->SetIntegerValue(round + 2);
        // The type named by the texts below: a record in round 0, an
        // enumeration in round 1, missing in round 2.
        TPSType* thing = nullptr;
        if (round == 0) thing = c.DeclareType("TThing", "record a, b: Byte; end;");
        if (round == 1) thing = c.DeclareType("TThing", "(tA, tB)");
        s.thingKind = thing ? thing->BaseKind : 0;
        try {
            auto* items = TypeAs<TPSStaticArrayType>(c.DeclareType("TItems", "array [1..MAX_ITEMS] of TThing;"));
            s.arrayLength = items ? items->ArrayLength : -1;
            auto* rec = TypeAs<TPSRecordType>(c.DeclareType("TBox", "record x: TThing; y: TItems; end;"));
            s.fieldCount = rec ? rec->RecordFieldCount() : 0;
            TPSRegProc* proc = c.DeclareFunction("procedure Put(const x: TThing; var n: Integer);");
            s.paramIsThing = proc->ParamHeader->ParamAt(0)->ParamType == thing;
        } catch (const EPSCompilerException& e) {
            s.refused = e.what();
        }
        return true;
    };
    for (round = 0; round < 3; ++round) compiler.CompileSource("begin end.");

    EXPECT_EQ(seen[0].thingKind, BaseTypeRecord);
    EXPECT_EQ(seen[0].arrayLength, 2);
    EXPECT_EQ(seen[0].fieldCount, 2u);
    EXPECT_TRUE(seen[0].paramIsThing);
    EXPECT_EQ(seen[1].thingKind, BaseTypeEnum);
    EXPECT_EQ(seen[1].arrayLength, 3);
    EXPECT_TRUE(seen[1].paramIsThing);
    EXPECT_EQ(seen[2].refused, "Unable to register type TItems");
    // The texts were scanned once: the standard library's, and these three.
    const size_t kept = compiler.RegisteredTexts.TextCount();
    compiler.CompileSource("begin end.");
    EXPECT_EQ(compiler.RegisteredTexts.TextCount(), kept);
}

}  // namespace
