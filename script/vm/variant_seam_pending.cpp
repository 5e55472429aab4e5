// Stand-ins for the variant unit until it is linked: the empty variant
// is all zero bytes, anything else needs the real unit.
#include "script/vm/variant_seam.h"

#include "core/exceptions.h"

#include <cstring>

namespace {

[[noreturn]] void notLinked() { throw Exception("variant support not linked"); }

bool isEmpty(const uint8_t* v) {
    for (uint32_t i = 0; i < VariantSize; ++i)
        if (v[i] != 0) return false;
    return true;
}

}  // namespace

namespace variant_seam {

uint16_t TypeCode(const uint8_t* v) {
    if (!isEmpty(v)) notLinked();
    return varEmpty;
}

void Copy(uint8_t* dest, const uint8_t* src) {
    if (dest == src) return;
    if (!isEmpty(src) || !isEmpty(dest)) notLinked();
}

bool StringInfo(const uint8_t*, uint32_t&, uint32_t&) { notLinked(); }
int32_t ToInt32(const uint8_t*) { notLinked(); }
uint32_t ToUInt32(const uint8_t*) { notLinked(); }
int64_t ToInt64(const uint8_t*) { notLinked(); }
long double ToFloat(const uint8_t*) { notLinked(); }
int64_t ToCurrency(const uint8_t*) { notLinked(); }
HString ToAnsi(const uint8_t*) { notLinked(); }
WStrHandle ToWide(const uint8_t*) { notLinked(); }
void FromDispatch(uint8_t*, IntfHandle) { notLinked(); }
IntfHandle ToDispatch(const uint8_t*) { notLinked(); }
bool ValueToVariant(const uint8_t*, const TPSTypeRec*, uint8_t*) { notLinked(); }

}  // namespace variant_seam
