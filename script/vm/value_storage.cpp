/*
 * Copies typed script values and manages the storage behind them: heap values, dynamic arrays and
 * pointers. CopyValue is the entry that reports errors: it picks a conversion by the destination's
 * kind and turns refusals and exceptions into errors recorded at the host. Copies between
 * identical types go through CopyElements, which recurses into records and static arrays and
 * answers only true or false. Strings, interfaces and dynamic arrays are shared by reference
 * count, so a new reference is taken before the old one is dropped. ResizeDynArray later separates
 * a shared array from its other holders.
 */
#include "script/vm/value_storage.h"

#include "script/vm/arith_kernels.h"

#include "core/exceptions.h"
#include "script/vm/array_references.h"
#include "script/vm/script_variants.h"
#include "script/vm/variant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

[[noreturn]] void typeMismatch() { throw Exception(TypeMismatchText); }
[[noreturn]] void invalidArray() { throw Exception(RuntimeMessageText(rps_invalidarray)); }

// Follows a pointer value to its target; false for nil data, nil type or
// a pointer without target or target type.
bool follow(const uint8_t*& data, const TPSTypeRec*& type) {
    if (!data || !type) return false;
    // One level only: for a pointer to a pointer, type is still a pointer afterwards, and the
    // switches of the callers refuse that kind.
    if (type->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(data);
        if (!p.Target || !p.TargetType) return false;
        data = static_cast<const uint8_t*>(p.Target);
        type = p.TargetType;
    }
    return true;
}

// The dispatch interface a variant holds, with one reference for the
// caller; Empty gives nil, anything else does not convert.
IntfHandle dispatchOf(const Variant& v) {
    if (v.IsEmpty()) return 0;
    if (v.VarType() != varDispatch)
        throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(v.VarType()) +
                                    ") into type (" + VarTypeAsText(varDispatch) + ")");
    // The variant keeps its own reference, so the result needs another one; a handle that cannot
    // be referenced becomes nil.
    IntfHandle h = v.DispatchHandle();
    return IntfAddRef(h) ? h : 0;
}

// Takes over the caller's reference to owned. The new handle is stored before the old one is
// released, so dest does not hold a released handle at any moment.
void replaceInterface(uint8_t* dest, IntfHandle owned) {
    IntfHandle old = LoadValue<IntfHandle>(dest);
    StoreValue<IntfHandle>(dest, owned);
    IntfRelease(old);
}

// Takes over the caller's reference to owned. The old value is finalised first, so when owned is
// the array already in dest, the caller must have raised its count beforehand, or the finalising
// could free it.
void replaceDynArray(uint8_t* dest, const TPSTypeRec* type, DynArrHandle owned) {
    FinalizeValue(dest, type);
    StoreValue<DynArrHandle>(dest, owned);
}

// Elements of unmanaged kinds hold nothing to release, so their arrays are given no finalizer and
// are freed as plain bytes.
DynArrElementFinalizer finalizerFor(const TPSTypeRec* elementType) {
    return elementType && IsManagedType(elementType->BaseType) ? FinalizeDynArrayElements : nullptr;
}

// The copy proper. False: the conversion is refused (the caller records
// ErTypeMismatch unless `recorded` says the error is already recorded).
// Conversion failures raise.
bool assign(TPSValueHost* host, uint8_t* dest, const uint8_t* src, const TPSTypeRec* dt, const TPSTypeRec* st,
            bool& recorded) {
    if (!dest || !src || !dt || !st) return false;
    // The destination's kind picks the case, and each case decides which source kinds it takes.
    // The Read functions raise for a kind they do not accept, whereas a return of false is a
    // refusal without an exception; CopyValue handles both.
    switch (dt->BaseType) {
        case BaseTypeU8: case BaseTypeAChar:
            // Only the low byte is kept, without a range check: 300 is stored as 44.
            StoreValue<uint8_t>(dest, static_cast<uint8_t>(ReadUInt32Value(src, st)));
            return true;
        case BaseTypeS8:
            // The casts through unsigned types keep the low eight bits: -1 is stored as 0xFF, and
            // 200 as 0xC8, which reads back as -56.
            StoreValue<uint8_t>(dest, static_cast<uint8_t>(static_cast<uint32_t>(ReadInt32Value(src, st))));
            return true;
        case BaseTypeU16: case BaseTypeWChar:
            StoreValue<uint16_t>(dest, static_cast<uint16_t>(ReadUInt32Value(src, st)));
            return true;
        case BaseTypeS16:
            StoreValue<uint16_t>(dest, static_cast<uint16_t>(static_cast<uint32_t>(ReadInt32Value(src, st))));
            return true;

        // Both kinds are stored as the same 32 bits, so one switch serves them. Signed sources are
        // sign-extended first: an 8-bit -1 becomes 0xFFFFFFFF, which is -1 in a signed destination
        // and 4294967295 in an unsigned one.
        case BaseTypeU32: case BaseTypeS32: {
            const uint8_t* d = src;
            const TPSTypeRec* t = st;
            if (!follow(d, t)) return false;
            uint32_t v;
            switch (t->BaseType) {
                case BaseTypeU8: case BaseTypeAChar: v = LoadValue<uint8_t>(d); break;
                case BaseTypeS8: v = static_cast<uint32_t>(int32_t(LoadValue<int8_t>(d))); break;
                case BaseTypeU16: case BaseTypeWChar: v = LoadValue<uint16_t>(d); break;
                case BaseTypeS16: v = static_cast<uint32_t>(int32_t(LoadValue<int16_t>(d))); break;
                case BaseTypeU32: case BaseTypeS32: v = LoadValue<uint32_t>(d); break;
                // The upper half is dropped without an error: 4294967301 (2^32 + 5) is stored as
                // 5.
                case BaseTypeS64: v = static_cast<uint32_t>(LoadValue<uint64_t>(d)); break;
                // The destination's signedness matters only here, where it selects the variant's
                // own conversion.
                case BaseTypeVariant:
                    v = dt->BaseType == BaseTypeU32 ? VariantAt(d).ToUInt32()
                                                    : static_cast<uint32_t>(VariantAt(d).ToInt32());
                    break;
                // Floats, Currency and strings end here: they are refused, not rounded or parsed.
                default: return false;
            }
            StoreValue<uint32_t>(dest, v);
            return true;
        }

        case BaseTypeS64:
            StoreValue<int64_t>(dest, ReadInt64Value(src, st));
            return true;

        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: {
            const uint8_t* d = src;
            const TPSTypeRec* t = st;
            if (!follow(d, t)) return false;
            long double v;
            // The accepted kinds are listed so that any other one is refused with false before
            // ReadFloatValue is called. The pointer has been followed already, so d and t name the
            // target.
            switch (t->BaseType) {
                case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32:
                case BaseTypeS32: case BaseTypeS64: case BaseTypeSingle: case BaseTypeDouble:
                case BaseTypeExtended: case BaseTypeCurrency: case BaseTypeVariant:
                    v = ReadFloatValue(d, t);
                    break;
                default: return false;
            }
            // Raises EMathError when the value is too large for a Single or Double destination,
            // which is left unchanged then.
            StoreFloatChecked(dest, dt->BaseType, v);
            return true;
        }

        case BaseTypeCurrency:
            StoreValue<int64_t>(dest, ReadCurrencyValue(src, st));
            return true;

        case BaseTypeAString: {
            // The read comes first because it may raise, and dest must still hold its old string
            // then. Release hands the reference of s over to dest. The old string goes last, so
            // copying a string onto itself does not free it in between.
            HString s = ReadStringValue(src, st);
            StrHandle old = LoadValue<StrHandle>(dest);
            StoreValue<StrHandle>(dest, s.Release());
            StrRelease(old);
            return true;
        }
        case BaseTypeWString: {
            // Same order as for the byte strings; the read already returns a reference for its
            // caller, and dest takes that one over.
            WStrHandle w = ReadWideStringValue(src, st);
            WStrHandle old = LoadValue<WStrHandle>(dest);
            StoreValue<WStrHandle>(dest, w);
            WStrRelease(old);
            return true;
        }
        case BaseTypePChar: {
            // The text entry holds a reference to the string, so it stays
            // as it is while the executer keeps the entry, whatever happens
            // to the source afterwards.
            HString s = ReadStringValue(src, st);
            PCharHandle p = PCharEmptyText();
            // An empty string creates no text entry: dest gets the common empty text, and the host
            // has nothing to keep.
            if (!s.empty()) {
                p = PCharFromString(s.handle());
                if (host)
                    host->KeepPCharText(p);
                else
                    PCharRelease(p);
            }
            StoreValue<PCharHandle>(dest, p);
            return true;
        }

        case BaseTypeProcPtr: {
            const uint8_t* d = src;
            const TPSTypeRec* t = st;
            if (!follow(d, t)) return false;
            if (t->BaseType == BaseTypeU32) {
                // A plain 32-bit number replaces only the first four bytes; any bytes of the value
                // after them stay as they were.
                StoreValue<uint32_t>(dest, LoadValue<uint32_t>(d));
                return true;
            }
            if (t->BaseType == BaseTypeProcPtr) {
                StoreValue(dest, LoadValue<ProcPtrValue>(d));
                return true;
            }
            return false;
        }

        case BaseTypeRecord:
            // Records must have the very same type record; two records with equal fields but
            // separate type records do not convert.
            return st == dt && CopyElements(dest, src, 1, dt);
        case BaseTypeStaticArray: {
            if (st != dt) return false;
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(dt);
            return CopyElements(dest, src, arr->Size, arr->ArrayType);
        }
        case BaseTypeDynamicArray: {
            const TPSTypeRec* et = static_cast<const TPSTypeRec_Array*>(dt)->ArrayType;
            // Only the element type has to match, again by the address of its type record; the
            // bounds of the static array do not matter.
            if (st->BaseType == BaseTypeStaticArray && static_cast<const TPSTypeRec_StaticArray*>(st)->ArrayType == et) {
                // A new array from the elements, then the old one goes.
                uint32_t count = static_cast<const TPSTypeRec_StaticArray*>(st)->Size;
                if (!et) return false;
                // The product is formed in 64 bits: 2^30 elements of 8 bytes are 2^33 bytes, which
                // would wrap to 0 in 32 bits and pass the check.
                if (uint64_t(count) * et->RealSize > MaxDynArrayBytes) throw EOutOfMemory();
                DynArrHandle h = DynArrCreate(count, et->RealSize);
                if (!CopyElements(DynArrData(h), src, count, et)) {
                    // The elements copied before the failure hold references of their own, so the
                    // finalizer is passed to drop them; dest has not been touched yet.
                    DynArrRelease(h, finalizerFor(et), et);
                    return false;
                }
                replaceDynArray(dest, dt, h);
                return true;
            }
            // Between dynamic arrays no element is copied: both values hold the same block until
            // ResizeDynArray separates them. The reference is added before dest is finalised,
            // which keeps the block alive when src and dest hold the same array.
            if (st == dt || (st->BaseType == BaseTypeDynamicArray && static_cast<const TPSTypeRec_Array*>(st)->ArrayType == et)) {
                DynArrHandle h = LoadValue<DynArrHandle>(src);
                bool live = DynArrAddRef(h);
                replaceDynArray(dest, dt, live ? h : 0);
                return true;
            }
            return false;
        }

        case BaseTypeSet:
            if (st != dt) return false;
            std::memmove(dest, src, dt->RealSize);
            return true;

        case BaseTypeVariant: {
            // Built aside, so the old variant goes only once the new one exists.
            Variant v;
            // Only an interface type exported under this name is stored as a dispatch variant;
            // other interface types go on to ValueToVariant.
            if (st->BaseType == BaseTypeInterface && st->ExportName == "IDISPATCH") {
                v = Variant::FromDispatch(LoadValue<IntfHandle>(src));
            } else if (st->BaseType == BaseTypeVariant) {
                v = VariantAt(src);
            } else if (st->BaseType == BaseTypePointer) {
                // The value is reached as the target of a pointer to itself,
                // and a pointer to a pointer does not convert.
                return false;
            } else if (!ValueToVariant(src, st, v)) {
                return false;
            }
            VariantAt(dest) = std::move(v);
            return true;
        }

        case BaseTypeClass:
            if (st->BaseType != BaseTypeClass) return false;
            // Object handles are copied without any counting, so the copy neither owns the object
            // nor keeps it alive.
            StoreValue<ObjHandle>(dest, LoadValue<ObjHandle>(src));
            return true;

        case BaseTypeInterface:
            if (st->BaseType == BaseTypeVariant && dt->ExportName == "IDISPATCH") {
                replaceInterface(dest, dispatchOf(VariantAt(src)));
                return true;
            }
            // The interface returned by the host already carries the reference that dest takes
            // over. On failure, which includes a nil object, dest loses its old interface and
            // becomes nil.
            if (st->BaseType == BaseTypeClass) {
                ObjHandle object = LoadValue<ObjHandle>(src);
                IntfHandle intf = 0;
                if (object && host)
                    intf = host->QueryObjectInterface(object, static_cast<const TPSTypeRec_Interface*>(dt)->Guid);
                replaceInterface(dest, intf);
                if (intf) return true;
                if (host) host->ReportRuntimeError(eInterfaceNotSupported, std::string(), nullptr);
                // Tells CopyValue not to record a type mismatch on top of the interface error. It
                // is set without a host too.
                recorded = true;
                return false;
            }
            if (st->BaseType == BaseTypeInterface) {
                IntfHandle h = LoadValue<IntfHandle>(src);
                bool live = IntfAddRef(h);
                replaceInterface(dest, live ? h : 0);
                return true;
            }
            return false;

        default:  // pointer, return address, code 15, unknown codes
            return false;
    }
}

// Copies `count` pointer values; an owned source target is copied deeply,
// a reference into a dynamic array holds that array as its source does.
bool copyPointers(uint8_t* dest, const uint8_t* src, uint32_t count) {
    // Pointer values lie 12 bytes apart, so the third one starts at byte 24.
    constexpr size_t Size = 12;
    for (uint32_t i = 0; i < count; ++i) {
        PointerFields s = ReadPointerValue(src + i * Size);
        PointerFields old = ReadPointerValue(dest + i * Size);
        // Stays nil when the source has no target, so a nil source resets the destination through
        // SetPointerReference below.
        PointerFields n;
        ArrayAnchor anchor;
        if (s.Target && !s.Owner) {
            n = {s.Target, s.TargetType, false};
            anchor = AnchorOfPointer(src + i * Size);
        } else if (s.Target) {
            uint8_t* target = CreateHeapData(s.TargetType);
            bool ok = false;
            try {
                ok = CopyElements(target, static_cast<const uint8_t*>(s.Target), 1, s.TargetType);
            } catch (...) {
            }
            // An exception during the deep copy ends here as well. The unfinished target is
            // destroyed and this destination pointer keeps its old value, but pointers before it
            // in the run are already replaced.
            if (!ok) {
                DestroyHeapData(target, s.TargetType);
                return false;
            }
            n = {target, s.TargetType, true};
        }
        if (n.Owner) {
            ReleasePointerAnchor(dest + i * Size);
            WritePointerValue(dest + i * Size, n);
        } else {
            SetPointerReference(dest + i * Size, n, anchor);
        }
        // The old owned target goes only after the new value is in place. It is kept when the new
        // value names the same address, as destroying it would leave dest dangling.
        if (old.Owner && old.Target && old.Target != n.Target)
            DestroyHeapData(static_cast<uint8_t*>(old.Target), old.TargetType);
    }
    return true;
}

bool copyElements(uint8_t* dest, const uint8_t* src, uint32_t count, const TPSTypeRec* type) {
    const size_t size = type->RealSize;
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32:
        case BaseTypeS32: case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
        case BaseTypePChar: case BaseTypeS64: case BaseTypeAChar: case BaseTypeWChar:
        case BaseTypeProcPtr: case BaseTypeCurrency: case BaseTypeClass: case BaseTypeSet:
            // These kinds hold no counted references, so one move of all bytes does. memmove
            // allows the two areas to overlap.
            if (count && size) std::memmove(dest, src, count * size);
            return true;
        case BaseTypeAString:
            for (uint32_t i = 0; i < count; ++i) {
                StrHandle h = LoadValue<StrHandle>(src + i * size);
                StrHandle old = LoadValue<StrHandle>(dest + i * size);
                // The new reference comes first: if both slots hold the same string with a count
                // of 1, releasing first would free it before it is stored again.
                StrAddRef(h);
                StoreValue<StrHandle>(dest + i * size, h);
                StrRelease(old);
            }
            return true;
        case BaseTypeWString:
            for (uint32_t i = 0; i < count; ++i) {
                WStrHandle h = LoadValue<WStrHandle>(src + i * size);
                WStrHandle old = LoadValue<WStrHandle>(dest + i * size);
                WStrAddRef(h);
                StoreValue<WStrHandle>(dest + i * size, h);
                WStrRelease(old);
            }
            return true;
        case BaseTypeInterface:
            for (uint32_t i = 0; i < count; ++i) {
                IntfHandle h = LoadValue<IntfHandle>(src + i * size);
                replaceInterface(dest + i * size, IntfAddRef(h) ? h : 0);
            }
            return true;
        case BaseTypeVariant:
            for (uint32_t i = 0; i < count; ++i) VariantAt(dest + i * size) = VariantAt(src + i * size);
            return true;
        case BaseTypeDynamicArray:
            for (uint32_t i = 0; i < count; ++i) {
                DynArrHandle h = LoadValue<DynArrHandle>(src + i * size);
                bool live = DynArrAddRef(h);
                replaceDynArray(dest + i * size, type, live ? h : 0);
            }
            return true;
        case BaseTypeRecord: {
            auto* rec = static_cast<const TPSTypeRec_Record*>(type);
            if (rec->StringsOnly) {
                // The strings' counts (the new one first: it may be the
                // old one), then every byte.
                for (uint32_t i = 0; i < count; ++i) {
                    uint8_t* d = dest + i * size;
                    const uint8_t* s = src + i * size;
                    // When d and s are the same record, each count goes up and down again and the
                    // move is skipped.
                    for (uint32_t at : rec->StringOffsets) {
                        const StrHandle old = LoadValue<StrHandle>(d + at);
                        StrAddRef(LoadValue<StrHandle>(s + at));
                        StrRelease(old);
                    }
                    if (d != s) std::memmove(d, s, size);
                }
                return true;
            }
            for (uint32_t i = 0; i < count; ++i)
                for (uint32_t f = 0; f < rec->FieldCount(); ++f) {
                    // With records of 24 bytes, the field at offset 8 of the third record lies at
                    // 2 * 24 + 8 = 56. Going through CopyElements lets each field use the rules of
                    // its own kind, nested records included. A refused field stops the copy, and
                    // fields before it stay copied.
                    size_t at = i * size + rec->FieldOffset(f);
                    if (!CopyElements(dest + at, src + at, 1, rec->FieldType(f))) return false;
                }
            return true;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(type);
            for (uint32_t i = 0; i < count; ++i)
                if (!CopyElements(dest + i * size, src + i * size, arr->Size, arr->ArrayType)) return false;
            return true;
        }
        case BaseTypePointer:
            return copyPointers(dest, src, count);
        default:  // return address, code 15, unknown codes
            return false;
    }
}

}  // namespace

// ---- heap values ----------------------------------------------------------------

PPSVariant CreateHeapVariant(TPSTypeRec* type) {
    if (!type) return nullptr;
    // Head and data share one byte array, laid out as a stack item but without its rounding. It
    // must be freed through DestroyHeapVariant, which finalises the value and deletes the array
    // under the type it was created with.
    auto* block = new uint8_t[sizeof(TPSVariant) + type->RealSize];
    auto v = reinterpret_cast<PPSVariant>(block);
    v->FType = type;
    InitializeValue(ItemData(v), type);
    return v;
}

void DestroyHeapVariant(PPSVariant v) {
    if (!v) return;
    if (v->FType && IsManagedType(v->FType->BaseType)) FinalizeValue(ItemData(v), v->FType);
    delete[] reinterpret_cast<uint8_t*>(v);
}

void FreeHeapVariantList(TPSList* list) {
    if (!list) return;
    // Destroys the values from the last to the first and then the list itself; nil entries are
    // skipped by DestroyHeapVariant.
    for (uint32_t i = list->Count(); i-- > 0;) DestroyHeapVariant(list->ItemAs<TPSVariant>(i));
    delete list;
}

// ---- dynamic arrays ---------------------------------------------------------------

uint32_t DynArrayLength(const uint8_t* data, const TPSTypeRec* type) {
    if (!data || !type || type->BaseType != BaseTypeDynamicArray) invalidArray();
    return DynArrLength(LoadValue<DynArrHandle>(data));
}

// Sets the length of the array held in data. Afterwards data holds either the same block, changed
// in place, or a new one, so element addresses taken earlier must not be used. Bad arguments and
// lengths raise before the array is changed.
void ResizeDynArray(uint8_t* data, const TPSTypeRec* type, int64_t newLength) {
    if (!data || !type || type->BaseType != BaseTypeDynamicArray) invalidArray();
    const TPSTypeRec* et = static_cast<const TPSTypeRec_Array*>(type)->ArrayType;
    if (!et) invalidArray();
    // Checked before anything changes, in 64 bits so nothing wraps.
    if (newLength < 0 || newLength > MaxDynArrayLength) throw EOutOfMemory();
    const uint32_t size = et->RealSize;
    if (uint64_t(newLength) * size > MaxDynArrayBytes) throw EOutOfMemory();
    const uint32_t n = static_cast<uint32_t>(newLength);

    DynArrHandle h = LoadValue<DynArrHandle>(data);
    const uint32_t old = DynArrLength(h);
    if (old == 0 && n == 0) return;
    const bool managed = IsManagedType(et->BaseType);
    // A var parameter into the array keeps its element where it is: the
    // array is then shared and the resize copies.
    KeepReferencedArray(h);

    if (DynArrRefCount(h) == 1) {
        // Held here only: change the block in place.
        if (managed)
            for (uint32_t i = n; i < old; ++i) FinalizeValue(DynArrData(h) + size_t(i) * size, et);
        if (n > 0) {
            DynArrResizeUnique(h, n);  // new elements are zero bytes: empty values
        } else {
            // All elements were finalised by the loop above, so the release is given no finalizer;
            // passing one would finalise them twice.
            StoreValue<DynArrHandle>(data, 0);
            DynArrRelease(h);
        }
        return;
    }
    // No block, or one that others hold too (or a constant one): a new
    // block with a copy of the kept elements; the others keep theirs.
    if (n > 0) {
        DynArrHandle fresh = DynArrCreate(n, size);
        // Copies only what both lengths cover: 3 elements for 5 to 3, and 5 for 5 to 8.
        if (old > 0 && !CopyElements(DynArrData(fresh), DynArrData(h), std::min(n, old), et)) {
            DynArrRelease(fresh, finalizerFor(et), et);
            invalidArray();
        }
        StoreValue<DynArrHandle>(data, fresh);
    } else {
        StoreValue<DynArrHandle>(data, 0);
    }
    // Drops only this holder's reference, after data has its new value. The finalizer is passed
    // because the elements of the old block were not finalised here.
    DynArrRelease(h, finalizerFor(et), et);
}

// ---- copying --------------------------------------------------------------------------

bool CopyElements(uint8_t* dest, const uint8_t* src, uint32_t count, const TPSTypeRec* type) {
    // Every exception becomes false, so callers in the middle of a recursive copy can clean up on
    // a single result. Nothing is rolled back: elements copied before the failure stay in dest.
    if (!type) return false;
    try {
        return copyElements(dest, src, count, type);
    } catch (...) {
        return false;
    }
}

bool CopyValue(TPSValueHost* host, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
               const TPSTypeRec* srcType) {
    // Set by assign when it has reported a more exact error, so that the mismatch below does not
    // follow it.
    bool recorded = false;
    bool ok;
    try {
        ok = assign(host, dest, src, destType, srcType, recorded);
    } catch (...) {
        // No exception of the copy itself leaves this function as it is: it is passed to
        // RecordNativeException, and the caller sees false.
        RecordNativeException(host, std::current_exception());
        return false;
    }
    if (!ok && !recorded) RaiseRuntimeError(host, ErTypeMismatch);
    return ok;
}

void StoreFloatChecked(uint8_t* data, uint8_t baseType, long double value) {
    // A finite value beyond the largest finite one of the destination is
    // an overflow (and converting it would be undefined in C++).
    switch (baseType) {
        case BaseTypeSingle:
            // 1e300 fits a Double but not a Single, so it raises here and the stored value stays
            // as it was.
            if (FitFloat(4, value) != ArithStatus::Ok) throw EMathError("Floating point overflow");
            StoreValue<float>(data, static_cast<float>(value));
            break;
        case BaseTypeDouble:
            if (FitFloat(8, value) != ArithStatus::Ok) throw EMathError("Floating point overflow");
            StoreValue<double>(data, static_cast<double>(value));
            break;
        case BaseTypeExtended:
            // No range check here, unlike the two narrower kinds.
            StoreExtended(data, value);
            break;
        default:
            typeMismatch();
    }
}

// ---- pointers -----------------------------------------------------------------------

void SetPointerTarget(const TPSVariantIFC& value, uint8_t* targetData, TPSTypeRec* targetType) {
    // A value that is not a pointer is ignored without an error; the overload below raises for nil
    // arguments before it comes here.
    if (!value.Dta || !value.aType || value.aType->BaseType != BaseTypePointer) return;
    PointerFields p = ReadPointerValue(value.Dta);
    if (p.Owner && p.Target == targetData) return;  // releasing it would leave the pointer dangling
    if (p.Owner && p.Target) {
        uint8_t* old = static_cast<uint8_t*>(p.Target);
        // The pointer is emptied before its target is destroyed, so it does not name memory that
        // is being freed.
        WritePointerValue(value.Dta, PointerFields{nullptr, p.TargetType, true});
        DestroyHeapData(old, p.TargetType);
    }
    // The pointer only refers to the new target and does not own it, so the caller must keep
    // targetData alive as long as the pointer is used.
    SetPointerReference(value.Dta, PointerFields{targetData, targetType, false}, ArrayAnchor{});
}

void SetPointerTarget(PPSVariant value, uint8_t* targetData, TPSTypeRec* targetType) {
    if (!value || !targetData || !targetType) throw Exception(RuntimeMessageText(rps_invalidvariable));
    SetPointerTarget(NewTPSVariantIFC(value, false), targetData, targetType);
}
