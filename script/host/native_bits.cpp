/*
 * Implements the bit array on a vector that grows when a bit past its end is written, while reads
 * must stay inside it.
 */
#include "script/host/native_bits.h"

#include <algorithm>
#include <climits>

namespace {

[[noreturn]] void BitsError() { throw EClassError("Bits index out of range"); }

}  // namespace

const TObjectClass& TBits::StaticClass() {
    static TObjectClass cls("TBits", &TObject::StaticClass(), &MakeObject<TBits>);
    return cls;
}

void TBits::SetSize(int32_t size) {
    if (size < 0) BitsError();
    bits_.resize(size_t(size), false);
}

bool TBits::Bits(int32_t index) const {
    if (index < 0 || index >= Size()) BitsError();
    return bits_[size_t(index)];
}

void TBits::SetBits(int32_t index, bool value) {
    // INT32_MAX is refused because index + 1 below would overflow.
    if (index < 0 || index == INT32_MAX) BitsError();
    if (index >= Size()) SetSize(index + 1);
    bits_[size_t(index)] = value;
}

int32_t TBits::OpenBit() const {
    // Bits 1, 1, 0 give 2.
    auto it = std::find(bits_.begin(), bits_.end(), false);
    return int32_t(it - bits_.begin());
}
