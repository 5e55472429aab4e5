// A property read of a host class that the fast tier calls directly. Its
// own header, with no other, so that the script libraries' tables, which
// take neither the compiler's nor the virtual machine's headers, give it
// as it is.
#pragma once

#include <cstdint>

class HString;

// A property read that only looks at its object and an Integer index (a
// list's Count, one of its items): the fast tier calls it directly,
// without the native frame. False when it cannot give the value (nil, a
// freed object or one of another class, an index out of range, any
// failure): the property's own read then runs, which reports it. It must
// not throw. Integer reads write `value` only when they succeed.
struct TPSMemberReader {
    bool (*Integer)(uint32_t self, int32_t index, int32_t& value) = nullptr;
    bool (*Text)(uint32_t self, int32_t index, HString& value) = nullptr;
    bool Indexed = false;  // the property takes the index (else it is 0)
    explicit operator bool() const { return Integer || Text; }
};
