/*
 * Registers the script API on a compiler and checks what the compiler then knows: constants,
 * types, functions and variables, with their order, names and types. The fixture first declares
 * the standard library and notes how many entries each list holds, so the tests can address the
 * API's own entries by their offset from there. Compile-time constants are fed from the file name
 * field of the fake services and the global Processing flag, both set just before registration.
 * The record test matters most for memory access: it compares the compiler's layout with the C++
 * layout field by field, since scripts and the program work on the same records.
 */
#include "script/host/script_api.h"

#include "core/message_sink.h"
#include "script/compiler/compiler.h"
#include "script/compiler/registration.h"
#include "script/compiler/type_declarations.h"
#include "script/host/script_api_records.h"
#include "script/host/script_api_routines.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A compiler inside a compile with the standard library declared, as the
// host finds it in its uses callback; the API registered on top.
class ScriptApiRegistration : public ::testing::Test {
protected:
    // The declaration lists have to exist before anything can be declared in them. The three
    // counts come last, after the standard library, so index constantsBefore + i is the API's
    // constant number i.
    ScriptApiRegistration() {
        compiler.CreateDeclarationLists();
        compiler.DeclareStandardTypes();
        compiler.DeclareStandardRoutines();
        constantsBefore = compiler.ConstantCount();
        procsBefore = compiler.RegisteredProcCount();
        varsBefore = compiler.VariableCount();
    }
    // RegisterScriptApi reads the field and the flag while it runs and freezes them into
    // constants, so both must be set before the call. Processing is global and is put back
    // afterwards for the other tests.
    void Register(const std::string& fileField = "", bool processing = false) {
        services.levelFileName = fileField;
        const bool saved = Processing;
        Processing = processing;
        RegisterScriptApi(compiler, &services);
        Processing = saved;
    }
    TPSConstant* Constant(const char* name) { return compiler.LookupConstant(name); }
    // A name that was not declared gives -999999, a value no test expects, so the comparison fails
    // instead of following a null pointer.
    int64_t IntegerValue(const char* name) {
        TPSConstant* c = Constant(name);
        if (!c) return -999999;
        bool ok = true;
        return ConstValueAsInt64(*c->ConstValue, ok);
    }

    TPSPascalCompiler compiler;
    FakeServices services;
    uint32_t constantsBefore = 0, procsBefore = 0, varsBefore = 0;
};

TEST_F(ScriptApiRegistration, DeclaresTheConstantsInOrderWithTheirTypesAndValues) {
    Register("/levels/set/007.level");
    // The position in the table counts as well: row i is compared with constant i after the
    // standard ones. Values above 255, such as 600 or 870, need a Word, while LEVELNUMBER is a
    // Word even when it holds 7.
    struct Expected {
        const char* name;
        const char* type;  // upper-case name of the constant's type
        int64_t value;
    };
    const Expected expected[] = {
        {"MAX_ELEMENT_CONTENTS", "BYTE", 8},    {"MAX_ENVELOPE_XSIZE", "BYTE", 30},
        {"MAX_ENVELOPE_YSIZE", "BYTE", 20},     {"MAX_ENVELOPE_TEXT_LEN", "WORD", 600},
        {"MAX_LEVEL_NAME_LEN", "BYTE", 32},     {"MAX_LEVEL_AUTHOR_LEN", "BYTE", 32},
        {"NUM_ENVELOPES", "BYTE", 4},           {"LEVEL_SCORE_ELEMENTS", "BYTE", 16},
        {"MAX_PLAYERS", "BYTE", 4},             {"MAX_ANDROID_ELEMENTS", "BYTE", 16},
        {"MAX_PLAYFIELD_WIDTH", "BYTE", 128},   {"MAX_PLAYFIELD_HEIGHT", "BYTE", 128},
        {"MAX_LEV_FIELDX", "BYTE", 128},        {"MAX_LEV_FIELDY", "BYTE", 128},
        {"MAX_CHANGE_PAGES", "BYTE", 32},       {"NUM_CHANGE_EVENTS", "BYTE", 44},
        {"MAX_ELEMENTS_IN_GROUP", "BYTE", 16},  {"NUM_FILE_ELEMENTS", "WORD", 732},
        {"MAX_ELEMENT_NAME_LEN", "BYTE", 32},   {"NUM_ELEMENT_PROPERTIES", "BYTE", 90},
        {"NUM_EP_BITFIELDS", "BYTE", 3},        {"MAX_NUM_ELEMENTS", "WORD", 870},
        {"LEVELNUMBER", "WORD", 7},
    };
    // The table has 23 rows, and FILENAME and PROCESSING follow them. The check is an ASSERT
    // because the indexes used below rely on this count.
    ASSERT_EQ(compiler.ConstantCount(), constantsBefore + 25);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        TPSConstant* c = compiler.ConstantAt(constantsBefore + uint32_t(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->KeyName, expected[i].name);
        EXPECT_EQ(ResolveTypeLink(c->ConstValue->ValueType)->KeyName, expected[i].type);
        bool ok = true;
        EXPECT_EQ(ConstValueAsInt64(*c->ConstValue, ok), expected[i].value);
    }
    TPSConstant* fileName = compiler.ConstantAt(constantsBefore + 23);
    EXPECT_EQ(fileName->KeyName, "FILENAME");
    EXPECT_EQ(fileName->ConstValue->ValueType->BaseKind, BaseTypeAString);
    EXPECT_EQ(fileName->ConstValue->Text.view(), "/levels/set/007.level");
    TPSConstant* processing = compiler.ConstantAt(constantsBefore + 24);
    EXPECT_EQ(processing->KeyName, "PROCESSING");
    EXPECT_TRUE(compiler.IsBooleanType(processing->ConstValue->ValueType));
    EXPECT_EQ(processing->ConstValue->U32, 0u);
}

TEST_F(ScriptApiRegistration, CompileTimeValuesComeFromTheFieldAndTheProcessingFlag) {
    // An empty field: LEVELNUMBER's -1 kept in a Word is 65535.
    Register("", true);
    EXPECT_EQ(IntegerValue("LEVELNUMBER"), 65535);
    EXPECT_EQ(Constant("FILENAME")->ConstValue->Text.view(), "");
    EXPECT_EQ(Constant("PROCESSING")->ConstValue->U32, 1u);
}

TEST_F(ScriptApiRegistration, WithoutServicesTheFieldIsEmpty) {
    RegisterScriptApi(compiler, nullptr);
    // A null services pointer acts like an empty file name: the level number is -1, and its low 16
    // bits read as 65535.
    EXPECT_EQ(IntegerValue("LEVELNUMBER"), 65535);
}

TEST(LevelNumberFromFile, TakesUpToThreeDigitsAfterTheLastSlash) {
    // At most three characters after the last slash are looked at, so "1234.level" gives 123, and
    // "12" works without an extension. A letter among them spoils the number, as in "0a7", which
    // gives -1 and not 0. A sign or a leading blank is refused too.
    struct Case {
        const char* field;
        int32_t expected;
    };
    const Case cases[] = {
        {"/tmp/set/007.level", 7}, {"007.level", 7},  {"12", 12},         {"/a/b/999.level", 999},
        {"a07.level", -1},         {"", -1},          {"/tmp/dir/", -1},  {"0a7.level", -1},
        {"/x/1234.level", 123},    {"/x/-12.level", -1}, {"/x/ 12", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(LevelNumberFromFile(c.field), c.expected);
    }
}

TEST_F(ScriptApiRegistration, DeclaresTheTypesInOrderAllExported) {
    Register();
    const std::vector<std::string> names = {
        "TCONTENT",         "TCONTENTARR",       "PCONTENTARR",       "ENVELOPEINFO",     "PLEVELFILEINFO",
        "LEVELFILEINFO",    "DATEINFO",          "PLEVELINFO",        "LEVELINFO",        "ELEMENTCHANGEINFO",
        "PELEMENTCHANGEINFO", "ELEMENTGROUPINFO", "PELEMENTGROUPINFO", "ELEMENTNAMEINFO", "PELEMENTINFO",
        "ELEMENTINFO",      "ELEMINFOARR",       "ELEMENTCOUNT",      "ELEMENTCOUNTARRAY",
    };
    ASSERT_EQ(ScriptApiTypes().size(), names.size());
    // The compiler also holds the standard types, so the set filters them out. The names left over
    // keep their order of registration, and comparing them with the list catches a missing,
    // repeated or misplaced type.
    const std::set<std::string> wanted(names.begin(), names.end());
    std::vector<std::string> seen;
    for (uint32_t i = 0; i < compiler.RegisteredTypeCount(); ++i) {
        TPSType* t = compiler.RegisteredTypeAt(i);
        if (!wanted.count(t->KeyName)) continue;
        seen.push_back(t->KeyName);
        EXPECT_TRUE(t->IsExported) << t->KeyName;
    }
    EXPECT_EQ(seen, names);
    // Every pointer type is a plain 32-bit number for scripts.
    for (const char* p : {"PContentArr", "pLevelFileInfo", "pLevelInfo", "pElementChangeInfo",
                          "pElementGroupInfo", "pElementInfo"}) {
        TPSType* t = compiler.LookupType(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_EQ(ResolveTypeLink(t)->BaseKind, BaseTypeU32) << p;
    }
    // Scripts receive a counted list of any length through this type, so it has to be a dynamic
    // array and not one with fixed bounds.
    EXPECT_EQ(ResolveTypeLink(compiler.LookupType("ElementCountArray"))->BaseKind, BaseTypeDynamicArray);
}

// The compiler's layout of each script record, field by field, against
// the C++ record: same field names in the same order, each at the C++
// offset with the C++ size, and the same total size.
TEST_F(ScriptApiRegistration, ScriptRecordsLayOutExactlyLikeTheProgramRecords) {
    Register();
    const ScriptRecordLayout* layouts[] = {
        &TContentLayout(),   &EnvelopeInfoLayout(),      &LevelFileInfoLayout(),    &DateInfoLayout(),
        &LevelInfoLayout(),  &ElementChangeInfoLayout(), &ElementGroupInfoLayout(), &ElementNameInfoLayout(),
        &ElementInfoLayout(),
    };
    for (const ScriptRecordLayout* layout : layouts) {
        SCOPED_TRACE(layout->typeName);
        auto* record = TypeAs<TPSRecordType>(ResolveTypeLink(compiler.LookupType(layout->typeName)));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(TypeDataSize(record), layout->size);
        ASSERT_EQ(record->RecordFieldCount(), layout->fields.size());
        // The compiler's offset of a field is taken as the sum of the sizes before it, with no
        // gaps. Padding in the C++ record, or a field of another size, makes this sum differ from
        // the C++ offset at the first field affected.
        uint64_t offset = 0;
        for (uint32_t i = 0; i < record->RecordFieldCount(); ++i) {
            const TPSRecordFieldTypeDef* field = record->RecordFieldAt(i);
            const ScriptRecordField& expected = layout->fields[i];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(field->DisplayName, expected.name);
            EXPECT_EQ(offset, expected.offset);
            EXPECT_EQ(TypeDataSize(field->FieldType), expected.size);
            // Added after the checks, so that each field is compared with the sum of the fields
            // before it and not with its own end.
            offset += TypeDataSize(field->FieldType);
        }
    }
    // The figures scripts can see with SizeOf.
    const struct {
        // Fixed figures catch a change made to both layouts at once, which the loop above would
        // accept. They also tie together: TContentArr is 8 records of 36 bytes, 288 in all. Odd
        // sizes such as 17 and 6513 show that the records are packed.
        const char* name;
        uint64_t size;
    } sizes[] = {
        {"TContent", 36},          {"TContentArr", 288},       {"EnvelopeInfo", 12},   {"LevelFileInfo", 17},
        {"DateInfo", 12},          {"ElementNameInfo", 12},    {"ElementChangeInfo", 138},
        {"ElementGroupInfo", 1544}, {"ElementInfo", 6513},     {"LevelInfo", 33819},
        {"ElemInfoArr", 871ull * 6513}, {"ElementCount", sizeof(ElementCount)},
    };
    for (const auto& s : sizes) EXPECT_EQ(TypeDataSize(compiler.LookupType(s.name)), s.size) << s.name;
    // The C++ table must have the same size too. It has 871 entries because the indexes run from 0
    // to MAX_NUM_ELEMENTS, which is 870.
    EXPECT_EQ(sizeof(ElemInfoArr), 871ull * 6513);
}

TEST_F(ScriptApiRegistration, DeclaresTheFunctionsInOrderUnderTheirBindNames) {
    Register();
    const char* expected[] = {"MESS",      "MESSI",       "CE",          "GE",         "ENSURERANGE", "INRANGE",
                              "MIN",       "MAX",         "RANDOM",      "MININTVALUE", "MAXINTVALUE", "FINDCE",
                              "FINDGE",    "LOADLEVEL",   "CLEARELEMENT", "IFTHEN",    "INTPOWER",    "SETELEMENT",
                              "INPUTINT",  "INPUTQUERY",  "INPUTBOOL",   "ALERT",      "COUNTELEMENTS"};
    // The compiler's list and the API's own table run in parallel, and the loop below reads both
    // with the same index, so both lengths are checked first.
    ASSERT_EQ(ScriptApiFunctions().size(), std::size(expected));
    ASSERT_EQ(compiler.RegisteredProcCount(), procsBefore + std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        TPSRegProc* proc = compiler.RegisteredProcAt(procsBefore + uint32_t(i));
        EXPECT_EQ(proc->KeyName, expected[i]);
        // The std::string on the right makes this a comparison of the text and not of two
        // character pointers.
        EXPECT_EQ(ScriptApiFunctions()[i].bindName, std::string(expected[i]));
    }
    // The var parameters of LoadLevel name the two records.
    TPSParametersDecl* load = compiler.RegisteredProcAt(procsBefore + 13)->ParamHeader.get();
    // Offset 13 is LOADLEVEL in the list above and offset 16 is INTPOWER; inserting a function
    // earlier in the list shifts both.
    ASSERT_EQ(load->ParamCount(), 3u);
    // The record has to be passed as a var parameter, because LoadLevel fills the caller's own
    // variable; a copy would lose the loaded level.
    EXPECT_EQ(load->ParamAt(1)->ParamMode, pmInOut);
    EXPECT_EQ(ResolveTypeLink(load->ParamAt(1)->ParamType)->KeyName, "LEVELINFO");
    EXPECT_EQ(ResolveTypeLink(load->ParamAt(2)->ParamType)->KeyName, "ELEMINFOARR");
    TPSParametersDecl* power = compiler.RegisteredProcAt(procsBefore + 16)->ParamHeader.get();
    // The C++ routine works in long double, so the script side needs the Extended type to keep the
    // full precision of the result.
    EXPECT_EQ(ResolveTypeLink(power->ResultType)->BaseKind, BaseTypeExtended);
}

TEST_F(ScriptApiRegistration, DeclaresLevelAndElementInfoAsPointerVariables) {
    Register();
    ASSERT_EQ(compiler.VariableCount(), varsBefore + 2);
    TPSVar* level = compiler.VariableAt(varsBefore);
    TPSVar* elements = compiler.VariableAt(varsBefore + 1);
    EXPECT_EQ(level->KeyName, "LEVEL");
    EXPECT_EQ(elements->KeyName, "ELEMENT_INFO");
    // Such a variable holds the address of a record and not the record itself. Scripts then reach
    // the fields through the compiler's offsets, which is why the layouts have to agree.
    EXPECT_TRUE(level->StoredAsPointer);
    EXPECT_TRUE(elements->StoredAsPointer);
    EXPECT_EQ(ResolveTypeLink(level->VarType)->KeyName, "LEVELINFO");
    EXPECT_EQ(ResolveTypeLink(elements->VarType)->KeyName, "ELEMINFOARR");
}

// Uses a bare compiler and not the fixture, whose constructor would already have created the
// declaration lists. Without them, registration has to raise.
TEST(ScriptApiRegistrationWindow, RaisesOutsideACompile) {
    TPSPascalCompiler compiler;
    EXPECT_THROW(RegisterScriptApi(compiler, nullptr), EPSCompilerException);
}

}  // namespace
