// Script values as variants: any script value (its data and run-time type
// record) as one of our variants (script/vm/variant.h), script arrays as
// variant arrays, and a variant copied back into a script value. Variant
// arithmetic and comparison, assignments to Variant variables and the
// host's calls with variant arguments go through here.
//
// Which variant each kind of script value becomes:
//   U8          Boolean (True when not 0) when the type is exported as
//               "BOOLEAN", else Byte
//   S8 ShortInt | U16 Word | S16 SmallInt | U32 LongWord | S32 Integer |
//   S64 Int64
//   Single, Extended  Double (an Extended beyond the Double range raises
//               EVariantOverflowError)
//   Double      Date when the type is exported as "TDATETIME", else Double
//   AString, PChar, AChar   String (8-bit); WString, WChar   OleStr (wide)
//   Variant     a copy
//   DynamicArray, StaticArray   an array of variants with bounds
//               0 .. count - 1, each element converted by these rules
//   Record, Set, Currency, Class, Interface, ProcPtr, ReturnAddress and a
//   pointer to a pointer do not convert.
// A pointer value converts as its target; a pointer without a target, or
// without a target type, gives Null, as does a nil type.
// The names compared are the upper-case export names of the image, so a
// type declared under another name (type TFlag = Boolean) converts as its
// base type.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/type_records.h"
#include "script/vm/value_stack.h"
#include "script/vm/variant.h"

#include <cstdint>

class TPSValueHost;

// The value as a variant in `dest`. False (dest unchanged) when the kind
// does not convert, or an array element does not. Exceptions of the
// variant routines (out of memory, overflow) pass through, dest unchanged.
bool ValueToVariant(const uint8_t* data, const TPSTypeRec* type, Variant& dest);

// `count` consecutive values of the element type as an array of variants
// with bounds 0 .. count - 1, in `dest`. False (dest unchanged) at the
// first element that does not convert.
bool ArrayToVariantArray(Variant& dest, const uint8_t* elements, const TPSTypeRec* elementType, uint32_t count);

// ValueToVariant of a stack item's value; false for a nil item.
bool ItemToVariant(PPSVariant item, Variant& dest);

// Copies the variant into the item's value with the conversions of an
// assignment (CopyValue, value_storage.h, with `variantType` as the source
// type; a refused conversion is recorded with the host). An item of a
// pointer type is written through to its target. False for a nil item, a
// nil variant type or a refused copy.
bool VariantToItem(TPSValueHost* host, const TPSTypeRec* variantType, PPSVariant item, const Variant& v);

// The 8-bit string of a PChar value's text up to its terminating zero
// byte; nil and stale values give the empty string.
HString PCharToString(PCharHandle p);
