// The script's view of the packed level records.
//
// Scripts reach the program's `level` and `element_info` in place, so the
// record types the script API declares must lay out exactly like the C++
// records of level/level_records.h. One table per record lists every field
// in order with the script type it is declared with and the offset and size
// of the C++ field it stands for. The tables are checked at compile time
// to cover their record without gap or overlap, and the declaration texts
// handed to the compiler are built from the same tables, so the two sides
// cannot drift apart. (That the compiler gives each script type the same
// size is checked by the tests against the compiler's own layout.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "level/level_records.h"

// One field of a packed record: its name, the script type text it is
// declared with, and where the C++ field lies.
struct ScriptRecordField {
    const char* name;
    const char* scriptType;
    uint32_t offset;
    uint32_t size;
};

// A record the script API declares from a field table.
struct ScriptRecordLayout {
    const char* typeName;
    std::span<const ScriptRecordField> fields;
    uint32_t size;  // sizeof the C++ record
};

// The four long records: LevelInfo, ElementChangeInfo, ElementGroupInfo,
// ElementInfo.
const ScriptRecordLayout& LevelInfoLayout();
const ScriptRecordLayout& ElementChangeInfoLayout();
const ScriptRecordLayout& ElementGroupInfoLayout();
const ScriptRecordLayout& ElementInfoLayout();
// The short records (TContent, EnvelopeInfo, LevelFileInfo, DateInfo,
// ElementNameInfo) are declared from fixed texts; their tables exist for
// the layout tests.
const ScriptRecordLayout& TContentLayout();
const ScriptRecordLayout& EnvelopeInfoLayout();
const ScriptRecordLayout& LevelFileInfoLayout();
const ScriptRecordLayout& DateInfoLayout();
const ScriptRecordLayout& ElementNameInfoLayout();

// "record name: type; name: type; ... end;" for the compiler's DeclareType.
std::string RecordDeclarationText(const ScriptRecordLayout& layout);
