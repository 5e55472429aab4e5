/*
 * Finds the script values of a native call on the run stack, checks that they may be passed, and
 * gives the header's templates typed references to them. A call goes through PrepareNativeFrame,
 * which turns stack items into references, follows pointer items to their targets and applies the
 * argument and result rules before any value is converted. The reference helpers answer a bad
 * request with an empty reference, and the callers turn that into a refusal or an exception.
 * Native method pointers take the same route: their handlers sit in one process-wide token table
 * and run with a routine record built for the call.
 */
#include "script/vm/native_binding.h"

#include "script/vm/image_format.h"

namespace native_detail {

void ThrowTypeMismatch() { throw Exception(TypeMismatchText); }
void ThrowOutOfRange() { throw Exception(RuntimeMessageText(rps_outofrange)); }

void Codec<Variant>::Write(TPSExec& e, uint8_t* d, const TPSTypeRec* t, const Variant& v) {
    if (!d || !t) ThrowTypeMismatch();
    if (t->BaseType == BaseTypeVariant) {
        VariantAt(d) = v;
        return;
    }
    // Any other variable takes the variant through the typed reads, which
    // convert a variant by its own rules (and raise its conversion errors).
    const auto* src = reinterpret_cast<const uint8_t*>(&v);
    // The typed reads work on a data address and a type record, so the C++ Variant is presented as
    // script storage of the engine's variant type.
    const TPSTypeRec* vt = e.VariantType();
    bool ok = true;
    // Each group converts through one wide intermediate: int64 for ordinals, the float read for
    // the real types, and Currency on its own path. A target outside these groups, such as a
    // record or a class, ends as a type mismatch.
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32:
        case BaseTypeS64: case BaseTypeAChar: case BaseTypeWChar:
            WriteInt64Value(d, t, ok, ReadInt64Value(src, vt));
            break;
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
            WriteFloatValue(d, t, ok, ReadFloatValue(src, vt));
            break;
        case BaseTypeCurrency:
            WriteCurrencyValue(d, t, ok, ReadCurrencyValue(src, vt));
            break;
        case BaseTypeAString:
            WriteStringValue(d, t, ok, ReadStringValue(src, vt).handle());
            break;
        case BaseTypeWString:
            // The wide read hands over a handle that must be released. Adopt takes it into a
            // temporary that lives to the end of the statement, so the handle is still held while
            // the write uses it.
            WriteWideStringValue(d, t, ok, HWideString::Adopt(ReadWideStringValue(src, vt)).handle());
            break;
        default:
            ok = false;
            break;
    }
    if (!ok) ThrowTypeMismatch();
}

// Looks at the type alone; code that goes on to reach elements has to check Dta itself.
bool IsArrayRef(const TPSVariantIFC& r) {
    return r.aType && (r.aType->BaseType == BaseTypeDynamicArray || r.aType->BaseType == BaseTypeStaticArray);
}

bool IsArrayOfConstRef(const TPSVariantIFC& r) {
    if (!IsArrayRef(r)) return false;
    // The pointer element type is what sets an array of const apart from an ordinary array, whose
    // elements hold their values directly.
    const TPSTypeRec* element = static_cast<const TPSTypeRec_Array*>(r.aType)->ArrayType;
    return element && element->BaseType == BaseTypePointer;
}

}  // namespace native_detail

// ---- value references ----------------------------------------------------------------------

TPSVariantIFC ValueRefOfItem(PPSVariant item, bool varParam) {
    TPSVariantIFC r = NewTPSVariantIFC(item, varParam);
    return ResolveValueRef(r);
}

TPSVariantIFC ResolveValueRef(const TPSVariantIFC& ref) {
    // A reference without data or type comes back unchanged, so calls can be chained without
    // checks in between.
    if (!ref.Dta || !ref.aType || ref.aType->BaseType != BaseTypePointer) return ref;
    PointerFields p = ReadPointerValue(ref.Dta);
    TPSVariantIFC r;
    r.Dta = static_cast<uint8_t*>(p.Target);
    r.aType = p.TargetType;
    // The var flag describes how the parameter was declared, so it survives the step from pointer
    // to target.
    r.VarParam = ref.VarParam;
    return r;
}

TPSVariantIFC FieldRef(const TPSVariantIFC& ref, uint32_t n) {
    TPSVariantIFC r;
    if (!ref.Dta || !ref.aType || ref.aType->BaseType != BaseTypeRecord) return r;
    const auto* rec = static_cast<const TPSTypeRec_Record*>(ref.aType);
    // Both the field list and the offset table must cover n, as the address comes from one and the
    // type from the other.
    if (n >= rec->FieldCount() || n >= rec->RealFieldOffsets.size()) return r;
    r.Dta = ref.Dta + rec->FieldOffset(n);
    r.aType = rec->FieldType(n);
    r.VarParam = ref.VarParam;
    return r;
}

uint32_t ArrayRefLength(const TPSVariantIFC& ref) {
    if (!ref.Dta || !ref.aType) return 0;
    if (ref.aType->BaseType == BaseTypeStaticArray) return static_cast<const TPSTypeRec_StaticArray*>(ref.aType)->Size;
    if (ref.aType->BaseType == BaseTypeDynamicArray) return DynArrayLength(ref.Dta, ref.aType);
    return 0;
}

TPSVariantIFC ElementRef(const TPSVariantIFC& ref, uint32_t n) {
    TPSVariantIFC r;
    if (!native_detail::IsArrayRef(ref) || !ref.Dta) return r;
    const auto* arr = static_cast<const TPSTypeRec_Array*>(ref.aType);
    if (!arr->ArrayType || n >= ArrayRefLength(ref)) return r;
    // A static array's data is its elements, while a dynamic array variable holds a handle that
    // leads to them.
    uint8_t* base = ref.aType->BaseType == BaseTypeStaticArray ? ref.Dta : DynArrData(LoadValue<DynArrHandle>(ref.Dta));
    if (!base) return r;
    // Element 3 of an array with 4-byte elements lies 12 bytes past the base. Widening n first
    // keeps a 64-bit build from wrapping the product at 32 bits.
    r.Dta = base + size_t(n) * arr->ArrayType->RealSize;
    r.aType = arr->ArrayType;
    r.VarParam = ref.VarParam;
    return r;
}

bool IsOpenArrayType(const TPSTypeRec* type) {
    static constexpr std::string_view Prefix = "!OPENARRAY";
    // This is a prefix test: a name shorter than the ten characters of the prefix compares
    // unequal.
    return type && type->BaseType == BaseTypeDynamicArray && type->ExportName.compare(0, Prefix.size(), Prefix) == 0;
}

TPSVariantIFC ArrayOfConst::operator[](uint32_t i) const {
    TPSVariantIFC e = ElementRef(ref_, i);
    if (!e.Dta) native_detail::ThrowOutOfRange();
    TPSVariantIFC target = ResolveValueRef(e);
    // The resolved reference of a nil element may still carry a type, so a wholly empty one is
    // returned in its place.
    if (!target.Dta) return TPSVariantIFC{};
    return target;
}

// ---- marshalling rules --------------------------------------------------------------------------

bool NativeArgumentAllowed(const TPSVariantIFC& ref) {
    if (!ref.Dta || !ref.aType) return false;
    switch (ref.aType->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32:
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: case BaseTypeAString: case BaseTypeRecord:
        case BaseTypeDynamicArray: case BaseTypeVariant: case BaseTypeS64: case BaseTypeAChar: case BaseTypeWString:
        case BaseTypeWChar: case BaseTypeStaticArray: case BaseTypeSet: case BaseTypeCurrency: case BaseTypeClass:
        case BaseTypeInterface:
            return true;
        // A value of these kinds can be handed over; a variable of them
        // cannot (there was no address form for it).
        case BaseTypePChar: case BaseTypeProcPtr:
            return !ref.VarParam;
        default:  // Pointer, ReturnAddress, 15, unknown codes
            return false;
    }
}

bool NativeResultAllowed(const TPSVariantIFC& result, TPSCallingConvention convention) {
    // The later checks read the type code, so a missing type has to be refused first.
    if (!result.Dta || !result.aType) return false;
    const uint8_t t = result.aType->BaseType;
    switch (t) {
        case BaseTypePointer: case BaseTypeProcPtr: case BaseTypeReturnAddress: case BaseTypeReserved:
            return false;
        default: break;
    }
    switch (convention) {
        case cdRegister:
            return t <= MaxImageBaseType;
        case cdPascal:
        case cdCdecl:
        case cdStdCall:
            switch (t) {
                case BaseTypeCurrency: case BaseTypeSet: case BaseTypeStaticArray:
                    return false;
                case BaseTypeDynamicArray: case BaseTypeWString:
                    return convention != cdPascal;
                default:
                    return t <= MaxImageBaseType;
            }
        case cdSafeCall:
            return t != BaseTypePChar && t <= MaxImageBaseType;
    }
    // Reached only by a convention value outside the cases above.
    return false;
}

// ---- frames ------------------------------------------------------------------------------------------

bool PrepareNativeFrame(TPSStack& stack, std::string_view modeText, TPSCallingConvention convention, bool withSelf,
                        std::span<TPSVariantIFC> params, TPSVariantIFC& result, PPSVariant* self) {
    if (!IsKnownConvention(convention)) return false;
    // For an empty text the subtraction would wrap to the largest size_t, which no parameter count
    // equals.
    if (!IsValidParamModeText(modeText) || modeText.size() - 1 != params.size()) return false;
    const bool hasResult = modeText[0] != 0;
    // Checked before any item is touched, so the index below cannot pass the bottom of the stack.
    // A method with two parameters and a result needs 4 items.
    const uint64_t needed = uint64_t(params.size()) + (hasResult ? 1 : 0) + (withSelf ? 1 : 0);
    if (needed > stack.Count()) return false;

    // The walk goes downwards and pops nothing. With 10 items and a function method of two
    // parameters, the result is item 9, Self item 8, the first parameter item 7 and the second
    // item 6. The index is signed because it reaches -1 once the bottom item has been taken.
    int64_t index = int64_t(stack.Count()) - 1;  // the top item
    result = TPSVariantIFC{};
    if (hasResult) {
        // The result item is treated as a var reference, since the call writes through it.
        result = ResolveValueRef(ValueRefOfItem(stack.ValueAt(uint32_t(index--)), true));
        if (!NativeResultAllowed(result, convention)) return false;
    }
    if (withSelf) {
        PPSVariant s = stack.ValueAt(uint32_t(index--));
        if (self) *self = s;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        TPSVariantIFC r = ValueRefOfItem(stack.ValueAt(uint32_t(index--)), modeText[i + 1] != 0);
        // A pointer to a pointer is followed once more, whatever the convention.
        r = ResolveValueRef(r);
        // A refusal here leaves the earlier entries of params filled, so they count only when the
        // function returns true.
        if (!NativeArgumentAllowed(r)) return false;
        params[i] = r;
    }
    return true;
}

bool ReadNativeFrame(TPSStack& stack, std::string_view modeText, TPSCallingConvention convention, bool withSelf,
                     TPSNativeFrame& frame) {
    // A reused frame must not keep the Self or result of an earlier call.
    frame = TPSNativeFrame{};
    // Must come before the resize, where an empty text would ask for a wrapped, enormous size.
    if (modeText.empty()) return false;
    frame.Params.resize(modeText.size() - 1);
    frame.HasResult = modeText[0] != 0;
    return PrepareNativeFrame(stack, modeText, convention, withSelf, frame.Params, frame.Result, &frame.Self);
}

void ReportDeclarationMismatch(TPSExec& exec, std::string_view routineName) {
    std::string name = routineName.empty() ? std::string("native routine") : std::string(routineName);
    exec.ReportRuntimeErrorText(erCouldNotCallProc, name + ": declared differently from its native binding");
}

// ---- native method pointers ---------------------------------------------------------------------

namespace {

// 2^20 live tokens are far more than the bindings of all native events.
using NativeCodeTable = GenerationalTable<TPSProcPtr, 20>;

// The table is built on first use, so handlers can be registered while other static objects are
// still being initialised.
NativeCodeTable& nativeCodes() {
    static NativeCodeTable table;
    return table;
}

}  // namespace

uint32_t RegisterNativeCode(TPSProcPtr handler) {
    // An empty handler takes no table entry and gets 0, the token for no method.
    if (!handler) return 0;
    return nativeCodes().Allocate(std::move(handler));
}

void UnregisterNativeCode(uint32_t token) { nativeCodes().Free(token); }

bool IsNativeCodeToken(uint32_t token) { return nativeCodes().Find(token) != nullptr; }

bool CallNativeMethodPointer(TPSExec& exec, const TPSTypeRec_ProcPtr& type, ObjHandle object, uint32_t code,
                             TPSStack& stack) {
    const TPSProcPtr* handler = nativeCodes().Find(code);
    if (!handler || !*handler) return false;
    // The handler may drop its own token while it runs: call a copy.
    TPSProcPtr call = *handler;
    TPSExternalProcRec rec(&exec);
    // A handler made by BindNative compares this text with its own signature, so a procedural type
    // declared differently from the handler is refused before anything runs.
    rec.Decl = type.ParamInfo;
    // Handlers from BindNativeObjectMethod take their Self from this word and refuse the call when
    // it names no live object.
    rec.Self = object;
    rec.ProcAddr = code;
    // Under cdRegister a Currency, set or static array result is accepted, which cdStdCall would
    // refuse.
    rec.CallingConvention = cdRegister;
    return call(exec, rec, exec.GlobalVars(), stack);
}
