// Run-time type records: one per type of a loaded program, saying how a
// value's bytes are laid out and how many there are, plus the in-place
// initialisation and release of values that the value stack needs.
//
// Data sizes are those scripts measure with SizeOf and that record field
// offsets are built from, so they are kept exactly as the 32-bit original
// had them even where this program keeps something else in the bytes:
//   U8 S8 AChar 1 | U16 S16 WChar 2 | U32 S32 Single AString PChar WString
//   Class Interface DynamicArray 4 | Double S64 Currency 8 | Extended 10 |
//   ReturnAddress Pointer ProcPtr 12 | Variant 16 | StaticArray element
//   size x count | Set its byte count | Record last offset + last size |
//   anything else 0.
// AString, WString, PChar, DynamicArray, Class and Interface values are
// 4-byte handles (core/string_store.h, core/handle_tables.h); 0 is the
// empty or nil value in every case. The three 12-byte kinds are laid out
// below. Every kind's empty value is all zero bytes, so initialising a
// value is clearing its bytes.
//
// Sizes are computed in 64 bits: a type bigger than MaxTypeDataSize or
// nested deeper than MaxTypeNesting is refused (ComputeSize returns false
// and the loader reports an invalid type), so no size wraps around and no
// recursive value routine runs out of native stack.
#pragma once

#include "core/handle_tables.h"
#include "script/vm/base_type_code.h"
#include "script/vm/image_format.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class TPSExec;
class TPSRuntimeAttributes;

// Largest data size of one type. Far above anything a level script needs
// (the element table is under 6 MiB) and low enough that a few values of
// the biggest type still fit in memory.
constexpr uint64_t MaxTypeDataSize = 256ull << 20;
// Deepest nesting of records and arrays; the value routines recurse once
// per level.
constexpr uint32_t MaxTypeNesting = 64;
// The kind data limits (MaxSetBits, MaxStaticArrayCount) are the image
// format's.

static_assert(std::numeric_limits<long double>::digits == 64, "Extended needs the x87 80-bit format");
constexpr uint32_t ExtendedSize = 10;

class TPSTypeRec {
public:
    explicit TPSTypeRec(TPSExec* owner, uint8_t baseType = BaseTypeReturnAddress);
    virtual ~TPSTypeRec();
    TPSTypeRec(const TPSTypeRec&) = delete;
    TPSTypeRec& operator=(const TPSTypeRec&) = delete;

    // Sets RealSize (and NestingDepth) from the base type and the kind's
    // fields. False: the type is too big, too deeply nested or refers to a
    // missing component; the record must then be refused as an invalid type.
    virtual bool ComputeSize();

    // Sets the export name and its hash. The name is kept as the image
    // stores it: the compiler writes the upper-case name of an exported
    // type, and the lookups by name ("BOOLEAN", "TDATETIME", "IDISPATCH",
    // class names) compare with upper-case names.
    void SetExportName(std::string name);

    uint32_t ExportNameHash = 0;
    std::string ExportName;
    uint8_t BaseType;
    TPSRuntimeAttributes& Attributes() const { return *attributes_; }
    uint32_t RealSize = 0;
    // 0 for kinds without components, else 1 + the deepest component's.
    uint32_t NestingDepth = 0;
    TPSExec* Owner;
    // 30-bit name of this record that pointer values store in place of a
    // native address (see PointerFields); stale once the record is freed.
    uint32_t Token() const { return token_; }

private:
    std::unique_ptr<TPSRuntimeAttributes> attributes_;
    uint32_t token_;
};

class TPSTypeRec_ProcPtr : public TPSTypeRec {
public:
    explicit TPSTypeRec_ProcPtr(TPSExec* owner) : TPSTypeRec(owner, BaseTypeProcPtr) {}
    // One byte per item: result flag, then 1 for each var parameter.
    std::string ParamInfo;
};

class TPSTypeRec_Class : public TPSTypeRec {
public:
    explicit TPSTypeRec_Class(TPSExec* owner) : TPSTypeRec(owner, BaseTypeClass) {}
    std::string CN;  // class name
};

class TPSTypeRec_Interface : public TPSTypeRec {
public:
    explicit TPSTypeRec_Interface(TPSExec* owner) : TPSTypeRec(owner, BaseTypeInterface) {}
    std::array<uint8_t, 16> Guid{};  // as stored in memory
};

class TPSTypeRec_Array : public TPSTypeRec {
public:
    explicit TPSTypeRec_Array(TPSExec* owner, uint8_t baseType = BaseTypeDynamicArray)
        : TPSTypeRec(owner, baseType) {}
    bool ComputeSize() override;
    TPSTypeRec* ArrayType = nullptr;  // element type, owned by the type list
};

class TPSTypeRec_StaticArray : public TPSTypeRec_Array {
public:
    explicit TPSTypeRec_StaticArray(TPSExec* owner) : TPSTypeRec_Array(owner, BaseTypeStaticArray) {}
    bool ComputeSize() override;
    uint32_t Size = 0;  // element count
};

class TPSTypeRec_Set : public TPSTypeRec {
public:
    explicit TPSTypeRec_Set(TPSExec* owner) : TPSTypeRec(owner, BaseTypeSet) {}
    bool ComputeSize() override;
    // Sets the bit count and the byte count (bits rounded up to bytes).
    void SetBitSize(uint32_t bits);
    uint32_t BitSize = 0;
    uint32_t ByteSize = 0;
};

class TPSTypeRec_Record : public TPSTypeRec {
public:
    explicit TPSTypeRec_Record(TPSExec* owner) : TPSTypeRec(owner, BaseTypeRecord) {}
    // Computes the field offsets (packed, no alignment) and the size.
    bool ComputeSize() override;

    void AddField(TPSTypeRec* type) { FieldTypes.push_back(type); }
    uint32_t FieldCount() const { return static_cast<uint32_t>(FieldTypes.size()); }
    TPSTypeRec* FieldType(uint32_t i) const { return FieldTypes[i]; }
    uint32_t FieldOffset(uint32_t i) const { return RealFieldOffsets[i]; }

    std::vector<TPSTypeRec*> FieldTypes;  // not owned
    std::vector<uint32_t> RealFieldOffsets;
    // Whether the only fields that own something are strings (also inside
    // record fields), at StringOffsets: a copy then takes their counts and
    // moves the bytes at once. Worked out with the size.
    bool StringsOnly = false;
    std::vector<uint32_t> StringOffsets;
};

// The record class for a base type code (a plain TPSTypeRec for the kinds
// without kind data), with that base type set.
std::unique_ptr<TPSTypeRec> CreateTypeRec(TPSExec* owner, uint8_t baseType);

// The live record a token names; nullptr for 0 and stale tokens.
TPSTypeRec* TypeRecFromToken(uint32_t token);

// ---------------------------------------------------------------------------
// The 12-byte kinds. Scripts see only their size; the bytes are read and
// written through these helpers (memcpy, since values sit at any offset).

// Pointer value. Original: target address, target type record, owner flag,
// 4 bytes each. Here: the native target address (8 bytes, offset 0), then
// one word holding the target type's token (bits 0..29), the anchor flag
// (bit 30) and the owner flag (bit 31). A token, not an address, because
// only 4 bytes are left. The anchor flag marks a reference into a dynamic
// array's elements (script/vm/array_references.h); WritePointerValue
// clears it, so a pointer value that may be one is re-targeted through
// those routines.
struct PointerFields {
    void* Target = nullptr;
    TPSTypeRec* TargetType = nullptr;
    bool Owner = false;
};
constexpr uint32_t PointerOwnerBit = 0x80000000u;
constexpr uint32_t PointerAnchorBit = 0x40000000u;
constexpr uint32_t PointerTokenMask = PointerAnchorBit - 1;
// A pointer's word with either bit holds something to release.
constexpr uint32_t PointerHoldsBits = PointerOwnerBit | PointerAnchorBit;
PointerFields ReadPointerValue(const uint8_t* data);
void WritePointerValue(uint8_t* data, const PointerFields& p);

// Procedural value: procedure number (0 for none), then a native method as
// two words: the object (a class instance handle) and the method's code
// (a token of the native binding layer). Same three 32-bit words as the
// original, but handles in place of addresses.
struct ProcPtrValue {
    uint32_t ProcNo = 0;
    ObjHandle Self = 0;
    uint32_t Code = 0;
};
static_assert(sizeof(ProcPtrValue) == 12);

// Return address (the executer's own frame marker). Original: the calling
// procedure record's address, the code position and the stack base. Here
// the calling procedure's number (NoProcedure for none) instead of its
// address, so it stays 12 bytes.
struct TBTReturnAddress {
    uint32_t ProcNo = 0;
    uint32_t Position = 0;
    uint32_t StackBase = 0;
};
static_assert(sizeof(TBTReturnAddress) == 12);
constexpr uint32_t NoProcedure = 0xFFFFFFFFu;

template <class T>
inline T LoadValue(const uint8_t* data) {
    T v;
    std::memcpy(&v, data, sizeof v);
    return v;
}
template <class T>
inline void StoreValue(uint8_t* data, const T& v) {
    std::memcpy(data, &v, sizeof v);
}
// An Extended's 10 bytes, read and written by the floating-point unit
// straight from and into where they lie: one 10-byte load or store, which
// the processor can forward from the store to a later load (copying them
// through a long double on the stack in two pieces defeats that, and
// every read of an Extended just written waited for the store to finish).
#if defined(__x86_64__) || defined(__i386__)
inline long double LoadExtended(const uint8_t* data) {
    long double v;
    asm("fldt %1" : "=t"(v) : "m"(*reinterpret_cast<const uint8_t(*)[ExtendedSize]>(data)));
    return v;
}
inline void StoreExtended(uint8_t* data, long double v) {
    asm("fstpt %0" : "=m"(*reinterpret_cast<uint8_t(*)[ExtendedSize]>(data)) : "t"(v) : "st");
}
#else
inline long double LoadExtended(const uint8_t* data) {
    long double v = 0;
    std::memcpy(&v, data, ExtendedSize);
    return v;
}
inline void StoreExtended(uint8_t* data, long double v) { std::memcpy(data, &v, ExtendedSize); }
#endif

// A value of an integer kind of 32 bits or fewer (BaseTypeU8 to
// BaseTypeS32) as a 64-bit integer.
inline int64_t SmallIntegerAt(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeU8: return LoadValue<uint8_t>(p);
        case BaseTypeS8: return LoadValue<int8_t>(p);
        case BaseTypeU16: return LoadValue<uint16_t>(p);
        case BaseTypeS16: return LoadValue<int16_t>(p);
        case BaseTypeU32: return LoadValue<uint32_t>(p);
        default: return LoadValue<int32_t>(p);
    }
}

// A value of a number kind (an integer of up to 64 bits or a float) as an
// extended value.
inline long double NumberAsExtended(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32:
            return static_cast<long double>(SmallIntegerAt(kind, p));
        case BaseTypeS64: return static_cast<long double>(LoadValue<int64_t>(p));
        case BaseTypeSingle: return LoadValue<float>(p);
        case BaseTypeDouble: return LoadValue<double>(p);
        default: return LoadExtended(p);
    }
}

// ---------------------------------------------------------------------------
// Variants are 16 bytes of the variant type's own layout (script/vm/variant.h);
// all zero is the empty variant.
constexpr uint32_t VariantSize = 16;

// ---------------------------------------------------------------------------
// In-place value lifetime.

// Kinds whose values own something and must be released: AString, Record,
// DynamicArray, Pointer, Variant, WString, StaticArray, Interface.
constexpr bool IsManagedType(uint8_t baseType) {
    switch (baseType) {
        case BaseTypeAString: case BaseTypeRecord: case BaseTypeDynamicArray:
        case BaseTypePointer: case BaseTypeVariant: case BaseTypeWString:
        case BaseTypeStaticArray: case BaseTypeInterface:
            return true;
        default:
            return false;
    }
}

// Sets freshly allocated value bytes to the empty value.
void InitializeValue(uint8_t* data, const TPSTypeRec* type);
// Releases what the value owns and leaves it empty (all zero, except that
// a pointer keeps its target type and owner flag with a nil target).
void FinalizeValue(uint8_t* data, const TPSTypeRec* type);
// Heap data of exactly the type's size (at least one byte), initialised.
uint8_t* CreateHeapData(const TPSTypeRec* type);
// Finalises and frees heap data; nullptr does nothing.
void DestroyHeapData(uint8_t* data, const TPSTypeRec* type);
// Finalises the elements of a dynamic array whose last reference went;
// ctx is the element type record (for DynArrRelease).
void FinalizeDynArrayElements(uint8_t* elements, uint32_t length, const void* ctx);
