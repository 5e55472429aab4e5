/*
 * Creates type objects and answers the questions the compiler asks about them: what an alias
 * stands for, how large a set is, whether array bounds are acceptable and which numeric class a
 * kind belongs to. The answers rest on two separate properties, the C++ class of the object and
 * its BaseKind, and the set functions need the class to be right. SetByteSize and IsUsableSetType
 * both build on SetBitCount, which follows links for the element type. The variant operations look
 * up what they need in the model by upper-case name.
 */
#include "script/compiler/compile_types.h"

#include "core/ps_utils.h"
#include "script/compiler/compile_classes.h"
#include "script/compiler/compile_model.h"
#include "script/compiler/compile_procs.h"

#include <typeinfo>

TPSType::TPSType() : AttributeList(std::make_unique<TPSAttributes>()) {}
// Defined here because the header only forward-declares TPSAttributes, and unique_ptr needs the
// complete class to delete it.
TPSType::~TPSType() = default;

void TPSType::SetTypeName(std::string_view upperName) {
    KeyName = std::string(upperName);
    KeyHash = ComputeNameHash(upperName);
}

void TPSRecordFieldTypeDef::SetFieldDisplayName(std::string_view name) {
    DisplayName = std::string(name);
    KeyName = AsciiUpperCase(name);
    KeyHash = ComputeNameHash(KeyName);
}

TPSRecordType::~TPSRecordType() {
    while (!FieldList.empty()) FieldList.pop_back();  // the last first
}

TPSRecordFieldTypeDef* TPSRecordType::AddRecordField() {
    FieldList.push_back(std::make_unique<TPSRecordFieldTypeDef>());
    return FieldList.back().get();
}

bool CheckStaticArrayBounds(int64_t low, int64_t high, uint32_t elementSize, int32_t& count) {
    constexpr int64_t minIndex = INT32_MIN, maxIndex = INT32_MAX;
    // Checking the range first keeps the subtraction below from overflowing for extreme 64-bit
    // bounds.
    if (low < minIndex || low > maxIndex || high < minIndex || high > maxIndex) return false;
    const int64_t n = high - low + 1;  // both within 32 bits: no overflow
    // An empty array is allowed: bounds 1 and 0 give n = 0, while 5 and 3 give -1 and fail.
    if (n < 0 || n > MaxStaticArrayLength) return false;
    // Multiplied in 64 bits, where a length within the limit times a 32-bit size cannot wrap.
    // Bounds 0 to 9 with 4-byte elements give 10 elements and 40 bytes. count is written only on
    // success.
    if (uint64_t(n) * elementSize > MaxStaticArrayBytes) return false;
    count = int32_t(n);
    return true;
}

TPSProceduralType::TPSProceduralType() : ProcHeader(std::make_unique<TPSParametersDecl>()) {}
TPSProceduralType::~TPSProceduralType() = default;

int32_t TPSVariantType::DynamicInvokeProc(TPSCompileModel& model) { return model.FindProc("IDISPATCHINVOKE"); }

TPSType* TPSVariantType::DynamicInvokeSelfType(TPSCompileModel& model) {
    return model.MarkTypeUsed(model.LookupType("IDISPATCH"));
}

TPSType* TPSVariantType::DynamicInvokeParamType(TPSCompileModel& model) {
    // The leading exclamation mark keeps the name apart from Pascal identifiers. Later calls find
    // the type added by the first one, which matters because type identity is object identity.
    TPSType* type = model.LookupType("!OPENARRAYOFVARIANT");
    if (!type) {
        auto array = std::make_unique<TPSArrayType>();
        array->BaseKind = BaseTypeDynamicArray;
        array->SetTypeName("!OPENARRAYOFVARIANT");
        array->DisplayName = "!OPENARRAYOFVARIANT";
        array->ElementType = model.LookupType("VARIANT");
        array->IsExported = true;
        // Ownership moves to the model here, so the fields are filled in before and only the
        // returned pointer is used after.
        type = model.AddType(std::move(array));
    }
    return model.MarkTypeUsed(type);
}

TPSType* TPSVariantType::DynamicInvokeResultType(TPSCompileModel& model) { return model.LookupType("VARIANT"); }

// typeid compares the exact dynamic class, whereas TypeAs<TPSType> would also accept subclasses.
bool IsPlainType(const TPSType* type) { return type && typeid(*type) == typeid(TPSType); }

uint32_t SetBitCount(const TPSType* type) {
    // Only the element type is resolved, not type itself: an alias of a set gives 0 unless the
    // caller resolves it first.
    const auto* set = TypeAs<TPSSetType>(type);
    if (!set || !set->ElementType) return 0;
    const TPSType* element = ResolveTypeLink(set->ElementType);
    switch (element->BaseKind) {
    case BaseTypeU8:
    case BaseTypeAChar: return 256;
    case BaseTypeEnum:
        // HighestValue 9 gives 10 bits. For UINT32_MAX, adding 1 would wrap, so 0 is returned
        // explicitly.
        if (const auto* e = TypeAs<TPSEnumType>(element)) return e->HighestValue == UINT32_MAX ? 0 : e->HighestValue + 1;
        return 0;
    default: return 0;
    }
}

uint32_t SetByteSize(const TPSType* type) {
    const uint32_t bits = SetBitCount(type);
    // Rounds up to whole bytes: 8 bits take 1 byte, 10 bits take 2. Testing the limit first also
    // keeps the addition from wrapping.
    return bits <= MaxSetBits ? (bits + 7) / 8 : 0;
}

bool IsUsableSetType(const TPSType* type) {
    const uint32_t bits = SetBitCount(type);
    return bits > 0 && bits <= MaxSetBits;
}

TPSType* ResolveTypeLink(TPSType* type) {
    // Aliases are made from existing types, so a chain always ends. Every
    // link carries the link code (whatever makes one gives it that code),
    // so no other type needs the class test.
    while (type && type->BaseKind == BaseTypeTypeLink) {
        auto* link = TypeAs<TPSTypeLink>(type);
        // A link without a target ends the walk, so the result can still be the link itself.
        if (!link || !link->LinkedType) break;
        type = link->LinkedType;
    }
    return type;
}

const TPSType* ResolveTypeLink(const TPSType* type) { return ResolveTypeLink(const_cast<TPSType*>(type)); }

bool TypesDiffer(const TPSType* a, const TPSType* b) {
    a = ResolveTypeLink(a);
    b = ResolveTypeLink(b);
    // Not symmetric: a nil b never differs, but a nil a differs from any b that is not nil.
    return a != b && b != nullptr;
}

std::unique_ptr<TPSType> NewTypeOfBaseKind(BaseTypeCode code) {
    std::unique_ptr<TPSType> type;
    switch (code) {
    case BaseTypeRecord: type = std::make_unique<TPSRecordType>(); break;
    case BaseTypeDynamicArray: type = std::make_unique<TPSArrayType>(); break;
    case BaseTypeVariant:
    case BaseTypeNotificationVariant: type = std::make_unique<TPSVariantType>(); break;
    case BaseTypeProcPtr: type = std::make_unique<TPSProceduralType>(); break;
    case BaseTypeStaticArray: type = std::make_unique<TPSStaticArrayType>(); break;
    case BaseTypeClass: type = std::make_unique<TPSClassType>(); break;
    case BaseTypeInterface: type = std::make_unique<TPSInterfaceType>(); break;
    case BaseTypeEnum: type = std::make_unique<TPSEnumType>(); break;
    case BaseTypeUndefinedClass: type = std::make_unique<TPSUndefinedClassType>(); break;
    case BaseTypeTypeLink: type = std::make_unique<TPSTypeLink>(); break;
    default: type = std::make_unique<TPSType>(); break;  // a set included
    }
    // The constructors leave BaseKind at BaseTypeReturnAddress, so it is set here for every class,
    // including links, which ResolveTypeLink recognises by this code.
    type->BaseKind = code;
    return type;
}

// The range test depends on the integer codes being contiguous from U8 to S32; S64 lies outside
// and is tested separately.
bool IsIntegerKind(uint8_t kind) { return (kind >= BaseTypeU8 && kind <= BaseTypeS32) || kind == BaseTypeS64; }
bool IsRealKind(uint8_t kind) {
    return kind == BaseTypeSingle || kind == BaseTypeDouble || kind == BaseTypeExtended || kind == BaseTypeCurrency;
}
bool IsNumericKind(uint8_t kind) {
    return (kind >= BaseTypeU8 && kind <= BaseTypeExtended) || kind == BaseTypeS64 || kind == BaseTypeCurrency;
}
