// Debug information: the second output of a compile, an 8-bit byte string
// that maps byte-code positions back to source files, rows and columns and
// names the procedures, global variables, parameters and locals. It is
// handed from the compiler to the debugging executer in memory and never
// stored in a file.
//
// The string is a sequence of records, each starting with a kind byte. Every
// number is a little-endian UInt32. Name lists end each name with byte 1 and
// the list with byte 0. Names are the names as written in the declarations.
//
//   0  procedure names, in procedure-number order ("!MAIN" gives an empty name)
//   1  global variable names, in variable-number order
//   2  slot names of a procedure: number; "Result" for a function, then the
//      parameters in declaration order
//   3  local variable names of a procedure: number; names in declaration order
//   4  position: source file name, byte 1, then procedure number, byte-code
//      position (offset of the statement's first instruction), source
//      position (0-based character position), row (1-based), column (1-based)
//
// The compiler writes a 2/3 pair when a script routine's body begins, a
// position record per statement in code order (so a procedure's positions
// rise), and the name lists last, when it writes the image: so compiler
// output never ends with a position record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr uint8_t DebugKindProcNames = 0;
constexpr uint8_t DebugKindVarNames = 1;
constexpr uint8_t DebugKindSlotNames = 2;
constexpr uint8_t DebugKindLocalNames = 3;
constexpr uint8_t DebugKindPosition = 4;
constexpr uint8_t DebugNameEnd = 1;
constexpr uint8_t DebugListEnd = 0;
constexpr uint32_t DebugNoProc = 0xFFFFFFFF;  // a record naming it ends the reading

// One position record as the reader keeps it.
struct TPositionData {
    std::string FileName;
    uint32_t Position = 0;  // byte-code position in the procedure
    uint32_t Row = 0;
    uint32_t Col = 0;
    uint32_t SourcePosition = 0;
    bool operator==(const TPositionData&) const = default;
};

// What the debug information says about one procedure. The debugging
// executer ties it to its procedure record by number.
struct TFunctionInfo {
    uint32_t ProcNumber = 0;
    std::vector<std::string> SlotNames;   // kind 2: slot 0 lies right below the return address
    std::vector<std::string> LocalNames;  // kind 3: local 0 lies right above it
    std::vector<TPositionData> Positions;
    bool operator==(const TFunctionInfo&) const = default;
};

struct TDebugInfo {
    std::vector<std::string> ProcNames;
    std::vector<std::string> GlobalNames;
    std::vector<TFunctionInfo> Functions;  // in the order the text first names them

    // nullptr when the text names nothing for that procedure.
    const TFunctionInfo* FunctionOf(uint32_t procNumber) const;
    TFunctionInfo& FunctionFor(uint32_t procNumber);  // creates an empty one
    void Clear();
    bool Empty() const { return ProcNames.empty() && GlobalNames.empty() && Functions.empty(); }

private:
    std::unordered_map<uint32_t, size_t> index_;
};

// ---- Writing (the compiler) --------------------------------------------------

// A name can hold neither of the two list control bytes; the writers store
// each such byte as '?' so that one odd file name cannot shift every record
// after it.
void AppendDebugSlotNames(std::string& out, uint32_t procNumber, std::span<const std::string> slotNames);
void AppendDebugLocalNames(std::string& out, uint32_t procNumber, std::span<const std::string> localNames);
// The 2/3 pair written when a routine's body begins: "Result" first for a
// function, then the parameters; then the locals.
void AppendDebugProcRecord(std::string& out, uint32_t procNumber, bool isFunction,
                           std::span<const std::string> paramNames, std::span<const std::string> localNames);
void AppendDebugPosition(std::string& out, uint32_t procNumber, const TPositionData& position);
// The two name lists, back to back, written with the image.
void AppendDebugNames(std::string& out, std::span<const std::string> procNames,
                      std::span<const std::string> globalNames);

// ---- Reading (the debugging executer) ----------------------------------------

enum class DebugParseResult : uint8_t {
    Complete,   // the whole text was read
    Stopped,    // an inconsistency (truncated record, procedure number that is
                // -1 or not below procCount) ended the reading; what was read
                // before it is kept
    Discarded,  // an unknown kind byte: the text is not debug information,
                // nothing is kept
};

// Reads the records of the text into info (emptied first). Never reads past
// the end and never allocates by a number taken from the text. Kinds 2 to 4
// need at least one byte after the procedure number and kind 4 one byte after
// its four position numbers, so a record that ends exactly at the end of the
// text is not kept; compiler output always ends with the name lists.
DebugParseResult ParseDebugInfo(std::string_view text, uint32_t procCount, TDebugInfo& info);
