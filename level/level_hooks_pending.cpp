// Placeholders for the chunk loaders and version fixes whose real bodies
// come with the micro chunk, legacy chunk and element property code. Each
// placeholder is removed when its real definition is added.
#include "level/chunk_loaders.h"
#include "level/level_hooks.h"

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

int64_t LoadLevel_INFO(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_ELEM(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CONF(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_NOTE(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_CUSX(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }
int64_t LoadLevel_GRPX(TByteFile& f, int64_t size, LevelInfo&) { return SkipChunk(f, size); }


void ApplyLevelVersionFixes(LevelInfo&, const std::string&) {}
void ApplyElementVersionFixes(LevelInfo&, const std::string&) {}
