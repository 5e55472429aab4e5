// The compiler's types: every type it knows, standard, registered by the
// host or declared in the script, is one TPSType object owned by the
// compile's model (TPSCompileModel). References between types (element
// types, field types, link targets) never own what they point to.
//
// Type identity is object identity: two declarations of the same structure
// are different types. A TPSTypeLink is the only form of alias, and every
// lookup that returns a type follows links, so an alias behaves as its
// target.
#pragma once

#include "script/vm/base_type_code.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPSAttributes;
class TPSParametersDecl;
class TPSCompileTimeClass;
class TPSExternalClass;
class TPSInterface;

// The compile-side code of an alias (a TPSTypeLink).
constexpr BaseTypeCode BaseTypeTypeLink = BaseTypeAlias;

// Position of something that was registered rather than declared in the
// script, and the image number of a type that is not used (yet).
constexpr uint32_t NoSourcePos = 0xFFFFFFFFu;
constexpr uint32_t NoImageTypeNumber = 0xFFFFFFFFu;

// A set type with more than MaxSetBits bits (base_type_code.h), or with 0
// bits, cannot be declared.

class TPSType {
public:
    TPSType();
    virtual ~TPSType();
    TPSType(const TPSType&) = delete;
    TPSType& operator=(const TPSType&) = delete;

    // KeyName := name as given (callers pass it upper-cased), with its hash.
    void SetTypeName(std::string_view upperName);
    TPSType* SetTypeUsed() { IsUsed = true; return this; }

    uint32_t KeyHash = 0;
    std::string KeyName;  // empty for anonymous types
    BaseTypeCode BaseKind = BaseTypeReturnAddress;
    uint32_t SourcePos = NoSourcePos;  // 0-based declaration position
    uint32_t SourceRow = 0;            // 1-based; 0 when registered
    uint32_t SourceCol = 0;
    bool IsUsed = false;      // only used types get an image number
    bool IsExported = false;  // the name goes into the image
    std::string DisplayName;
    std::unique_ptr<TPSAttributes> AttributeList;
    uint32_t ImageTypeNumber = NoImageTypeNumber;
};

class TPSRecordFieldTypeDef {
public:
    // DisplayName := name, KeyName := its ASCII upper case, with its hash.
    void SetFieldDisplayName(std::string_view name);

    std::string DisplayName;
    std::string KeyName;
    uint32_t KeyHash = 0;
    TPSType* FieldType = nullptr;
};

class TPSRecordType : public TPSType {
public:
    ~TPSRecordType() override;
    TPSRecordFieldTypeDef* AddRecordField();
    uint32_t RecordFieldCount() const { return uint32_t(FieldList.size()); }
    TPSRecordFieldTypeDef* RecordFieldAt(uint32_t index) const {
        return index < FieldList.size() ? FieldList[index].get() : nullptr;
    }

    // Declaration order; the field definitions are owned, their types not.
    std::vector<std::unique_ptr<TPSRecordFieldTypeDef>> FieldList;
};

class TPSArrayType : public TPSType {
public:
    TPSType* ElementType = nullptr;  // nil for the untyped "array" of registered headings
};

class TPSStaticArrayType : public TPSArrayType {
public:
    int32_t LowBound = 0;     // index of the first element
    int32_t ArrayLength = 0;  // number of elements
};

// Static array bounds are read as 64-bit constants. Both must fit a signed
// 32-bit index, the count must lie in 0 .. MaxStaticArrayLength and the
// array's bytes (count x element size) must stay within
// MaxStaticArrayBytes, so that no offset or size the virtual machine
// computes for it can overflow 32 bits.
constexpr int64_t MaxStaticArrayLength = 0x1FFFFFFF;
constexpr uint64_t MaxStaticArrayBytes = 0x1FFFFFFF;
// False when the bounds break one of the limits; otherwise the count.
bool CheckStaticArrayBounds(int64_t low, int64_t high, uint32_t elementSize, int32_t& count);

class TPSSetType : public TPSType {
public:
    TPSType* ElementType = nullptr;  // the ordinal type of the members
};

// An alias. Its BaseKind is always BaseTypeTypeLink, which is how
// ResolveTypeLink knows it.
class TPSTypeLink : public TPSType {
public:
    TPSType* LinkedType = nullptr;
};

class TPSEnumType : public TPSType {
public:
    uint32_t HighestValue = 0;  // ordinal of the last value
};

class TPSClassType : public TPSType {
public:
    TPSCompileTimeClass* ScriptClass = nullptr;
};

class TPSUndefinedClassType : public TPSType {
public:
    TPSExternalClass* ExternalClass = nullptr;
};

class TPSInterfaceType : public TPSType {
public:
    TPSInterface* ScriptInterface = nullptr;
};

class TPSProceduralType : public TPSType {
public:
    TPSProceduralType();
    ~TPSProceduralType() override;
    std::unique_ptr<TPSParametersDecl> ProcHeader;
};

class TPSCompileModel;
class TPSProcedure;

// Variant and notification variant. The four operations answer what a
// late-bound call on a Variant value needs.
class TPSVariantType : public TPSType {
public:
    // The number of the procedure IDISPATCHINVOKE, -1 when none is declared.
    virtual int32_t DynamicInvokeProc(TPSCompileModel& model);
    // The type IDISPATCH, marked used; nil when none is declared.
    virtual TPSType* DynamicInvokeSelfType(TPSCompileModel& model);
    // "array of variant" under the name !OPENARRAYOFVARIANT, declared on
    // first use with its name exported, marked used.
    virtual TPSType* DynamicInvokeParamType(TPSCompileModel& model);
    // The type VARIANT (not marked).
    virtual TPSType* DynamicInvokeResultType(TPSCompileModel& model);
};

// Checked downcasts: nullptr when the object is not of that class. The
// class decides, not BaseKind: a set registered as a plain type is no
// TPSSetType.
template <class T>
T* TypeAs(TPSType* type) { return dynamic_cast<T*>(type); }
template <class T>
const T* TypeAs(const TPSType* type) { return dynamic_cast<const T*>(type); }

// True when the object is a plain TPSType, no subclass.
bool IsPlainType(const TPSType* type);

// Bits of a set type: 256 for a set of Byte or Char, HighestValue + 1 for
// a set of an enumeration, 0 otherwise (also for anything that is not a
// TPSSetType): 0 means the set type is not usable.
uint32_t SetBitCount(const TPSType* type);
// (bits + 7) div 8; 0 for a set of more than MaxSetBits bits, which no
// value can hold (the declaration of such a set is a type mismatch).
uint32_t SetByteSize(const TPSType* type);
// 1 to MaxSetBits bits.
bool IsUsableSetType(const TPSType* type);

// Follows aliases to the type they stand for; nil for nil.
TPSType* ResolveTypeLink(TPSType* type);
const TPSType* ResolveTypeLink(const TPSType* type);
// After resolving both: different objects, and b is not nil.
bool TypesDiffer(const TPSType* a, const TPSType* b);

// The class of a type of each base code, for the type factory: a new,
// unnamed object of that class with BaseKind set. A set gets a plain
// TPSType here; declared set types are made as TPSSetType by the
// type-declaration parser.
std::unique_ptr<TPSType> NewTypeOfBaseKind(BaseTypeCode code);

// Base-kind classes used by folding, the expression rules and the
// compatibility test.
bool IsIntegerKind(uint8_t kind);  // 1 .. 6, 17
bool IsRealKind(uint8_t kind);     // 7, 8, 9, 24
bool IsNumericKind(uint8_t kind);  // 1 .. 9, 17, 24
