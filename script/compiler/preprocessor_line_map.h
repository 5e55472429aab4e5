// The preprocessor's position map: from a position in its output text
// back to the source file, row and column it came from.
//
// Every file that was read (the main text and each include, in the order
// they were opened) has one TPSLineInfo. Its chunk is the stretch of
// output written while that file was processed, so it contains the chunks
// of the files it included. The output has exactly one character for each
// character of each file (left-out text and directives become blanks of
// the same length), so inside a file's chunk only the included chunks
// move positions; they are recorded with the file to undo that shift.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TPSLineInfoResults {
    uint32_t Row = 0;  // 1-based
    uint32_t Col = 0;  // 1-based
    uint32_t Pos = 0;  // 0-based position in the source file's own text
    std::string ResultFileName;
};

class TPSLineInfo {
public:
    // An included file's chunk within this file's chunk, in output
    // positions [Start, End). ShiftAfter is the length of all of this
    // file's included chunks up to and including this one.
    struct IncludedChunk {
        uint32_t Start;
        uint32_t End;
        uint32_t ShiftAfter;
    };

    uint32_t ChunkEnd = 0;    // output position after the file's chunk
    uint32_t ChunkStart = 0;  // output position of the file's first character
    std::string SourceFileName;
    // Positions in the file's own text where its lines start; the first is 0.
    std::vector<uint32_t> LineStarts;
    std::vector<IncludedChunk> IncludedChunks;

    uint32_t LineStartCount() const { return static_cast<uint32_t>(LineStarts.size()); }
    // 0 when the index is out of range.
    uint32_t LineStartAt(uint32_t index) const { return index < LineStarts.size() ? LineStarts[index] : 0; }
    void AddIncludedChunk(uint32_t start, uint32_t end);
    // The position in this file's text of an output position inside this
    // file's chunk (and outside its included chunks).
    uint32_t SourcePosition(uint32_t outputPos) const;
};

class TPSLineInfoList {
public:
    // Appends a new, empty info and returns it; it stays at this address
    // until the list is cleared.
    TPSLineInfo& AddLineInfo();
    void ClearLineInfos();
    uint32_t LineInfoCount() const { return static_cast<uint32_t>(InfoList.size()); }
    // nullptr when the index is out of range.
    TPSLineInfo* LineInfoAt(uint32_t index) const { return index < InfoList.size() ? InfoList[index].get() : nullptr; }

    // Builds the lookup table once every chunk is closed: outputLength is
    // the length of the whole output (the end of the first info's chunk).
    void FinishMap(uint32_t outputLength);
    // False when the position lies outside the output. The position equal
    // to the output's length (the end of the text, where the compiler
    // reports an unexpected end) maps to the end of the main text.
    bool LookupLineInfo(uint32_t pos, TPSLineInfoResults& results) const;

    std::vector<std::unique_ptr<TPSLineInfo>> InfoList;

private:
    // The output cut into pieces that each belong to exactly one file (its
    // chunk without the chunks it included), sorted by start, so a lookup
    // is a binary search however many files were included.
    struct Segment {
        uint32_t Start;
        uint32_t InfoIndex;
    };
    std::vector<Segment> segments_;
    uint32_t outputLength_ = 0;
    bool finished_ = false;
};
