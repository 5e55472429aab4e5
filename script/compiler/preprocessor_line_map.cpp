/*
 * Turns output positions of the preprocessor back into source positions. AddLineInfo and
 * AddIncludedChunk collect the chunks, FinishMap cuts them into sorted segments, and
 * LookupLineInfo answers false until that has run; adding another info makes it answer false
 * again. A lookup picks the file that owns the segment, removes the shift of its includes and
 * finds the row by binary search.
 */
#include "script/compiler/preprocessor_line_map.h"

#include <algorithm>

void TPSLineInfo::AddIncludedChunk(uint32_t start, uint32_t end) {
    // Chunks must be added in ascending output order: the shift is a running total, and
    // SourcePosition searches by Start.
    uint32_t before = IncludedChunks.empty() ? 0 : IncludedChunks.back().ShiftAfter;
    IncludedChunks.push_back({start, end, before + (end - start)});
}

uint32_t TPSLineInfo::SourcePosition(uint32_t outputPos) const {
    uint32_t relative = outputPos - ChunkStart;
    // The last included chunk that starts at or before the position.
    auto it = std::upper_bound(IncludedChunks.begin(), IncludedChunks.end(), outputPos,
                               [](uint32_t pos, const IncludedChunk& c) { return pos < c.Start; });
    if (it == IncludedChunks.begin()) return relative;
    const IncludedChunk& c = *(it - 1);
    // With ChunkStart 0 and one included chunk [10, 20), output position 25 gives 25 - 10 = 15.
    if (outputPos >= c.End) return relative - c.ShiftAfter;
    // Inside an included chunk: that text stands where the directive is.
    uint32_t shiftBefore = c.ShiftAfter - (c.End - c.Start);
    return c.Start - ChunkStart - shiftBefore;
}

TPSLineInfo& TPSLineInfoList::AddLineInfo() {
    finished_ = false;
    InfoList.push_back(std::make_unique<TPSLineInfo>());
    return *InfoList.back();
}

void TPSLineInfoList::ClearLineInfos() {
    InfoList.clear();
    segments_.clear();
    outputLength_ = 0;
    finished_ = false;
}

void TPSLineInfoList::FinishMap(uint32_t outputLength) {
    segments_.clear();
    for (uint32_t i = 0; i < InfoList.size(); ++i) {
        const TPSLineInfo& info = *InfoList[i];
        uint32_t cur = info.ChunkStart;
        for (const auto& c : info.IncludedChunks) {
            // Two includes that touch leave no text between them, so no empty segment is stored.
            if (cur < c.Start) segments_.push_back({cur, i});
            cur = c.End;
        }
        if (cur < info.ChunkEnd) segments_.push_back({cur, i});
    }
    std::sort(segments_.begin(), segments_.end(),
              [](const Segment& a, const Segment& b) { return a.Start < b.Start; });
    outputLength_ = outputLength;
    finished_ = true;
}

bool TPSLineInfoList::LookupLineInfo(uint32_t pos, TPSLineInfoResults& results) const {
    if (!finished_ || InfoList.empty() || pos > outputLength_) return false;
    const TPSLineInfo* info;
    if (pos == outputLength_) {
        // No segment covers the end position, so the first info, the main text, answers for it.
        info = InfoList.front().get();
    } else {
        auto it = std::upper_bound(segments_.begin(), segments_.end(), pos,
                                   [](uint32_t p, const Segment& s) { return p < s.Start; });
        if (it == segments_.begin()) return false;
        info = InfoList[(it - 1)->InfoIndex].get();
    }
    uint32_t source = info->SourcePosition(pos);
    results.ResultFileName = info->SourceFileName;
    results.Pos = source;
    // Row: the number of line starts at or before the position.
    auto line = std::upper_bound(info->LineStarts.begin(), info->LineStarts.end(), source);
    if (line == info->LineStarts.begin()) {
        results.Row = 1;
        results.Col = source + 1;
    } else {
        // With line starts 0 and 8, source position 10 gives row 2 and column 10 - 8 + 1 = 3.
        results.Row = static_cast<uint32_t>(line - info->LineStarts.begin());
        results.Col = source - *(line - 1) + 1;
    }
    return true;
}
