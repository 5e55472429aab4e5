/*
 * Converts script values to variants and back, driven by the run-time type record that comes with
 * the data. ValueToVariant follows a pointer, then switches on the base type; it hands arrays to
 * ArrayToVariantArray, which calls it again for each element, so nested arrays recurse. Both build
 * the result in a local variant and move it into dest as the last step, which is why a refusal or
 * an exception leaves dest as it was. The way back, VariantToItem, only finds the target and
 * leaves the conversion to CopyValue.
 */
#include "script/vm/script_variants.h"

#include "script/vm/value_storage.h"

#include <utility>

bool ValueToVariant(const uint8_t* data, const TPSTypeRec* type, Variant& dest) {
    if (type && type->BaseType == BaseTypePointer) {
        PointerFields p = data ? ReadPointerValue(data) : PointerFields{};
        // One level is followed: if the target is itself a pointer, the switch below has no case
        // for it and the call returns false.
        data = static_cast<const uint8_t*>(p.Target);
        type = p.TargetType;
        // An unassigned pointer (or one whose target was released) has
        // nothing to read: Null, like a nil type.
        if (!data) type = nullptr;
    }
    // The type is tested before the data, so an unassigned pointer succeeds with Null, while a
    // value of a real type without data fails in the next check.
    if (!type) {
        dest = Variant::Null();
        return true;
    }
    if (!data) return false;

    Variant v;
    switch (type->BaseType) {
        case BaseTypeU8:
            v = type->ExportName == "BOOLEAN" ? Variant::FromBoolean(LoadValue<uint8_t>(data) != 0)
                                              : Variant::FromByte(LoadValue<uint8_t>(data));
            break;
        case BaseTypeS8: v = Variant::FromShortInt(LoadValue<int8_t>(data)); break;
        case BaseTypeU16: v = Variant::FromWord(LoadValue<uint16_t>(data)); break;
        case BaseTypeS16: v = Variant::FromSmallInt(LoadValue<int16_t>(data)); break;
        case BaseTypeU32: v = Variant::FromLongWord(LoadValue<uint32_t>(data)); break;
        case BaseTypeS32: v = Variant::FromInteger(LoadValue<int32_t>(data)); break;
        case BaseTypeS64: v = Variant::FromInt64(LoadValue<int64_t>(data)); break;
        case BaseTypeSingle: v = Variant::FromExtended(LoadValue<float>(data)); break;
        case BaseTypeExtended: v = Variant::FromExtended(LoadExtended(data)); break;
        case BaseTypeDouble:
            v = type->ExportName == "TDATETIME" ? Variant::FromDate(LoadValue<double>(data))
                                                : Variant::FromDouble(LoadValue<double>(data));
            break;
        case BaseTypeAString: v = Variant::FromString(LoadValue<StrHandle>(data)); break;
        case BaseTypePChar: v = Variant::FromString(PCharToString(LoadValue<PCharHandle>(data))); break;
        case BaseTypeAChar: v = Variant::FromAChar(static_cast<char>(LoadValue<uint8_t>(data))); break;
        case BaseTypeWString: v = Variant::FromWideString(LoadValue<WStrHandle>(data)); break;
        case BaseTypeWChar: v = Variant::FromWChar(LoadValue<char16_t>(data)); break;
        case BaseTypeVariant: v = VariantAt(data); break;
        case BaseTypeDynamicArray: {
            DynArrHandle h = LoadValue<DynArrHandle>(data);
            const TPSTypeRec* et = static_cast<const TPSTypeRec_Array*>(type)->ArrayType;
            // An empty array still converts: with a count of 0, ArrayToVariantArray accepts a null
            // element address and makes an empty variant array.
            if (!et || !ArrayToVariantArray(v, DynArrData(h), et, DynArrLength(h))) return false;
            break;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(type);
            // A static array's elements lie in the value itself, so data is already the first
            // element; a dynamic array's value is only a handle to them.
            if (!arr->ArrayType || !ArrayToVariantArray(v, data, arr->ArrayType, arr->Size)) return false;
            break;
        }
        default:  // record, pointer to pointer, set, currency, class, interface, procedural, return address
            return false;
    }
    dest = std::move(v);
    return true;
}

bool ArrayToVariantArray(Variant& dest, const uint8_t* elements, const TPSTypeRec* elementType, uint32_t count) {
    if (!elementType || (count > 0 && !elements)) return false;
    // Past MaxVariantArrayLength CreateArray refuses; that also keeps the
    // high bound within 32 bits.
    if (count > MaxVariantArrayLength) throw EOutOfMemory();
    // The subtraction is done in 64 bits, so a count of 0 gives the high bound -1 (an empty array)
    // and a count of 3 gives bounds 0 .. 2.
    Variant a = Variant::CreateArray(0, static_cast<int32_t>(int64_t(count) - 1));
    // The elements lie back to back, RealSize bytes apart: with a size of 4, element 3 is read at
    // offset 12.
    const size_t size = elementType->RealSize;
    for (uint32_t i = 0; i < count; ++i)
        if (!ValueToVariant(elements + size_t(i) * size, elementType, a.ArrayItem(static_cast<int32_t>(i))))
            return false;
    dest = std::move(a);
    return true;
}

bool ItemToVariant(PPSVariant item, Variant& dest) {
    if (!item) return false;
    // An item without a type succeeds here with Null; only a nil item is refused.
    return ValueToVariant(ItemData(item), item->FType, dest);
}

bool VariantToItem(TPSValueHost* host, const TPSTypeRec* variantType, PPSVariant item, const Variant& v) {
    if (!item || !variantType) return false;
    uint8_t* data = ItemData(item);
    const TPSTypeRec* type = item->FType;
    // The assignment goes to what the pointer refers to, so both the address and the type must be
    // replaced together before the copy.
    if (type && type->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(data);
        data = static_cast<uint8_t*>(p.Target);
        type = p.TargetType;
    }
    // CopyValue builds the new value before it releases the old one, so the
    // variant may even be (an element of) the item's own value.
    return CopyValue(host, data, reinterpret_cast<const uint8_t*>(&v), type, variantType);
}

HString PCharToString(PCharHandle p) {
    const char* text = PCharData(p);
    return text ? HString(text) : HString();
}
