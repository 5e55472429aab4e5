/*
 * Declares the script API to the compiler from tables of constants, types, function headings and
 * variables. The declarations form one fixed group, and the three values that can differ between
 * compiles travel beside it in numbered slots. RegisterScriptApi reads the level file field and
 * the Processing flag, fills the slots and hands both parts to the compiler. The record types'
 * texts come from the field tables, the headings from the table that also makes the run-time
 * handlers.
 */
#include "script/host/script_api.h"

#include <vector>

#include "core/message_sink.h"
#include "core/ps_utils.h"
#include "level/level_records.h"
#include "script/compiler/compiler.h"
#include "script/host/script_api_records.h"

namespace {

using K = ScriptApiValueKind;

// The last member counts only in the Integer rows; the 0 in the three rows of other kinds is a
// filler, as their values come through slots.
constexpr ScriptApiConstant Constants[] = {
    {"MAX_ELEMENT_CONTENTS", "Byte", K::Integer, MAX_ELEMENT_CONTENTS},
    {"MAX_ENVELOPE_XSIZE", "Byte", K::Integer, MAX_ENVELOPE_XSIZE},
    {"MAX_ENVELOPE_YSIZE", "Byte", K::Integer, MAX_ENVELOPE_YSIZE},
    {"MAX_ENVELOPE_TEXT_LEN", "Word", K::Integer, MAX_ENVELOPE_TEXT_LEN},
    {"MAX_LEVEL_NAME_LEN", "Byte", K::Integer, MAX_LEVEL_NAME_LEN},
    {"MAX_LEVEL_AUTHOR_LEN", "Byte", K::Integer, MAX_LEVEL_AUTHOR_LEN},
    {"NUM_ENVELOPES", "Byte", K::Integer, NUM_ENVELOPES},
    {"LEVEL_SCORE_ELEMENTS", "Byte", K::Integer, LEVEL_SCORE_ELEMENTS},
    {"MAX_PLAYERS", "Byte", K::Integer, MAX_PLAYERS},
    {"MAX_ANDROID_ELEMENTS", "Byte", K::Integer, MAX_ANDROID_ELEMENTS},
    {"MAX_PLAYFIELD_WIDTH", "Byte", K::Integer, MAX_PLAYFIELD_WIDTH},
    {"MAX_PLAYFIELD_HEIGHT", "Byte", K::Integer, MAX_PLAYFIELD_HEIGHT},
    {"MAX_LEV_FIELDX", "Byte", K::Integer, MAX_LEV_FIELDX},
    {"MAX_LEV_FIELDY", "Byte", K::Integer, MAX_LEV_FIELDY},
    {"MAX_CHANGE_PAGES", "Byte", K::Integer, MAX_CHANGE_PAGES},
    {"NUM_CHANGE_EVENTS", "Byte", K::Integer, NUM_CHANGE_EVENTS},
    {"MAX_ELEMENTS_IN_GROUP", "Byte", K::Integer, MAX_ELEMENTS_IN_GROUP},
    {"NUM_FILE_ELEMENTS", "Word", K::Integer, NUM_FILE_ELEMENTS},
    {"MAX_ELEMENT_NAME_LEN", "Byte", K::Integer, MAX_ELEMENT_NAME_LEN},
    {"NUM_ELEMENT_PROPERTIES", "Byte", K::Integer, NUM_ELEMENT_PROPERTIES},
    {"NUM_EP_BITFIELDS", "Byte", K::Integer, NUM_EP_BITFIELDS},
    {"MAX_NUM_ELEMENTS", "Word", K::Integer, MAX_NUM_ELEMENTS},
    // Fixed when the script is compiled: a script that loads another level
    // still sees the values of the level it was compiled for.
    {"LEVELNUMBER", "Word", K::LevelNumber, 0},
    {"FILENAME", "String", K::FileName, 0},
    {"PROCESSING", "Boolean", K::ProcessingFlag, 0},
};

// The order matters, since a text may name only what is declared before it: TContentArr needs
// TContent, LevelInfo needs EnvelopeInfo, LevelFileInfo, DateInfo and TContentArr, and ElementInfo
// needs the change and group records.
std::vector<ScriptApiType> BuildTypes() {
    return {
        {"TContent", RecordDeclarationText(TContentLayout())},
        {"TContentArr", "array [0..MAX_ELEMENT_CONTENTS-1] of TContent;"},
        // Pointer types: scripts see the addresses as plain numbers.
        {"PContentArr", "longword"},
        {"EnvelopeInfo", RecordDeclarationText(EnvelopeInfoLayout())},
        {"pLevelFileInfo", "longword;"},
        {"LevelFileInfo", RecordDeclarationText(LevelFileInfoLayout())},
        {"DateInfo", RecordDeclarationText(DateInfoLayout())},
        {"pLevelInfo", "longword"},
        {"LevelInfo", RecordDeclarationText(LevelInfoLayout())},
        {"ElementChangeInfo", RecordDeclarationText(ElementChangeInfoLayout())},
        {"pElementChangeInfo", "longword;"},
        {"ElementGroupInfo", RecordDeclarationText(ElementGroupInfoLayout())},
        {"pElementGroupInfo", "longword;"},
        {"ElementNameInfo", RecordDeclarationText(ElementNameInfoLayout())},
        {"pElementInfo", "longword;"},
        {"ElementInfo", RecordDeclarationText(ElementInfoLayout())},
        {"ElemInfoArr", "array [0..MAX_NUM_ELEMENTS] of ElementInfo;"},
        {"ElementCount", "record element, count: integer; end;"},
        {"ElementCountArray", "array of ElementCount;"},
    };
}



// The two variables bound to the program's records in place.
constexpr struct {
    const char* name;
    const char* typeName;
} Variables[] = {
    {"level", "LevelInfo"},
    {"element_info", "ElemInfoArr"},
};

}  // namespace

std::span<const ScriptApiConstant> ScriptApiConstants() { return Constants; }

std::span<const ScriptApiType> ScriptApiTypes() {
    // Built on the first call and not changed afterwards, so the returned span and the strings in
    // it stay valid for later callers.
    static const std::vector<ScriptApiType> types = BuildTypes();
    return types;
}

int32_t LevelNumberFromFile(std::string_view fieldText) {
    const size_t slash = fieldText.rfind('/');
    std::string_view s = slash == std::string_view::npos ? fieldText : fieldText.substr(slash + 1);
    // Cut before the digit test, so "0123.level" gives "012" and thus 12, while "7.level" gives
    // "7.l" and ends as -1.
    s = s.substr(0, 3);
    // Reached with an empty field and with one that ends in "/". Without this test the loop below
    // would find no wrong character and let the empty text through.
    if (s.empty()) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    // At most three digits arrive here, so the result lies in 0..999 and cannot overflow.
    return TextToInteger(s);
}

namespace {

// The values of the constants that come from the shell, by slot.
enum ApiValueSlot : uint32_t { LevelNumberSlot, FileNameSlot, ProcessingSlot };

// The whole API but the functions' handlers: the same declarations in every
// compile, the three values of the shell aside.
void DeclareScriptApi(TPSPascalCompiler& compiler) {
    // Constants go first because type texts use them as array bounds; types precede the headings
    // and variables that name them.
    for (const ScriptApiConstant& c : Constants) {
        switch (c.kind) {
        case K::Integer: compiler.DeclareConstant(c.name, c.typeName)->SetIntegerValue(c.value); break;
        // Only the slot number is declared here. The value is looked up in the list that
        // RegisterScriptApi passes along.
        case K::LevelNumber: compiler.DeclareValueConstant(c.name, c.typeName, LevelNumberSlot); break;
        case K::FileName: compiler.DeclareValueConstant(c.name, c.typeName, FileNameSlot); break;
        case K::ProcessingFlag: compiler.DeclareValueConstant(c.name, c.typeName, ProcessingSlot); break;
        }
    }
    for (const ScriptApiType& t : ScriptApiTypes()) compiler.DeclareType(t.name, t.declaration)->IsExported = true;
    for (const ScriptApiFunction& f : ScriptApiFunctions()) compiler.DeclareFunction(f.heading);
    for (const auto& v : Variables) compiler.DeclarePointerVariableByTypeName(v.name, v.typeName);
}

// The function gets nothing but the compiler, so a value that may change from one compile to the
// next belongs in a slot, not in DeclareScriptApi.
constexpr TPSFixedDeclarations ScriptApiDeclarations{"script api", DeclareScriptApi};

}  // namespace

void RegisterScriptApi(TPSPascalCompiler& compiler, ScriptApiServices* services) {
    // Without services the empty field makes LEVELNUMBER -1 and FILENAME an empty string.
    const std::string field = services ? services->LevelFileName() : std::string();
    // One entry for each ApiValueSlot: a new slot needs this size raised too, or its assignment
    // writes past the end.
    std::vector<TPSFixedValue> values(3);
    values[LevelNumberSlot] = TPSFixedValue::OfInteger(LevelNumberFromFile(field));
    values[FileNameSlot] = TPSFixedValue::OfText(field);
    values[ProcessingSlot] = TPSFixedValue::OfInteger(Processing ? 1 : 0);
    compiler.DeclareFixed(ScriptApiDeclarations, std::move(values));
}
