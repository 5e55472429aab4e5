// What the value routines need from the variant unit, in one narrow list.
//
// A BaseTypeVariant value is 16 bytes of the variant unit's own layout;
// all zero is the empty variant, and the bytes may be moved to another
// place with memcpy (ownership of what the variant holds moves with them).
// Releasing a variant goes through FinalizeValue (type_records.h), which
// the variant unit hooks with InstallVariantSeam.
//
// The variant unit defines these functions. Until it is linked, the
// stand-in definitions (variant_seam_pending.cpp) copy and name the empty
// variant and raise Exception("variant support not linked") for
// everything else.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/type_records.h"

#include <cstdint>

namespace variant_seam {

// Variant type codes the value routines look at.
constexpr uint16_t varEmpty = 0;
constexpr uint16_t varNull = 1;
constexpr uint16_t varSingle = 4;
constexpr uint16_t varDouble = 5;
constexpr uint16_t varCurrency = 6;
constexpr uint16_t varOleStr = 8;  // wide string
constexpr uint16_t varDispatch = 9;
constexpr uint16_t varString = 256;  // 8-bit string

// The variant's type code.
uint16_t TypeCode(const uint8_t* v);
// dest (an initialised variant, possibly not empty) becomes a copy of src;
// dest == src leaves it unchanged.
void Copy(uint8_t* dest, const uint8_t* src);

// For a variant holding an 8-bit or a wide string: true, with its length
// in characters and the code of its first character (0 when empty).
// False for any other content.
bool StringInfo(const uint8_t* v, uint32_t& length, uint32_t& firstCode);

// Conversions of the variant's value; each raises an exception when the
// value does not convert (Null included, except for ToWide).
int32_t ToInt32(const uint8_t* v);
uint32_t ToUInt32(const uint8_t* v);
int64_t ToInt64(const uint8_t* v);
long double ToFloat(const uint8_t* v);
int64_t ToCurrency(const uint8_t* v);  // the value times 10000
HString ToAnsi(const uint8_t* v);
WStrHandle ToWide(const uint8_t* v);  // one reference for the caller; Null gives 0

// The variant holding a dispatch interface (dest initialised, replaced).
void FromDispatch(uint8_t* dest, IntfHandle intf);
// The dispatch interface a variant holds, with one reference for the
// caller; raises when the variant holds no interface.
IntfHandle ToDispatch(const uint8_t* v);

// Any script value as a variant (dest initialised, replaced): false when
// the value's kind does not convert. A nil type gives Null.
bool ValueToVariant(const uint8_t* data, const TPSTypeRec* type, uint8_t* dest);

}  // namespace variant_seam
