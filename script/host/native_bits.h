// TBits, the growable array of bits of the classes script library.
#pragma once

#include "core/memory_budget.h"
#include "script/host/native_objects.h"

#include <cstdint>
#include <vector>

class TBits : public TObject {
public:
    TBits() : TObject(StaticClass()) {}
    static const TObjectClass& StaticClass();

    int32_t Size() const { return int32_t(bits_.size()); }
    // New bits are false. A negative size raises EClassError "Bits index
    // out of range"; the bits are charged to the script memory budget
    // (EOutOfMemory beyond it).
    void SetSize(int32_t size);
    // Reading outside 0 .. Size-1 and writing below 0 raise "Bits index out
    // of range"; writing beyond the end grows the array.
    bool Bits(int32_t index) const;
    void SetBits(int32_t index, bool value);
    // The first false bit, or Size when every bit is set.
    int32_t OpenBit() const;

private:
    std::vector<bool, ScriptMemoryAllocator<bool>> bits_;
};
