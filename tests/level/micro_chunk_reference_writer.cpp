#include "micro_chunk_reference_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "level/micro_chunks.h"

namespace reference {
namespace {
bool IsBytesClass(int32_t id) { return (id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES; }

int NumbersPerEntity(const LevelFileConfigInfo& e) { return e.value_type == TYPE_CONTENT_LIST ? 9 : 1; }

// The target's value for comparing and writing: one byte for a boolean,
// otherwise up to 32 bits of the field.
uint32_t FixedValueOf(const LevelFileConfigInfo& e) {
    const uint8_t* p = ConfFieldAddress(e.target);
    if (e.value_type == TYPE_BOOLEAN) return p[0];
    return LoadFixedValue(p, std::min<uint32_t>(4, e.target.size));
}

StrHandle TargetString(const LevelFileConfigInfo& e) {
    StrHandle h;
    std::memcpy(&h, ConfFieldAddress(e.target), sizeof h);
    return h;
}

int32_t ElementAt(const LevelFileConfigInfo& e, int i) {
    int32_t v;
    std::memcpy(&v, ConfFieldAddress(e.target) + 4 * i, sizeof v);
    return v;
}

int32_t CellAt(const LevelFileConfigInfo& e, int n, int x, int y) {
    int32_t v;
    std::memcpy(&v, ConfFieldAddress(e.target) + n * sizeof(TContent) + (x * 3 + y) * 4, sizeof v);
    return v;
}

bool AnyNumberDiffers(const LevelFileConfigInfo& e, int count, int32_t value) {
    const uint8_t* p = ConfFieldAddress(e.target);
    for (int i = 0, n = count * NumbersPerEntity(e); i < n; ++i) {
        int32_t v;
        std::memcpy(&v, p + 4 * i, sizeof v);
        if (v != value) return true;
    }
    return false;
}

// The count of a list entry as the writer may use it: within 0..max_count,
// whatever a script stored in the count field.
int BoundedCount(const LevelFileConfigInfo& e) {
    return std::clamp(ReadConfCount(e.count_target), 0, e.max_count);
}
}  // namespace

int SaveLevel_MicroChunk(TByteFile& f, pLevelFileConfigInfo entry, bool withElement) {
    const LevelFileConfigInfo& e = *entry;
    if (e.value_type == TYPE_END) return 0;
    const uint32_t def = static_cast<uint32_t>(e.default_value);
    bool modified = false;
    uint32_t value = 0;
    std::string_view text;
    int count = 0;
    if (IsBytesClass(e.conf_id)) {
        if (e.value_type == TYPE_STRING) {
            text = StrView(TargetString(e));
            // The count field is 16 bits: a longer text is cut rather than
            // written with a count that disagrees with its bytes.
            if (text.size() > 0xFFFF) text = text.substr(0, 0xFFFF);
            modified = text != ConfDefaultTextOf(e);
        } else if (e.value_type == TYPE_ELEMENT_LIST || e.value_type == TYPE_CONTENT_LIST) {
            count = BoundedCount(e);
            modified = AnyNumberDiffers(e, count, static_cast<int32_t>(def));
        } else {
            return 0;
        }
    } else {
        // A narrower class carries only the value's low bytes, which the
        // reader puts over the field's default: the entry says something
        // only when those bytes differ from the default's. (Comparing the
        // whole field wrote an entry that reads back as the default, and the
        // next save then left it out.)
        value = FixedValueOf(e);
        const int width = ConfValueSize(e.conf_id & CONF_MASK_SIZE_CLASS);
        const uint32_t carried = width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
        modified = (value & carried) != (def & carried);
    }
    if (e.save_mode == SAVE_NEVER || (e.save_mode == SAVE_IF_CHANGED && !modified)) return 0;

    int written = 0;
    if (withElement) written += Write16BE(f, static_cast<uint16_t>(e.owner_element));
    written += Write8(f, static_cast<uint8_t>(e.conf_id));
    if (!IsBytesClass(e.conf_id)) {
        switch (ConfValueSize(e.conf_id & CONF_MASK_SIZE_CLASS)) {
            case 1: written += Write8(f, static_cast<uint8_t>(value)); break;
            case 2: written += Write16BE(f, static_cast<uint16_t>(value)); break;
            default: written += Write32BE(f, value); break;
        }
    } else if (e.value_type == TYPE_STRING) {
        written += Write16BE(f, static_cast<uint16_t>(text.size()));
        for (char c : text) written += Write8(f, static_cast<uint8_t>(c));
    } else if (e.value_type == TYPE_ELEMENT_LIST) {
        written += Write16BE(f, static_cast<uint16_t>(count * 2));
        for (int i = 0; i < count; ++i) written += Write16BE(f, static_cast<uint16_t>(ElementAt(e, i)));
    } else {
        written += Write16BE(f, static_cast<uint16_t>(count * 18));
        for (int n = 0; n < count; ++n)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) written += Write16BE(f, static_cast<uint16_t>(CellAt(e, n, x, y)));
    }
    return written;
}
}  // namespace reference
