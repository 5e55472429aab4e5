// The slot of a string pool (core/string_pool.h) and the page layout that
// finds it from a handle: shared with the inline readers of
// core/string_store.h, which read a string's length and bytes without a
// call.
#pragma once

#include <cstdint>

#if defined(QM_CHECKED_BUILD) || !defined(NDEBUG)
inline constexpr bool StringPoolChecked = true;
#else
inline constexpr bool StringPoolChecked = false;
#endif

template <class Char>
struct StringSlot {
    uint32_t refs = 0;      // 0: the slot is free
    uint32_t length = 0;    // characters
    uint32_t capacity = 0;  // characters in buf, not counting the terminator
    Char* buf = nullptr;
};

// Slots live in pages of this many, which never move: handle h is slot
// h % StringPageSize of page h / StringPageSize.
constexpr uint32_t StringPageBits = 12;
constexpr uint32_t StringPageSize = 1u << StringPageBits;
