// Native classes and interfaces as scripts see them, and attributes.
//
// For every class or interface member that a script uses, the compiler
// makes one external procedure of the image whose import text tells the
// virtual machine's class importer which native member to bind. These
// texts are length-carrying byte strings (they hold NUL bytes and
// little-endian counts):
//   method or constructor  "class:" CLASS "|" MEMBER "|" #0 result-flag {param-flag}
//   property read          "class:" CLASS "|" PROPERTY "|" count32
//   property write         "class:" CLASS "|" PROPERTY "@|" count32
//   class cast             "class:+"
//   nil (clear) routine    "class:-"
//   interface method       "intf:." slot32 callingconv result-flag {param-flag}
// A flag is byte 1 when it holds, else 0: the result flag says the member
// has a result, a parameter flag that the parameter is passed by reference
// (var or out). count32 is the number of index parameters plus 1, slot32
// the method's slot in the interface, both unsigned 32-bit little-endian.
// The byte after the second "|" of a method is read as the calling
// convention; it is always 0 (register). CLASS is the class that declares
// the member, so an inherited method carries its ancestor's name.
#pragma once

#include "core/ps_utils.h"
#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/const_values.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPSCompileModel;
class TPSCompileTimeClass;
class TPSInterface;

// ---------------------------------------------------------------- attributes

class TPSAttributeType;

class TPSAttributeTypeField {
public:
    explicit TPSAttributeTypeField(TPSAttributeType* owner) : OwnerAttributeType(owner) {}
    void SetAttributeFieldName(std::string_view name);

    TPSAttributeType* OwnerAttributeType = nullptr;
    std::string DisplayName;
    std::string KeyName;
    uint32_t KeyHash = 0;
    TPSType* FieldType = nullptr;
    // Not written in the attribute's argument list; gets an empty value.
    bool IsHidden = false;
};

class TPSAttribute;
// Called when an attribute is applied; false refuses it.
using TPSApplyAttributeToProc = std::function<bool(TPSCompileModel&, TPSAttribute&, TPSProcedure&)>;
using TPSApplyAttributeToType = std::function<bool(TPSCompileModel&, TPSAttribute&, TPSType&)>;

class TPSAttributeType : public TPSType {
public:
    void SetAttributeTypeName(std::string_view name);
    TPSAttributeTypeField* AddAttributeField();
    uint32_t AttributeFieldCount() const { return uint32_t(AttributeFields.size()); }
    TPSAttributeTypeField* AttributeFieldAt(uint32_t index) const {
        return index < AttributeFields.size() ? AttributeFields[index].get() : nullptr;
    }
    void DeleteAttributeField(uint32_t index);

    std::vector<std::unique_ptr<TPSAttributeTypeField>> AttributeFields;
    std::string AttributeTypeKeyName;
    // DisplayName and KeyHash are the TPSType fields of the same names.
    TPSApplyAttributeToProc ApplyToProc;
    TPSApplyAttributeToType ApplyToType;
};

class TPSAttribute {
public:
    explicit TPSAttribute(TPSAttributeType* type) : AttributeType(type) {}
    // Takes ownership of the value (one per field).
    void AddAttributeValue(TIfRVariantPtr value);
    uint32_t AttributeValueCount() const { return uint32_t(AttributeValues.size()); }
    TIfRVariant* AttributeValueAt(uint32_t index) const {
        return index < AttributeValues.size() ? AttributeValues[index].get() : nullptr;
    }
    void DeleteAttributeValue(uint32_t index);
    // Drops its values and takes the other's type and copies of its values.
    void AssignAttribute(const TPSAttribute& other);

    TPSAttributeType* AttributeType = nullptr;
    std::vector<TIfRVariantPtr> AttributeValues;
};

class TPSAttributes {
public:
    TPSAttribute* AddAttribute(TPSAttributeType* type);
    uint32_t AttributeCount() const { return uint32_t(Items.size()); }
    TPSAttribute* AttributeAt(uint32_t index) const {
        return index < Items.size() ? Items[index].get() : nullptr;
    }
    void DeleteAttribute(uint32_t index);
    // The last attribute whose type has that upper-case name; nil if none.
    TPSAttribute* FindAttribute(std::string_view upperName) const;
    // Appends the other list's attributes from its last to its first, so
    // they end up in reverse order; moves them (emptying other) or copies.
    void TakeAttributes(TPSAttributes& other, bool move);

    std::vector<std::unique_ptr<TPSAttribute>> Items;
};

// ------------------------------------------------------------------- classes

enum TPSPropType : uint8_t { iptRW = 0, iptR = 1, iptW = 2 };

class TPSNativeClassItem {
public:
    explicit TPSNativeClassItem(TPSCompileTimeClass* owner);
    virtual ~TPSNativeClassItem();
    TPSNativeClassItem(const TPSNativeClassItem&) = delete;
    TPSNativeClassItem& operator=(const TPSNativeClassItem&) = delete;

    // DisplayName := name, KeyName := its ASCII upper case, with its hash.
    void SetItemDisplayName(std::string_view name);

    TPSCompileTimeClass* OwnerClass = nullptr;
    std::string DisplayName;
    std::string KeyName;
    uint32_t KeyHash = 0;
    std::unique_ptr<TPSParametersDecl> ItemHeader;
};

class TPSNativeClassItemMethod : public TPSNativeClassItem {
public:
    using TPSNativeClassItem::TPSNativeClassItem;
    int32_t CallProcIndex = -1;
};

class TPSNativeClassItemConstructor : public TPSNativeClassItemMethod {
public:
    using TPSNativeClassItemMethod::TPSNativeClassItemMethod;
};

// ItemHeader's result type is the property's type, its parameters are the
// index parameters.
class TPSNativeClassItemProperty : public TPSNativeClassItem {
public:
    using TPSNativeClassItem::TPSNativeClassItem;
    int32_t ReadProcIndex = -1;
    int32_t WriteProcIndex = -1;
    TPSPropType AccessMode = iptRW;
};

// What a parsed registered heading gives: the routine's name as written,
// whether it is a constructor, and its header. ClassName is the one input:
// the owning class's upper-case name for class methods (it allows a
// constructor heading, whose result type is that class), empty otherwise.
struct TPSParsedHeading {
    std::string ClassName;
    std::string Name;
    bool IsConstructor = false;
    TPSParametersDecl Header;
};

// Native classes are described by a small registry of the host's own in
// place of run-time type information; the compile side only needs the
// class's name and its published properties.
struct TPSNativePropertyInfo {
    std::string Name;
    std::string TypeName;  // name of a type the compiler knows
    bool HasReader = false;
    bool HasWriter = false;
};
struct TPSNativeClassInfo {
    std::string ClassName;
    std::vector<TPSNativePropertyInfo> PublishedProperties;
};

class TPSCompileTimeClass {
public:
    TPSCompileTimeClass(std::string_view upperName, TPSType* classType, TPSCompileModel* compiler);
    static std::unique_ptr<TPSCompileTimeClass> CreateForNativeClass(const TPSNativeClassInfo* nativeClass,
                                                                      TPSCompileModel* compiler,
                                                                      TPSType* classType);
    ~TPSCompileTimeClass();
    TPSCompileTimeClass(const TPSCompileTimeClass&) = delete;
    TPSCompileTimeClass& operator=(const TPSCompileTimeClass&) = delete;

    // Parses a procedure, function or constructor heading with the
    // compile's registered-heading parser; false (nothing appended) when it
    // does not parse.
    bool DeclareMethod(std::string_view headingText);
    // Appends an already parsed heading.
    TPSNativeClassItemMethod* DeclareMethodHeader(std::string_view name, bool isConstructor,
                                                  const TPSParametersDecl& header);
    // typeText: blank-separated type names, the property's type first, then
    // one per index parameter (param1, param2, ...). An unknown type name
    // or an empty text declares nothing, silently.
    void DeclareProperty(std::string_view name, std::string_view typeText, TPSPropType mode);
    // Raises "Not an array property", "Not a property" or "Unknown Property".
    void MakeDefaultProperty(std::string_view name);
    // The published properties of the native class, the last first.
    void DeclareNativeProperties();
    bool DeclareNativeProperty(std::string_view name);

    // Lookups walk from this class through its ancestors; within a class
    // the items are searched from the last. An empty property name asks for
    // the default property.
    bool FindConstructor(std::string_view upperName, TPSNativeClassItem*& item) const;
    bool FindMethod(std::string_view upperName, TPSNativeClassItem*& item) const;
    bool FindProperty(std::string_view upperName, TPSNativeClassItem*& item) const;
    uint32_t ClassItemCount() const { return uint32_t(ItemList.size()); }
    TPSNativeClassItem* ClassItemAt(uint32_t index) const {
        return index < ItemList.size() ? ItemList[index].get() : nullptr;
    }

    // The type is a class type whose class is this one or a descendant.
    bool IsClassCompatible(const TPSType* type) const;
    // Marks the item's header types used and copies the header.
    bool ItemParamHeader(const TPSNativeClassItem& item, TPSParametersDecl& header) const;

    // Procedure factories: the number of the external procedure that stands
    // for the member (made on the first request, then cached); false when
    // the request does not apply.
    bool CastProc(TPSType* targetType, int32_t& procNo);
    bool NilProc(int32_t& procNo);
    bool ConstructorCallProc(TPSNativeClassItem& item, int32_t& procNo);
    bool MethodCallProc(TPSNativeClassItem& item, int32_t& procNo);
    bool PropertyReadProc(TPSNativeClassItem& item, int32_t& procNo);
    bool PropertyWriteProc(TPSNativeClassItem& item, int32_t& procNo);

    TPSCompileTimeClass* ParentClass = nullptr;
    const TPSNativeClassInfo* NativeClass = nullptr;
    std::string ClassKeyName;
    uint32_t KeyHash = 0;
    std::vector<std::unique_ptr<TPSNativeClassItem>> ItemList;
    int32_t DefaultPropertyIndex = -1;
    bool IsAbstractClass = false;
    int32_t CastProcIndex = -1;
    int32_t NilProcIndex = -1;
    TPSType* ClassTypeRef = nullptr;
    TPSCompileModel* OwnerCompiler = nullptr;

private:
    bool findItem(std::string_view upperName, int kind, TPSNativeClassItem*& item) const;
    bool methodProc(TPSNativeClassItem& item, int32_t& procNo);
};

using TPSGuid = std::array<uint8_t, 16>;

class TPSInterfaceMethod {
public:
    explicit TPSInterfaceMethod(TPSInterface* owner);
    ~TPSInterfaceMethod();
    // Its index in its interface plus the methods of every parent
    // interface; computed once.
    int32_t MethodSlotIndex();

    std::string KeyName;
    std::unique_ptr<TPSParametersDecl> ItemHeader;
    uint32_t KeyHash = 0;
    TPSCallingConvention CallingConv = cdRegister;
    int32_t CallProcIndex = -1;
    std::string DisplayName;
    TPSInterface* OwnerInterface = nullptr;
    int32_t SlotIndex = -1;
};

class TPSInterface {
public:
    TPSInterface(TPSCompileModel* compiler, TPSInterface* parent, const TPSGuid& guid, std::string_view upperName,
                 TPSType* interfaceType);
    ~TPSInterface();
    TPSInterface(const TPSInterface&) = delete;
    TPSInterface& operator=(const TPSInterface&) = delete;

    // Parses a method heading with the registered-heading parser; false
    // when it does not parse.
    bool DeclareInterfaceMethod(std::string_view headingText, TPSCallingConvention cc);
    TPSInterfaceMethod* DeclareInterfaceMethodHeader(std::string_view name, const TPSParametersDecl& header,
                                                     TPSCallingConvention cc);
    // Walks from this interface through its parents, methods last first.
    bool FindInterfaceMethod(std::string_view upperName, TPSInterfaceMethod*& method) const;
    // The type is an interface type whose interface is this one or a
    // descendant of it.
    bool IsInterfaceCompatible(const TPSType* type) const;
    uint32_t MethodCount() const { return uint32_t(MethodList.size()); }

    bool InterfaceCastProc(TPSType* targetType, int32_t& procNo);
    bool InterfaceNilProc(int32_t& procNo);
    bool InterfaceMethodCallProc(TPSInterfaceMethod& method, int32_t& procNo);

    TPSCompileModel* OwnerCompiler = nullptr;
    TPSType* InterfaceTypeRef = nullptr;
    TPSInterface* ParentInterface = nullptr;
    TPSGuid InterfaceGuid{};
    int32_t CastProcIndex = -1;
    int32_t NilProcIndex = -1;
    std::vector<std::unique_ptr<TPSInterfaceMethod>> MethodList;
    std::string KeyName;
    uint32_t KeyHash = 0;
};

// Stands behind a type of code BaseTypeUndefinedClass for a class that the
// host describes dynamically. This base answers every question with "no".
class TPSExternalClass {
public:
    TPSExternalClass(TPSCompileModel* compiler, TPSType* classType) : OwnerCompiler(compiler), ClassTypeRef(classType) {}
    virtual ~TPSExternalClass() = default;

    virtual TPSType* SelfType() { return nullptr; }
    virtual bool ClassFunc_Find(std::string_view, uint32_t&) { return false; }
    virtual bool ClassFunc_Call(uint32_t, int32_t&) { return false; }
    virtual bool Func_Find(std::string_view, uint32_t&) { return false; }
    virtual bool Func_Call(uint32_t, int32_t&) { return false; }
    virtual bool IsCompatibleWith(TPSExternalClass*) { return false; }
    virtual bool SetNil(int32_t&) { return false; }
    virtual bool CastToType(TPSType*, int32_t&) { return false; }
    virtual bool CompareClass(TPSType*, int32_t&) { return false; }

    TPSCompileModel* OwnerCompiler = nullptr;
    TPSType* ClassTypeRef = nullptr;
};

// Whether a value of type source may be stored into, passed as or cast to
// type dest. allowEnumInteger is on for casts only. Types are not followed
// through links here.
bool IsCompatibleType(const TPSType* dest, const TPSType* source, bool allowEnumInteger);
