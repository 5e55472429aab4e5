/*
 * Works out how many bytes a script value of each type takes, and clears, finalises and
 * heap-allocates values by that layout. CreateTypeRec picks the record class, and ComputeSize then
 * fills in the size and nesting depth, reading those of element and field types, which must
 * therefore be sized first. Records enter a shared token table while they live, which lets a
 * 12-byte pointer value name its target type in a few bits. FinalizeValue,
 * FinalizeDynArrayElements and DestroyHeapData call one another to walk nested values.
 */
#include "script/vm/type_records.h"

#include "script/vm/variant.h"

#include "core/memory_budget.h"
#include "core/ps_utils.h"
#include "script/vm/array_references.h"
#include "script/vm/attributes.h"

#include <algorithm>

namespace {

// Type records by token, so that a pointer value can name its target type
// in the 30 bits it has for it: 2^20 records at a time, 10 generation bits.
using TypeTokenTable = GenerationalTable<TPSTypeRec*, 20, 10>;
static_assert(((TypeTokenTable::GenerationMask << 20) | TypeTokenTable::IndexMask) == PointerTokenMask,
              "a token leaves a pointer value's flag bits free");

// The table is allocated once and not deleted, so a record destroyed late in program exit can
// still hand back its token.
TypeTokenTable& typeTokens() {
    static TypeTokenTable* t = new TypeTokenTable;
    return *t;
}

}  // namespace

// ---- type records ------------------------------------------------------------

TPSTypeRec::TPSTypeRec(TPSExec* owner, uint8_t baseType)
    : BaseType(baseType),
      Owner(owner),
      attributes_(std::make_unique<TPSRuntimeAttributes>(owner)),
      token_(typeTokens().Allocate(this)) {}

TPSTypeRec::~TPSTypeRec() { typeTokens().Free(token_); }

void TPSTypeRec::SetExportName(std::string name) {
    // Hash first: the move on the next line leaves name without its text.
    ExportNameHash = ComputeNameHash(name);
    ExportName = std::move(name);
}

bool TPSTypeRec::ComputeSize() {
    NestingDepth = 0;
    switch (BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar:
            RealSize = 1;
            break;
        case BaseTypeU16: case BaseTypeS16: case BaseTypeWChar:
            RealSize = 2;
            break;
        // These kinds keep a 4-byte handle or number in the value; string text and array elements
        // live elsewhere.
        case BaseTypeU32: case BaseTypeS32: case BaseTypeSingle: case BaseTypeAString:
        case BaseTypePChar: case BaseTypeWString: case BaseTypeClass: case BaseTypeInterface:
        case BaseTypeDynamicArray:
            RealSize = 4;
            break;
        case BaseTypeDouble: case BaseTypeS64: case BaseTypeCurrency:
            RealSize = 8;
            break;
        case BaseTypeExtended:
            RealSize = ExtendedSize;
            break;
        case BaseTypeReturnAddress: case BaseTypePointer: case BaseTypeProcPtr:
            RealSize = 12;
            break;
        case BaseTypeVariant:
            RealSize = VariantSize;
            break;
        default:
            // Other kinds get size 0 and still succeed, so InitializeValue does nothing for them.
            RealSize = 0;
            break;
    }
    return true;
}

bool TPSTypeRec_Array::ComputeSize() {
    // The element type is needed later (finalising the elements) and must
    // itself be within the nesting limit.
    if (!ArrayType || ArrayType->NestingDepth >= MaxTypeNesting) return false;
    // One level deeper than the element: an array of bytes has depth 1, an array of those depth 2.
    // The limit bounds how deep finalising can recurse.
    NestingDepth = ArrayType->NestingDepth + 1;
    RealSize = 4;
    return true;
}

bool TPSTypeRec_StaticArray::ComputeSize() {
    if (!ArrayType || ArrayType->NestingDepth >= MaxTypeNesting || Size > MaxStaticArrayCount) return false;
    // Multiplied in 64 bits so the limit check sees the true product: 8 bytes times 2^29 elements
    // would wrap to 0 in 32 bits. Narrowing comes only after the check.
    uint64_t size = uint64_t(ArrayType->RealSize) * Size;
    if (size > MaxTypeDataSize) return false;
    NestingDepth = ArrayType->NestingDepth + 1;
    RealSize = static_cast<uint32_t>(size);
    return true;
}

void TPSTypeRec_Set::SetBitSize(uint32_t bits) {
    BitSize = bits;
    // Rounds up to whole bytes: 8 bits take 1 byte, 9 bits take 2, 0 bits take none. Any count is
    // accepted here; ComputeSize applies the limit.
    ByteSize = bits / 8 + (bits % 8 != 0 ? 1 : 0);
}

bool TPSTypeRec_Set::ComputeSize() {
    if (BitSize > MaxSetBits) return false;
    NestingDepth = 0;
    RealSize = ByteSize;
    return true;
}

// Packs fields in order without padding: fields of 1, 4 and 8 bytes start at 0, 1 and 5, and the
// record takes 13. An empty record is valid, with size 0 and depth 0. A false return leaves the
// offset list partly filled and RealSize unchanged.
bool TPSTypeRec_Record::ComputeSize() {
    RealFieldOffsets.clear();
    uint64_t offset = 0;
    uint32_t depth = 0;
    for (TPSTypeRec* field : FieldTypes) {
        if (!field || field->NestingDepth >= MaxTypeNesting) return false;
        RealFieldOffsets.push_back(static_cast<uint32_t>(offset));
        offset += field->RealSize;
        if (offset > MaxTypeDataSize) return false;
        depth = std::max(depth, field->NestingDepth + 1);
    }
    NestingDepth = depth;
    RealSize = static_cast<uint32_t>(offset);
    // Second pass: collects the offset of each string, including those in nested records, as one
    // flat list. StringsOnly stays true while no other managed kind turns up at any record level.
    StringsOnly = true;
    StringOffsets.clear();
    for (uint32_t i = 0; i < FieldCount(); ++i) {
        const TPSTypeRec* field = FieldTypes[i];
        if (field->BaseType == BaseTypeAString) {
            StringOffsets.push_back(RealFieldOffsets[i]);
        } else if (field->BaseType == BaseTypeRecord) {
            const auto* inner = static_cast<const TPSTypeRec_Record*>(field);
            StringsOnly = StringsOnly && inner->StringsOnly;
            // Inner offsets are relative to the inner record: a string at 4 inside a record placed
            // at 8 is listed as 12.
            for (uint32_t at : inner->StringOffsets) StringOffsets.push_back(RealFieldOffsets[i] + at);
        } else if (IsManagedType(field->BaseType)) {
            StringsOnly = false;
        }
    }
    return true;
}

// The class must match the base type, because FinalizeValue casts on BaseType alone. The caller
// owns the result, which has no computed size yet.
std::unique_ptr<TPSTypeRec> CreateTypeRec(TPSExec* owner, uint8_t baseType) {
    switch (baseType) {
        case BaseTypeProcPtr: return std::make_unique<TPSTypeRec_ProcPtr>(owner);
        case BaseTypeClass: return std::make_unique<TPSTypeRec_Class>(owner);
        case BaseTypeInterface: return std::make_unique<TPSTypeRec_Interface>(owner);
        case BaseTypeDynamicArray: return std::make_unique<TPSTypeRec_Array>(owner);
        case BaseTypeStaticArray: return std::make_unique<TPSTypeRec_StaticArray>(owner);
        case BaseTypeSet: return std::make_unique<TPSTypeRec_Set>(owner);
        case BaseTypeRecord: return std::make_unique<TPSTypeRec_Record>(owner);
        default: return std::make_unique<TPSTypeRec>(owner, baseType);
    }
}

TPSTypeRec* TypeRecFromToken(uint32_t token) {
    TPSTypeRec** rec = typeTokens().Find(token);
    return rec ? *rec : nullptr;
}

// ---- 12-byte kinds -------------------------------------------------------------

PointerFields ReadPointerValue(const uint8_t* data) {
    PointerFields p;
    p.Target = LoadValue<void*>(data);
    uint32_t word = LoadValue<uint32_t>(data + sizeof(void*));
    // Looked up on every read, so the type can be null even when Target is not.
    p.TargetType = TypeRecFromToken(word & PointerTokenMask);
    p.Owner = (word & PointerOwnerBit) != 0;
    return p;
}

void WritePointerValue(uint8_t* data, const PointerFields& p) {
    static_assert(sizeof(void*) + 4 == 12, "a pointer value is 12 bytes");
    StoreValue<void*>(data, p.Target);
    // The whole word is rebuilt from the type and the owner flag; no other flag bit is carried
    // over.
    uint32_t word = (p.TargetType ? p.TargetType->Token() : 0) | (p.Owner ? PointerOwnerBit : 0);
    StoreValue<uint32_t>(data + sizeof(void*), word);
}

// ---- value lifetime ------------------------------------------------------------

void InitializeValue(uint8_t* data, const TPSTypeRec* type) {
    // Overwrites without releasing, so a slot holding a live managed value must go through
    // FinalizeValue first.
    if (data && type && type->RealSize) std::memset(data, 0, type->RealSize);
}

void FinalizeValue(uint8_t* data, const TPSTypeRec* type) {
    if (!data || !type) return;
    switch (type->BaseType) {
        case BaseTypeAString: {
            StrHandle h = LoadValue<StrHandle>(data);
            // The slot is emptied before the release, so code reaching it meanwhile, or a second
            // finalise, finds 0 and not the old handle. The other handle kinds below follow the
            // same order.
            StoreValue<StrHandle>(data, 0);
            StrRelease(h);
            break;
        }
        case BaseTypeWString: {
            WStrHandle h = LoadValue<WStrHandle>(data);
            StoreValue<WStrHandle>(data, 0);
            WStrRelease(h);
            break;
        }
        case BaseTypeInterface: {
            IntfHandle h = LoadValue<IntfHandle>(data);
            StoreValue<IntfHandle>(data, 0);
            IntfRelease(h);
            break;
        }
        case BaseTypeVariant:
            VariantFinalizeAt(data);
            break;
        case BaseTypePointer: {
            ReleasePointerAnchor(data);
            PointerFields p = ReadPointerValue(data);
            // Only an owning pointer destroys its target. Target is cleared in the slot first,
            // which ends cycles: if the slot lies inside its own target, the nested finalise finds
            // null and stops.
            if (p.Owner && p.Target) {
                uint8_t* target = static_cast<uint8_t*>(p.Target);
                p.Target = nullptr;
                WritePointerValue(data, p);
                DestroyHeapData(target, p.TargetType);
            }
            break;
        }
        case BaseTypeRecord: {
            // Needs a successful ComputeSize, which has ruled out null fields and set every
            // offset.
            auto* rec = static_cast<const TPSTypeRec_Record*>(type);
            for (uint32_t i = 0; i < rec->FieldCount(); ++i) {
                const TPSTypeRec* ft = rec->FieldType(i);
                if (IsManagedType(ft->BaseType)) FinalizeValue(data + rec->FieldOffset(i), ft);
            }
            break;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(type);
            const TPSTypeRec* et = arr->ArrayType;
            if (et && IsManagedType(et->BaseType))
                for (uint32_t i = 0; i < arr->Size; ++i) FinalizeValue(data + size_t(i) * et->RealSize, et);
            break;
        }
        case BaseTypeDynamicArray: {
            auto* arr = static_cast<const TPSTypeRec_Array*>(type);
            DynArrHandle h = LoadValue<DynArrHandle>(data);
            StoreValue<DynArrHandle>(data, 0);
            // Must see the handle before DynArrRelease gives up this slot's reference to it.
            KeepReferencedArray(h);
            // Plain elements need no per-element work, so the finaliser is passed only for managed
            // ones.
            if (arr->ArrayType && IsManagedType(arr->ArrayType->BaseType))
                DynArrRelease(h, FinalizeDynArrayElements, arr->ArrayType);
            else
                DynArrRelease(h);
            break;
        }
        default:
            break;
    }
}

// ctx has to be the element's type record, as FinalizeValue passes it; its RealSize is the stride.
void FinalizeDynArrayElements(uint8_t* elements, uint32_t length, const void* ctx) {
    auto* et = static_cast<const TPSTypeRec*>(ctx);
    for (uint32_t i = 0; i < length; ++i) FinalizeValue(elements + size_t(i) * et->RealSize, et);
}

namespace {
// Heap values behind owning pointers are script memory
// (core/memory_budget.h), charged while they live.
size_t heapDataSize(const TPSTypeRec* type) { return type && type->RealSize ? type->RealSize : 1; }
}  // namespace

uint8_t* CreateHeapData(const TPSTypeRec* type) {
    const size_t size = heapDataSize(type);
    // Charged before allocating; Keep is reached only once the allocation has succeeded.
    ScriptMemoryCharge charge(ScriptMemoryCost(size));
    // The parentheses zero the bytes, giving the same start state as InitializeValue.
    auto* data = new uint8_t[size]();
    charge.Keep();
    return data;
}

void DestroyHeapData(uint8_t* data, const TPSTypeRec* type) {
    if (!data) return;
    // Finalise while the memory still exists, since the handles to release are stored in it.
    if (type && IsManagedType(type->BaseType)) FinalizeValue(data, type);
    CreditScriptMemory(ScriptMemoryCost(heapDataSize(type)));
    delete[] data;
}
static_assert(sizeof(Variant) == VariantSize, "a variant value is 16 bytes");
