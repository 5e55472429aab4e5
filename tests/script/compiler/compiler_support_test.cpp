/*
 * Checks the helpers a compile is built on: writing constants into a procedure's code, reading
 * literals, validating call arguments, finding the type of a value and looking up procedures.
 * Tests that need a model run on the fixture's compiler. String literals are fed as source text,
 * while arguments and values are built by hand, so no whole script is compiled. Failures are read
 * back from the message list, where a position comes either from the value or from the token the
 * tokenizer stands on. The argument tests extend the common fixture with a procedure whose
 * numbered locals serve as variables.
 */
#include "script/compiler/compiler_support.h"

#include "compiler_fixture.h"

#include <cmath>

namespace {

class CompilerSupport : public ::testing::Test, public CompilerFixture {
protected:
    // A block compiling a fresh script procedure.
    TPSBlockInfo& newBlock() {
        // AddInternalProcedure fills in this pointer. Each call of newBlock adds another procedure
        // to the model and replaces the block, so a reference from an earlier call is dead
        // afterwards.
        TPSInternalProcedure* proc = nullptr;
        model.AddInternalProcedure(proc);
        block = std::make_unique<TPSBlockInfo>(nullptr);
        block->BlockProc = proc;
        return *block;
    }
    std::unique_ptr<TPSBlockInfo> block;
};

std::string bytes(std::initializer_list<int> list) {
    // The elements are int so that values such as 0xFE need no cast in the braces, and the string
    // is filled byte by byte so that zeros inside it survive.
    std::string s;
    for (int b : list) s.push_back(char(b));
    return s;
}

TEST_F(CompilerSupport, EmitsLittleEndianNumbersAndConstants) {
    TPSBlockInfo& b = newBlock();
    EmitByte(b, 0xAB);
    EmitInt32(b, 0x01020304);
    EXPECT_EQ(b.BlockProc->Code, bytes({0xAB, 4, 3, 2, 1}));
    EXPECT_EQ(Int32Bytes(0xFFFFFFFE), bytes({0xFE, 0xFF, 0xFF, 0xFF}));

    auto setType = std::make_unique<TPSSetType>();
    setType->BaseKind = BaseTypeSet;
    setType->ElementType = Byte;
    TPSSetType* setOfByte = model.AddType(std::move(setType));
    TPSEnumType* big = makeEnum("TBig", 299);  // 300 values

    struct Case { const char* what; TIfRVariantPtr value; std::string data; };
    const HString ab("ab");
    const std::u16string smile(1, u'\u263A');
    // Each value's type is marked used first, and the record written for the value begins with
    // that type's ImageTypeNumber.
    auto make = [&](TPSType* type, auto fill) {
        model.MarkTypeUsed(type);
        auto v = NewConstValue(type);
        fill(*v);
        return v;
    };
    // Expected bytes after the type number. 30000 is 0x7530 and gives 30 75, low byte first.
    // Extended takes ten bytes: an eight-byte mantissa with only its top bit set, then 0x3FFF.
    // Strings begin with a four-byte length in characters, so one wide character has length 1 but
    // two bytes of data. Enumerations are held in U32 yet written in the width their highest value
    // needs: 258 in TBig is 2 + 1 * 256, hence 2, 1.
    Case cases[] = {
        {"byte", make(Byte, [](TIfRVariant& v) { v.U8 = 200; }), bytes({200})},
        {"smallint", make(SmallInt, [](TIfRVariant& v) { v.S16 = -2; }), bytes({0xFE, 0xFF})},
        {"longint", make(LongInt, [](TIfRVariant& v) { v.S32 = -1; }), bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"int64", make(Int64, [](TIfRVariant& v) { v.S64 = 0x0102030405060708; }), bytes({8, 7, 6, 5, 4, 3, 2, 1})},
        {"currency", make(Currency, [](TIfRVariant& v) { v.S64 = 30000; }), bytes({0x30, 0x75, 0, 0, 0, 0, 0, 0})},
        {"single", make(Single, [](TIfRVariant& v) { v.Single = 1.0f; }), bytes({0, 0, 0x80, 0x3F})},
        {"extended", make(Extended, [](TIfRVariant& v) { v.Extended = 1.0L; }),
         bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"string", make(String, [&](TIfRVariant& v) { v.Text = ab; }), bytes({2, 0, 0, 0, 'a', 'b'})},
        {"widestring", make(WideString, [&](TIfRVariant& v) { v.WideText = smile; }),
         bytes({1, 0, 0, 0, 0x3A, 0x26})},
        {"boolean", make(Boolean, [](TIfRVariant& v) { v.U32 = 1; }), bytes({1})},
        {"enum of 300", make(big, [](TIfRVariant& v) { v.U32 = 258; }), bytes({2, 1})},
    };
    for (auto& c : cases) {
        // A new procedure for each case keeps its code free of the bytes of the one before.
        TPSBlockInfo& blk = newBlock();
        EmitConstant(blk, *c.value);
        EXPECT_EQ(blk.BlockProc->Code, Int32Bytes(c.value->ValueType->ImageTypeNumber) + c.data) << c.what;
    }
    // A set of Byte: the type number and exactly its 32 bytes.
    model.MarkTypeUsed(setOfByte);
    // One bit for each of the 256 Byte values makes 32 bytes, and no length goes before them as it
    // does for a string.
    auto set = NewConstValue(setOfByte);
    TPSBlockInfo& blk = newBlock();
    EmitConstant(blk, *set);
    EXPECT_EQ(blk.BlockProc->Code.size(), 4u + 32u);
}

TEST(EnumValueSize, EveryOrdinalFitsItsWidth) {
    struct Case { uint32_t highest; uint32_t size; BaseTypeCode image; };
    // The rows sit on both sides of each limit: 255 fits one byte and 256 needs two, 65535 fits
    // two and 65536 needs four. Size and image type must change at the same limits, or the type
    // would not describe the bytes written.
    const Case cases[] = {{0, 1, BaseTypeU8},       {255, 1, BaseTypeU8},      {256, 2, BaseTypeU16},
                          {65535, 2, BaseTypeU16},  {65536, 4, BaseTypeU32},  {2147483647, 4, BaseTypeU32}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnumValueByteSize(c.highest), c.size) << c.highest;
        EXPECT_EQ(EnumImageBaseType(c.highest), c.image) << c.highest;
    }
}

TEST_F(CompilerSupport, StringLiteralsBecomeCharsStringsAndWideForms) {
    struct Case { const char* text; BaseTypeCode kind; std::u16string value; TPSPasToken next; };
    // Adjoining quoted parts and character codes join into one literal. Its total length picks
    // char or string, and one code above 255 makes the whole wide: 'a'#300 is a WideString, while
    // #255#255 stays narrow. An empty literal is a string, not a char.
    const Case cases[] = {
        {"'it''s';", BaseTypeAString, u"it's", CSTI_SemiColon},
        {"'';", BaseTypeAString, u"", CSTI_SemiColon},
        {"'A';", BaseTypeAChar, u"A", CSTI_SemiColon},
        {"#65;", BaseTypeAChar, u"A", CSTI_SemiColon},
        {"'ab'#13#10'cd' + 1", BaseTypeAString, u"ab\r\ncd", CSTI_Plus},
        {"#$263A)", BaseTypeWChar, u"\u263A", CSTI_CloseRound},
        {"'a'#300", BaseTypeWString, u"a\u012C", CSTI_EOF},
        {"#255#255", BaseTypeAString, u"\u00FF\u00FF", CSTI_EOF},
    };
    for (const auto& c : cases) {
        source(c.text);
        auto v = compiler.ReadStringLiteral();
        ASSERT_TRUE(v) << c.text << " " << lastMessage();
        EXPECT_EQ(v->ValueType->BaseKind, c.kind) << c.text;
        EXPECT_TRUE(v->ValueType->IsUsed) << c.text;
        bool ok = true;
        // Converting each kind to a wide string lets one table column serve chars and strings,
        // narrow and wide.
        EXPECT_EQ(ConstValueAsWideString(*v, ok), c.value) << c.text;
        // The reader stops on the first token that is not part of the literal, so its caller can
        // go on from there.
        EXPECT_EQ(parser().TokenId, c.next) << c.text;
    }
}

TEST_F(CompilerSupport, StringLiteralErrors) {
    // Two strings side by side are no literal: the error is at the second.
    source("x := 'ab'  'cd';");
    // Two steps pass x and the assignment sign and reach 'ab'. The second string opens at column
    // 12, behind two blanks.
    parser().NextToken();
    parser().NextToken();
    EXPECT_EQ(compiler.ReadStringLiteral(), nullptr);
    EXPECT_EQ(lastMessage(), "[Error] (1:12): Syntax error");
    // Character codes are 16-bit.
    source("#65536");
    // 65536 is one more than 16 bits can hold; null comes back and the error stands at the
    // literal.
    EXPECT_EQ(compiler.ReadStringLiteral(), nullptr);
    EXPECT_EQ(lastMessage(), "[Error] (1:1): Syntax error");
}

TEST_F(CompilerSupport, Utf8LiteralsAreWide) {
    compiler.Utf8Literals = true;
    source("'\xC3\xA9'");  // one two-byte sequence
    // C3 A9 decodes to (3 << 6) | 0x29 = 0xE9, a single character, so the result is a wide char
    // and not a string of two.
    auto v = compiler.ReadStringLiteral();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ValueType->BaseKind, BaseTypeWChar);
    EXPECT_EQ(v->U16, 0xE9);
    source("'ab'");
    v = compiler.ReadStringLiteral();
    ASSERT_TRUE(v);
    // With the option on, even plain ASCII text gets the wide type.
    EXPECT_EQ(v->ValueType->BaseKind, BaseTypeWString);
    // Four-byte sequences become surrogate pairs; a stray byte stands for itself.
    EXPECT_EQ(DecodeUtf8Literal("\xF0\x9F\x98\x80"), u"\U0001F600");
    // FF cannot start a sequence and the final C3 lacks its second byte, so both keep their own
    // value. The literal is split after FF because the escape would otherwise take the b as
    // another hex digit.
    EXPECT_EQ(DecodeUtf8Literal("a\xFF" "b\xC3"), u"a\u00FFb\u00C3");
    EXPECT_EQ(DecodeUtf8Literal("\xC0\x80"), u"\u00C0\u0080");  // overlong forms are not decoded
}

TEST(UnquoteStringTokenTest, DropsQuotesAndHalvesDoubledOnes) {
    EXPECT_EQ(UnquoteStringToken("'it''s'"), "it's");
    // Four quotes leave one pair inside the outer ones and give one quote; the six in the next
    // line leave two pairs and give two.
    EXPECT_EQ(UnquoteStringToken("''''"), "'");
    EXPECT_EQ(UnquoteStringToken("''''''"), "''");
    EXPECT_EQ(UnquoteStringToken("''"), "");
}

TEST_F(CompilerSupport, IntegerAndRealLiteralsThroughTheCompiler) {
    struct Case { const char* text; BaseTypeCode kind; int64_t value; };
    // A literal gets the first of S32, U32 and S64 that holds it. Hex follows the same rule, so
    // $FFFFFFFF is 4294967295 and not -1.
    const Case cases[] = {{"2147483647", BaseTypeS32, 2147483647},  {"2147483648", BaseTypeU32, 2147483648LL},
                          {"4294967295", BaseTypeU32, 4294967295LL}, {"4294967296", BaseTypeS64, 4294967296LL},
                          {"$FFFFFFFF", BaseTypeU32, 4294967295LL}};
    for (const auto& c : cases) {
        auto v = compiler.ReadIntegerLiteral(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->ValueType->BaseKind, c.kind) << c.text;
        bool ok = true;
        EXPECT_EQ(ConstValueAsInt64(*v, ok), c.value) << c.text;
    }
    // A number beyond 64 bits gives null instead of a wrapped value.
    EXPECT_EQ(compiler.ReadIntegerLiteral("99999999999999999999"), nullptr);
    auto r = compiler.ReadRealLiteral("2.5e1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ValueType->BaseKind, BaseTypeExtended);
    // 25 is exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(r->Extended, 25.0L);
}

// ------------------------------------------------------------ call arguments

class CallArguments : public CompilerSupport {
protected:
    // Runs before each test. The procedure is kept beside the block so that locals can be added
    // and looked up again, and the order of the local calls sets the numbers that var takes.
    void SetUp() override {
        TPSBlockInfo& b = newBlock();
        proc = b.BlockProc;
        proc->ParamHeader = std::make_unique<TPSParametersDecl>();
        // Locals: 0 Integer, 1 Byte, 2 alias of Integer, 3 array of Integer,
        // 4 array of string.
        local(LongInt);
        local(Byte);
        local(model.DeclareTypeAlias("TMyInt", Integer));
        local(arrayOf(LongInt));
        local(arrayOf(String));
        source("x");  // messages stand at (1:1)
    }
    // Each call makes a new type object, even for an element seen before, so the tests can tell a
    // shared element type from a shared array type. A null element stands for an array of any
    // element.
    TPSArrayType* arrayOf(TPSType* element) {
        auto a = std::make_unique<TPSArrayType>();
        a->BaseKind = BaseTypeDynamicArray;
        a->ElementType = element;
        return model.AddType(std::move(a));
    }
    void local(TPSType* type) { proc->AddLocalVar()->VarType = type; }
    // No source position is set, so an error about such a value shows the tokenizer's (1:1).
    std::unique_ptr<TPSValue> var(uint32_t index) {
        auto v = std::make_unique<TPSValueLocalVar>();
        v->LocalVarIndex = index;
        return v;
    }
    // An operation without operands is enough, since the checks here need only its result type and
    // position. It is no variable, so a by-reference parameter refuses it.
    std::unique_ptr<TPSValue> expression(uint32_t row, uint32_t col) {
        auto v = std::make_unique<TPSBinValueOp>();
        v->ResultType = LongInt;
        v->SourceRow = row;
        v->SourceCol = col;
        v->SourcePos = 100;
        return v;
    }
    TPSParametersDecl& declare(std::initializer_list<std::pair<TPSParameterMode, TPSType*>> params) {
        decl = std::make_unique<TPSParametersDecl>();
        for (auto [mode, type] : params) {
            TPSParameterDecl* p = decl->AddParam();
            p->ParamMode = mode;
            p->ParamType = type;
        }
        return *decl;
    }
    // The arguments stay in args after the call, because validation writes the expected type and
    // the mode into them for the tests to read. The list takes over the values, so each call needs
    // new ones.
    bool validate(std::vector<std::unique_ptr<TPSValue>> values) {
        args = std::make_unique<TPSParameters>();
        for (auto& v : values) args->AddArgument()->ArgumentValue = std::move(v);
        return compiler.ValidateCallArguments(block.get(), *args, *decl);
    }
    template <class... V>
    bool call(V... values) {
        // The values can only be moved, which an initializer list does not allow, so they are
        // pushed one by one, in argument order.
        std::vector<std::unique_ptr<TPSValue>> list;
        (list.push_back(std::move(values)), ...);
        return validate(std::move(list));
    }

    TPSInternalProcedure* proc = nullptr;
    std::unique_ptr<TPSParametersDecl> decl;
    std::unique_ptr<TPSParameters> args;
};

TEST_F(CallArguments, ByReferenceArgumentsMustBeVariablesOfTheDeclaredType) {
    // Integer is itself an alias of LongInt, so aliases must be followed on the parameter side as
    // well as for the argument.
    declare({{pmInOut, Integer}});
    EXPECT_FALSE(call(expression(3, 7)));
    EXPECT_EQ(lastMessage(), "[Error] (3:7): Variable Expected");
    EXPECT_FALSE(call(var(1)));  // a Byte variable
    EXPECT_EQ(lastMessage(), "[Error] (1:1): Type mismatch");
    // Counted here to show that the two accepted calls add no message.
    const uint32_t errors = messageCount();
    EXPECT_TRUE(call(var(0)));
    EXPECT_TRUE(call(var(2)));  // an alias of Integer
    EXPECT_EQ(messageCount(), errors);
    // The declaration's types were resolved and marked used.
    EXPECT_EQ(decl->ParamAt(0)->ParamType, LongInt);
    EXPECT_TRUE(LongInt->IsUsed);
    // Value parameters take any expression; the check is the assignment's.
    declare({{pmIn, Byte}});
    // An integer expression passes for a Byte parameter, which the by-reference rule above would
    // refuse.
    EXPECT_TRUE(call(expression(1, 1)));
    EXPECT_EQ(args->ArgumentAt(0)->ExpectedType, Byte);
    EXPECT_EQ(args->ArgumentAt(0)->ParamMode, pmIn);
}

TEST_F(CallArguments, ArgumentCountAndUntypedParameters) {
    declare({{pmIn, LongInt}, {pmOut, LongInt}});
    EXPECT_FALSE(call(expression(1, 1)));
    EXPECT_EQ(lastMessage(), "[Error] (1:1): Invalid number of parameters");
    EXPECT_FALSE(call(expression(1, 1), var(0), var(0)));
    EXPECT_EQ(lastMessage(), "[Error] (1:1): Invalid number of parameters");
    // Empty argument slots are skipped.
    EXPECT_TRUE(call(std::unique_ptr<TPSValue>(), expression(1, 1), var(0), std::unique_ptr<TPSValue>()));
    // The index counts slots, not filled arguments: slot 0 is empty, slot 1 takes the first
    // parameter and slot 2 the second, which is pmOut.
    EXPECT_EQ(args->ArgumentAt(2)->ParamMode, pmOut);

    // An untyped reference parameter takes the argument's type; so does
    // the "any array" of a registered heading, for arrays only.
    TPSArrayType* anyArray = arrayOf(nullptr);
    declare({{pmInOut, nullptr}, {pmInOut, anyArray}});
    EXPECT_TRUE(call(var(1), var(4)));
    EXPECT_EQ(args->ArgumentAt(0)->ExpectedType, Byte);
    // The expected type is the local's own array of string, not the declared array without an
    // element type.
    EXPECT_EQ(args->ArgumentAt(1)->ExpectedType, proc->LocalVarAt(4)->VarType);
    // Local 0 is an integer, so the array parameter refuses it.
    EXPECT_FALSE(call(var(1), var(0)));
    // Two dynamic arrays must share their element type object.
    declare({{pmInOut, arrayOf(LongInt)}});
    // Local 3 and the declaration have different array objects, but both point to the same
    // LongInt, and that decides.
    EXPECT_TRUE(call(var(3)));
    EXPECT_FALSE(call(var(4)));
    EXPECT_EQ(lastMessage(), "[Error] (1:1): Type mismatch");
}

// --------------------------------------------------------------- value types

TEST_F(CompilerSupport, ValueTypesByValueClass) {
    TPSBlockInfo& b = newBlock();
    b.BlockProc->ParamHeader = std::make_unique<TPSParametersDecl>();
    // Parameter number 0 stands for the function's result, so the first declared parameter, the
    // Word, is number 1.
    b.BlockProc->ParamHeader->ResultType = String;
    b.BlockProc->ParamHeader->AddParam()->ParamType = Word;
    b.BlockProc->AddLocalVar()->VarType = Double;
    auto global = std::make_unique<TPSVar>();
    global->VarType = Char;
    model.AddVar(std::move(global));
    // The open array case expects this very object, and asking for its type must also mark it
    // used.
    TPSType* variantArray = base(BaseTypeDynamicArray, "TVariantArray");

    auto data = std::make_unique<TPSValueData>();
    data->ConstValue = NewConstValue(Single);
    auto param0 = std::make_unique<TPSValueParamVar>();
    auto param1 = std::make_unique<TPSValueParamVar>();
    param1->ParamIndex = 1;
    auto local = std::make_unique<TPSValueLocalVar>();
    auto globalVar = std::make_unique<TPSValueGlobalVar>();
    auto withSub = std::make_unique<TPSValueGlobalVar>();
    auto sub = std::make_unique<TPSSubNumber>();
    // Access to a part has the part's type, Int64; the Char of the global itself no longer counts.
    sub->ItemType = Int64;
    withSub->AddSubItem(std::move(sub));
    auto call = std::make_unique<TPSValueProcNo>();
    call->ResultType = Currency;
    // ResultType stays null here, so a procedure call has no type, just as nil has none.
    auto procedure = std::make_unique<TPSValueProcNo>();
    auto replace = std::make_unique<TPSValueReplace>();
    // A replaced value answers with the type of its replacement, here local 0, a Double.
    replace->ReplacementValue = new TPSValueLocalVar();
    TPSValueArray array;
    TPSValueNil nil;

    struct Case { const char* what; const TPSValue* value; TPSType* type; };
    const Case cases[] = {
        {"constant", data.get(), Single},      {"result", param0.get(), String},   {"parameter", param1.get(), Word},
        {"local", local.get(), Double},        {"global", globalVar.get(), Char}, {"sub-item", withSub.get(), Int64},
        {"function", call.get(), Currency},    {"procedure", procedure.get(), nullptr},
        {"replaced", replace.get(), Double},   {"open array", &array, variantArray},
        {"nil", &nil, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(compiler.GetValueType(&b, c.value), c.type) << c.what;
    EXPECT_TRUE(variantArray->IsUsed);
}

TEST(SameVariableTest, SameNumberAndSameStepsOnly) {
    auto global = [](uint32_t n) {
        auto v = std::make_unique<TPSValueGlobalVar>();
        v->GlobalVarIndex = n;
        return v;
    };
    auto withField = [&](uint32_t n, uint32_t field) {
        auto v = global(n);
        auto s = std::make_unique<TPSSubNumber>();
        s->SubIndex = field;
        v->AddSubItem(std::move(s));
        return v;
    };
    auto local = std::make_unique<TPSValueLocalVar>();
    // Separate objects that name the same global are equal, because numbers are compared and not
    // pointers.
    EXPECT_TRUE(SameVariable(global(1).get(), global(1).get()));
    EXPECT_FALSE(SameVariable(global(1).get(), global(2).get()));
    EXPECT_FALSE(SameVariable(global(0).get(), local.get()));  // different classes
    EXPECT_TRUE(SameVariable(withField(1, 3).get(), withField(1, 3).get()));
    EXPECT_FALSE(SameVariable(withField(1, 3).get(), withField(1, 4).get()));
    // The steps must match as a whole: a field of a variable is not the variable itself.
    EXPECT_FALSE(SameVariable(withField(1, 3).get(), global(1).get()));
    TPSValueNil nil1, nil2;
    // Nil is no variable, so being of one class does not make two of them the same.
    EXPECT_FALSE(SameVariable(&nil1, &nil2));

    // Computed indexes: the very same expression object, or one variable.
    TPSSubValue a, b;
    a.IndexValue = std::make_unique<TPSValueNil>();
    b.IndexValue = std::make_unique<TPSValueNil>();
    // SubItemsDiffer answers the opposite question, so true means not the same. Two nil indexes
    // are separate expressions and count as different although they look alike.
    EXPECT_TRUE(SubItemsDiffer(&a, &b));
    EXPECT_FALSE(SubItemsDiffer(&a, &a));
    TPSSubValue i1, i2, j;
    i1.IndexValue = global(1);
    i2.IndexValue = global(1);
    j.IndexValue = global(2);
    EXPECT_FALSE(SubItemsDiffer(&i1, &i2));
    EXPECT_TRUE(SubItemsDiffer(&i1, &j));
    TPSSubNumber n;
    // A computed index and a fixed number are different classes of step and so differ.
    EXPECT_TRUE(SubItemsDiffer(&a, &n));
}

// --------------------------------------------------------- procedure lookup

TEST_F(CompilerSupport, RegisteredRoutinesEnterTheImageOnFirstUse) {
    auto reg = std::make_unique<TPSRegProc>();
    // FindProc is given this upper-case form below, while GetNativeProcHeader finds the routine by
    // "native" too.
    reg->SetRegProcName("NATIVE");
    reg->ParamHeader->ResultType = LongInt;
    model.AddRegProc(std::move(reg));
    auto unused = std::make_unique<TPSRegProc>();
    unused->SetRegProcName("UNUSED");
    model.AddRegProc(std::move(unused));

    const uint32_t before = model.ProcedureCount();
    // The first lookup appends the routine to the procedure list, so its number is the old count.
    // The second finds that entry and adds nothing.
    const int32_t first = compiler.FindProc("NATIVE");
    EXPECT_EQ(first, int32_t(before));
    EXPECT_EQ(compiler.FindProc("NATIVE"), first);
    EXPECT_EQ(model.ProcedureCount(), before + 1);
    EXPECT_EQ(compiler.FindProc("MISSING"), -1);
    ASSERT_NE(compiler.GetNativeProcHeader("native"), nullptr);
    EXPECT_EQ(compiler.GetNativeProcHeader("native")->ResultType, LongInt);

    // A script procedure under a registered name the script has not used
    // yet hides it.
    TPSInternalProcedure* script = nullptr;
    const int32_t scriptNo = model.AddInternalProcedure(script);
    script->SetProcName("UNUSED");
    EXPECT_EQ(compiler.FindProc("UNUSED"), scriptNo);
    // The name now belongs to a script procedure, so no native heading is reported for it.
    EXPECT_EQ(compiler.GetNativeProcHeader("unused"), nullptr);
}

TEST_F(CompilerSupport, ProcedureSignatures) {
    TPSInternalProcedure* proc = nullptr;
    model.AddInternalProcedure(proc);
    proc->ParamHeader = std::make_unique<TPSParametersDecl>();
    proc->ParamHeader->ResultType = Boolean;
    TPSParameterDecl* p = proc->ParamHeader->AddParam();
    p->ParamType = Integer;
    p->ParamMode = pmInOut;
    // The first kind is the result's and the rest are the parameters', while modes covers
    // parameters only and is one shorter. Boolean counts as an enumeration and the alias Integer
    // as S32.
    const uint8_t kinds[] = {BaseTypeEnum, BaseTypeS32};
    const uint8_t modes[] = {pmInOut};
    const uint8_t wrongModes[] = {pmIn};
    EXPECT_TRUE(compiler.CheckProcSignature(*proc, kinds, modes));
    EXPECT_FALSE(compiler.CheckProcSignature(*proc, kinds, wrongModes));
    // A span of one holds the result's kind alone and leaves the declared parameter without a
    // match, so the check fails.
    EXPECT_FALSE(compiler.CheckProcSignature(*proc, std::span(kinds, 1), modes));
}

}  // namespace
