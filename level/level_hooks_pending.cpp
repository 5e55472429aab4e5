// Placeholders for the chunk loaders whose real bodies come with the micro
// chunk and legacy chunk code. Each
// placeholder is removed when its real definition is added.
#include "level/chunk_loaders.h"

namespace {
// Skips a chunk body whose content is not read yet.
int64_t SkipChunk(TByteFile& f, int64_t size) {
    int64_t left = size;
    while (left > 0) {
        uint32_t step = left > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(left);
        SkipBytes(f, step);
        left -= step;
        if (f.Eof()) break;
    }
    return size;
}
}  // namespace

int64_t LoadLevel_HEAD(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CONT(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CNT2(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CNT3(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CUS1(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CUS2(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CUS3(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CUS4(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_GRP1(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
