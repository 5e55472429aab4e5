/*
 * Keeps the members that scripts may use of native classes and interfaces, along with attributes,
 * and turns a requested member into a numbered external procedure. Declaring calls append items to
 * the owner's list, and lookups search that list from its end before moving on to the parent. The
 * procedure factories take an item found this way, build its import text once and keep the number
 * in the item, class or interface, where -1 means not made yet. Declarations therefore come before
 * lookups and factory calls. The type check at the end relies on the same parent links to compare
 * classes and interfaces.
 */
#include "script/compiler/compile_classes.h"

#include "script/compiler/compile_model.h"
#include "script/compiler/compiler_messages.h"

namespace {

// Shifts out the lowest byte first, so the result does not depend on the host's byte order: 258
// (0x102) is appended as the bytes 2, 1, 0, 0.
void appendU32LE(std::string& text, uint32_t value) {
    for (int i = 0; i < 4; ++i) text.push_back(char((value >> (8 * i)) & 0xFF));
}

// Yields a raw byte 1 or 0, not the digits '1' and '0'. The zero is a NUL, so a text holding flags
// must be handled by length.
char flag(bool condition) { return condition ? '\1' : '\0'; }

// result flag, then one flag per parameter passed by reference.
void appendCallFlags(std::string& text, const TPSParametersDecl& header) {
    // A function with one pmIn and one var parameter gives the bytes 1, 0, 1; a procedure without
    // parameters gives the single byte 0.
    text.push_back(flag(header.ResultType != nullptr));
    for (const auto& param : header.ParamList) text.push_back(flag(param->ParamMode != pmIn));
}

// Stores back the type that MarkTypeUsed returns, so the header itself changes. Callers that also
// copy the header mark it first, so that the copy holds the returned types.
void markHeaderUsed(TPSCompileModel& model, TPSParametersDecl& header) {
    header.ResultType = model.MarkTypeUsed(header.ResultType);
    for (auto& param : header.ParamList) param->ParamType = model.MarkTypeUsed(param->ParamType);
}

// Filters for findItem. AnyMethod includes constructors, because the constructor item class
// derives from the method item class.
enum ItemKind { AnyMethod, ConstructorOnly, PropertyOnly };

// Tests the dynamic type of the item, so no kind tag has to be kept in step with its class. A kind
// other than the two method filters is treated as PropertyOnly.
bool itemIsKind(const TPSNativeClassItem& item, int kind) {
    switch (kind) {
    case ConstructorOnly: return dynamic_cast<const TPSNativeClassItemConstructor*>(&item) != nullptr;
    case AnyMethod: return dynamic_cast<const TPSNativeClassItemMethod*>(&item) != nullptr;
    default: return dynamic_cast<const TPSNativeClassItemProperty*>(&item) != nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- attributes

void TPSAttributeTypeField::SetAttributeFieldName(std::string_view name) {
    // Keeps the written spelling for display and derives key and hash from it in one step. Setting
    // one of the three directly would let them disagree.
    DisplayName = std::string(name);
    KeyName = AsciiUpperCase(name);
    KeyHash = ComputeNameHash(KeyName);
}

// Same scheme as for fields, but the upper-case key has a member of its own, which is the one
// FindAttribute compares.
void TPSAttributeType::SetAttributeTypeName(std::string_view name) {
    DisplayName = std::string(name);
    AttributeTypeKeyName = AsciiUpperCase(name);
    KeyHash = ComputeNameHash(AttributeTypeKeyName);
}

// The type owns the field; the returned pointer stays valid while further fields are added,
// because the vector holds pointers rather than the fields themselves.
TPSAttributeTypeField* TPSAttributeType::AddAttributeField() {
    AttributeFields.push_back(std::make_unique<TPSAttributeTypeField>(this));
    return AttributeFields.back().get();
}

// An index past the end is ignored. A deletion destroys the field and moves later fields down by
// one, so indexes and pointers held elsewhere must be refreshed.
void TPSAttributeType::DeleteAttributeField(uint32_t index) {
    if (index < AttributeFields.size()) AttributeFields.erase(AttributeFields.begin() + index);
}

void TPSAttribute::AddAttributeValue(TIfRVariantPtr value) { AttributeValues.push_back(std::move(value)); }

void TPSAttribute::DeleteAttributeValue(uint32_t index) {
    if (index < AttributeValues.size()) AttributeValues.erase(AttributeValues.begin() + index);
}

void TPSAttribute::AssignAttribute(const TPSAttribute& other) {
    // Without this check the clear below would destroy the values that are about to be copied.
    if (&other == this) return;
    AttributeValues.clear();
    AttributeType = other.AttributeType;
    // Each value is duplicated, so the two attributes never share ownership. The dereference
    // requires that the source list holds no null value.
    for (const auto& value : other.AttributeValues) AttributeValues.push_back(DuplicateConstValue(*value));
}

// A null type is accepted here; TakeAttributes uses that to make a blank attribute and fill it
// afterwards.
TPSAttribute* TPSAttributes::AddAttribute(TPSAttributeType* type) {
    Items.push_back(std::make_unique<TPSAttribute>(type));
    return Items.back().get();
}

void TPSAttributes::DeleteAttribute(uint32_t index) {
    if (index < Items.size()) Items.erase(Items.begin() + index);
}

// The comparison is exact, so the caller passes the name already in upper case. Searching from the
// end lets a later attribute win over an earlier one of the same name.
TPSAttribute* TPSAttributes::FindAttribute(std::string_view upperName) const {
    for (size_t i = Items.size(); i-- > 0;) {
        // An attribute may still have no type, so the pointer is tested before its name is read.
        if (Items[i]->AttributeType && Items[i]->AttributeType->AttributeTypeKeyName == upperName)
            return Items[i].get();
    }
    return nullptr;
}

void TPSAttributes::TakeAttributes(TPSAttributes& other, bool move) {
    if (&other == this) return;
    // Going down from the end means that index i is the last element when moving, so the erase
    // shifts nothing and the indexes still to come stay right. A, B, C in the other list are
    // appended as C, B, A.
    for (size_t i = other.Items.size(); i-- > 0;) {
        if (move) {
            Items.push_back(std::move(other.Items[i]));
            // Removes the slot that the move has just left null; other code dereferences the
            // entries without a test.
            other.Items.erase(other.Items.begin() + i);
        } else {
            // AssignAttribute supplies the type as well as the copied values, so the null type
            // lasts only for this statement.
            AddAttribute(nullptr)->AssignAttribute(*other.Items[i]);
        }
    }
}

// ------------------------------------------------------------------- classes

TPSNativeClassItem::TPSNativeClassItem(TPSCompileTimeClass* owner)
    : OwnerClass(owner), ItemHeader(std::make_unique<TPSParametersDecl>()) {}
TPSNativeClassItem::~TPSNativeClassItem() = default;

void TPSNativeClassItem::SetItemDisplayName(std::string_view name) {
    DisplayName = std::string(name);
    KeyName = AsciiUpperCase(name);
    KeyHash = ComputeNameHash(KeyName);
}

// The name is stored and hashed as given, so it must already be in upper case or lookups by key
// will miss the class.
TPSCompileTimeClass::TPSCompileTimeClass(std::string_view upperName, TPSType* classType, TPSCompileModel* compiler)
    : ClassKeyName(upperName), KeyHash(ComputeNameHash(upperName)), ClassTypeRef(classType), OwnerCompiler(compiler) {}

// Upper-cases the native name for the constructor; a null native class gives an empty name. The
// description is kept as a plain pointer, not owned, so it must outlive the class.
std::unique_ptr<TPSCompileTimeClass> TPSCompileTimeClass::CreateForNativeClass(const TPSNativeClassInfo* nativeClass,
                                                                                TPSCompileModel* compiler,
                                                                                TPSType* classType) {
    auto cls = std::make_unique<TPSCompileTimeClass>(AsciiUpperCase(nativeClass ? nativeClass->ClassName : ""),
                                                     classType, compiler);
    cls->NativeClass = nativeClass;
    return cls;
}

// Destroys the items from last to first; the vector's own destructor promises no particular order.
TPSCompileTimeClass::~TPSCompileTimeClass() {
    while (!ItemList.empty()) ItemList.pop_back();
}

bool TPSCompileTimeClass::DeclareMethod(std::string_view headingText) {
    TPSParsedHeading parsed;
    // An input to the parser, so it has to be set before ParseHeading runs.
    parsed.ClassName = ClassKeyName;
    if (!OwnerCompiler || !OwnerCompiler->ParseHeading(headingText, parsed)) return false;
    DeclareMethodHeader(parsed.Name, parsed.IsConstructor, parsed.Header);
    return true;
}

// Copies the header into a new item owned by this class. There is no check for duplicates: a
// second item of the same name is appended, and since lookups start at the end it hides the first
// one of a matching kind.
TPSNativeClassItemMethod* TPSCompileTimeClass::DeclareMethodHeader(std::string_view name, bool isConstructor,
                                                                   const TPSParametersDecl& header) {
    std::unique_ptr<TPSNativeClassItemMethod> item;
    if (isConstructor) item = std::make_unique<TPSNativeClassItemConstructor>(this);
    else item = std::make_unique<TPSNativeClassItemMethod>(this);
    item->SetItemDisplayName(name);
    item->ItemHeader->AssignParamHeader(header);
    ItemList.push_back(std::move(item));
    // The cast is sound because the item just appended was created as a method or as a
    // constructor, which is a method too.
    return static_cast<TPSNativeClassItemMethod*>(ItemList.back().get());
}

// Builds the item completely before it joins the list. The text "String Integer Integer" gives
// result type String and the index parameters param1 and param2, both Integer.
void TPSCompileTimeClass::DeclareProperty(std::string_view name, std::string_view typeText, TPSPropType mode) {
    if (!OwnerCompiler) return;
    auto item = std::make_unique<TPSNativeClassItemProperty>(this);
    item->SetItemDisplayName(name);
    item->AccessMode = mode;
    std::string rest(typeText);
    // Without this return the loop would be skipped and a property without a type appended.
    if (rest.empty()) return;
    bool first = true;
    uint32_t paramNo = 0;
    // Each pass cuts one word off rest, which is what ends the loop.
    while (!rest.empty()) {
        const std::string word = AsciiUpperCase(CutFirstWord(rest));
        TPSType* type = OwnerCompiler->LookupType(word);
        if (!type) return;  // an unknown type declares nothing
        if (first) {
            item->ItemHeader->ResultType = type;
            first = false;
        } else {
            TPSParameterDecl* param = item->ItemHeader->AddParam();
            param->SetParamDisplayName("param" + std::to_string(++paramNo));
            param->ParamMode = pmIn;
            param->ParamType = type;
        }
    }
    // Reached only when every word named a known type. On the early returns the unique pointer
    // discards the half-built item.
    ItemList.push_back(std::move(item));
}

// Searches this class only, so an inherited property is reported as unknown. The last item with
// the name decides: if that is a method, the call raises an error even when an earlier property
// has the same name.
void TPSCompileTimeClass::MakeDefaultProperty(std::string_view name) {
    const std::string key = AsciiUpperCase(name);
    const uint32_t hash = ComputeNameHash(key);
    for (size_t i = ItemList.size(); i-- > 0;) {
        TPSNativeClassItem& item = *ItemList[i];
        if (item.KeyHash != hash || item.KeyName != key) continue;
        if (!dynamic_cast<TPSNativeClassItemProperty*>(&item))
            throw EPSCompilerException(TPSCompilerText::rps_notproperty);
        // A default property is used with an index, so it needs at least one index parameter.
        if (item.ItemHeader->ParamCount() == 0) throw EPSCompilerException(TPSCompilerText::rps_notarrayproperty);
        // Stores a position in ItemList, not a pointer, so items before it must not be removed or
        // reordered afterwards.
        DefaultPropertyIndex = int32_t(i);
        return;
    }
    throw EPSCompilerException(TPSCompilerText::rps_unknownproperty);
}

// Goes by name through DeclareNativeProperty, which passes over properties that have neither
// reader nor writer. Does nothing for a class without a native description.
void TPSCompileTimeClass::DeclareNativeProperties() {
    if (!NativeClass) return;
    const auto& props = NativeClass->PublishedProperties;
    for (size_t i = props.size(); i-- > 0;) DeclareNativeProperty(props[i].Name);
}

bool TPSCompileTimeClass::DeclareNativeProperty(std::string_view name) {
    if (!NativeClass) return false;
    const std::string key = AsciiUpperCase(name);
    for (const auto& prop : NativeClass->PublishedProperties) {
        if (AsciiUpperCase(prop.Name) != key) continue;
        if (!prop.HasReader && !prop.HasWriter) return false;
        // At least one accessor exists here: both give iptRW, a reader alone iptR, a writer alone
        // iptW.
        const TPSPropType mode = prop.HasReader ? (prop.HasWriter ? iptRW : iptR) : iptW;
        DeclareProperty(prop.Name, prop.TypeName, mode);
        return true;
    }
    return false;
}

// Shared search behind the three Find methods. An item of the wrong kind does not end it, so a
// method in a descendant does not hide an ancestor's property of the same name. On failure the
// item argument is left as it was.
bool TPSCompileTimeClass::findItem(std::string_view upperName, int kind, TPSNativeClassItem*& item) const {
    const uint32_t hash = ComputeNameHash(upperName);
    for (const TPSCompileTimeClass* cls = this; cls; cls = cls->ParentClass) {
        // For an empty name the nearest class that has a default property wins, so a descendant's
        // default replaces the one of its ancestor.
        if (kind == PropertyOnly && upperName.empty()) {
            if (cls->DefaultPropertyIndex != -1) {
                item = cls->ItemList[size_t(cls->DefaultPropertyIndex)].get();
                return true;
            }
            continue;
        }
        for (size_t i = cls->ItemList.size(); i-- > 0;) {
            TPSNativeClassItem& candidate = *cls->ItemList[i];
            // The hash is a cheap first filter; the name comparison is still needed because
            // different names can share a hash.
            if (candidate.KeyHash == hash && candidate.KeyName == upperName && itemIsKind(candidate, kind)) {
                item = &candidate;
                return true;
            }
        }
    }
    return false;
}

bool TPSCompileTimeClass::FindConstructor(std::string_view upperName, TPSNativeClassItem*& item) const {
    return findItem(upperName, ConstructorOnly, item);
}
bool TPSCompileTimeClass::FindMethod(std::string_view upperName, TPSNativeClassItem*& item) const {
    return findItem(upperName, AnyMethod, item);
}
bool TPSCompileTimeClass::FindProperty(std::string_view upperName, TPSNativeClassItem*& item) const {
    return findItem(upperName, PropertyOnly, item);
}

// Called on the destination's class with the source type. The walk starts at the source's class
// and goes up, so a descendant is accepted where its ancestor is expected, but not the reverse.
bool TPSCompileTimeClass::IsClassCompatible(const TPSType* type) const {
    const auto* classType = TypeAs<TPSClassType>(type);
    if (!classType || type->BaseKind != BaseTypeClass) return false;
    for (const TPSCompileTimeClass* cls = classType->ScriptClass; cls; cls = cls->ParentClass) {
        if (cls == this) return true;
    }
    return false;
}

// Marks before copying, so the caller's header receives the marked types. The item is const, yet
// its header changes, since constness does not reach through the unique pointer.
bool TPSCompileTimeClass::ItemParamHeader(const TPSNativeClassItem& item, TPSParametersDecl& header) const {
    if (OwnerCompiler) markHeaderUsed(*OwnerCompiler, *item.ItemHeader);
    header.AssignParamHeader(*item.ItemHeader);
    return true;
}

// The procedure made here takes the object and an unsigned 32-bit type number and returns the
// target type. A first request with a target that is neither a class nor an interface makes
// nothing.
bool TPSCompileTimeClass::CastProc(TPSType* targetType, int32_t& procNo) {
    if (CastProcIndex != -1) {
        procNo = CastProcIndex;
        return true;
    }
    if (!targetType || (targetType->BaseKind != BaseTypeClass && targetType->BaseKind != BaseTypeInterface))
        return false;
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    TPSParameterDecl* org = reg->ParamHeader->AddParam();
    org->SetParamDisplayName("Org");
    org->ParamType = ClassTypeRef;
    TPSParameterDecl* typeNo = reg->ParamHeader->AddParam();
    typeNo->SetParamDisplayName("TypeNo");
    typeNo->ParamType = OwnerCompiler->FindBaseType(BaseTypeU32);
    reg->ParamHeader->ResultType = targetType;
    reg->ImportText = std::string("class:+");
    CastProcIndex = procNo;
    return true;
}

// The routine is kept per class, so repeated requests return the same number instead of adding
// procedures.
bool TPSCompileTimeClass::NilProc(int32_t& procNo) {
    if (NilProcIndex != -1) {
        procNo = NilProcIndex;
        return true;
    }
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    TPSParameterDecl* var = reg->ParamHeader->AddParam();
    var->SetParamDisplayName("VarNo");
    var->ParamMode = pmIn;
    reg->ImportText = std::string("class:-");
    NilProcIndex = procNo;
    return true;
}

// The number is cached in the item rather than in this class, so all descendants that call an
// inherited method share one procedure.
bool TPSCompileTimeClass::methodProc(TPSNativeClassItem& item, int32_t& procNo) {
    auto* method = dynamic_cast<TPSNativeClassItemMethod*>(&item);
    if (!method) return false;
    if (method->CallProcIndex != -1) {
        procNo = method->CallProcIndex;
        return true;
    }
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    reg->ParamHeader->AssignParamHeader(*item.ItemHeader);
    // Uses the item's owner, which may be an ancestor of this class. For a function ADD with one
    // pmIn parameter in class LIST the text is "class:LIST|ADD|" followed by the bytes 0, 1, 0.
    std::string text = "class:" + item.OwnerClass->ClassKeyName + "|" + item.KeyName + "|";
    text.push_back('\0');  // calling convention: register
    appendCallFlags(text, *item.ItemHeader);
    reg->ImportText = std::move(text);
    method->CallProcIndex = procNo;
    return true;
}

bool TPSCompileTimeClass::ConstructorCallProc(TPSNativeClassItem& item, int32_t& procNo) {
    // Looks at this class, not at the item's owner, so an inherited constructor called through an
    // abstract descendant also warns. Standing before the cache test in methodProc, it warns on
    // every request, not just the first.
    if (IsAbstractClass) OwnerCompiler->AddWarningMessage(ewAbstractClass, "");
    return methodProc(item, procNo);
}

bool TPSCompileTimeClass::MethodCallProc(TPSNativeClassItem& item, int32_t& procNo) { return methodProc(item, procNo); }

bool TPSCompileTimeClass::PropertyReadProc(TPSNativeClassItem& item, int32_t& procNo) {
    auto* prop = dynamic_cast<TPSNativeClassItemProperty*>(&item);
    // A write-only property has no read procedure; nothing is registered and procNo stays
    // unchanged.
    if (!prop || prop->AccessMode == iptW) return false;
    if (prop->ReadProcIndex != -1) {
        procNo = prop->ReadProcIndex;
        return true;
    }
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    reg->ParamHeader->ResultType = item.ItemHeader->ResultType;
    std::string text = "class:" + item.OwnerClass->ClassKeyName + "|" + item.KeyName + "|";
    // The extra one is added even without index parameters: a plain property gives 1, one with two
    // indexes gives 3, stored as the bytes 3, 0, 0, 0.
    appendU32LE(text, item.ItemHeader->ParamCount() + 1);
    reg->ImportText = std::move(text);
    prop->ReadProcIndex = procNo;
    return true;
}

// Mirrors PropertyReadProc with its own cached number, so a read-write property can end up with
// two external procedures.
bool TPSCompileTimeClass::PropertyWriteProc(TPSNativeClassItem& item, int32_t& procNo) {
    auto* prop = dynamic_cast<TPSNativeClassItemProperty*>(&item);
    if (!prop || prop->AccessMode == iptR) return false;
    if (prop->WriteProcIndex != -1) {
        procNo = prop->WriteProcIndex;
        return true;
    }
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    // The "@" after the name is what tells this text from the read text, which is otherwise the
    // same for a given property.
    std::string text = "class:" + item.OwnerClass->ClassKeyName + "|" + item.KeyName + "@|";
    appendU32LE(text, item.ItemHeader->ParamCount() + 1);
    reg->ImportText = std::move(text);
    prop->WriteProcIndex = procNo;
    return true;
}

// ---------------------------------------------------------------- interfaces

TPSInterfaceMethod::TPSInterfaceMethod(TPSInterface* owner)
    : ItemHeader(std::make_unique<TPSParametersDecl>()), OwnerInterface(owner) {}
TPSInterfaceMethod::~TPSInterfaceMethod() = default;

// Slots count the methods of the parents first. With index 1 in its own interface, a parent of 3
// methods and a grandparent of 2, the slot is 6. The result is cached, so every parent's method
// list must be complete before the first call.
int32_t TPSInterfaceMethod::MethodSlotIndex() {
    if (SlotIndex != -1) return SlotIndex;
    // The method has to be in its owner's list already; its index there replaces this start value.
    int32_t slot = -1;
    for (size_t i = 0; i < OwnerInterface->MethodList.size(); ++i) {
        if (OwnerInterface->MethodList[i].get() == this) slot = int32_t(i);
    }
    for (const TPSInterface* parent = OwnerInterface->ParentInterface; parent; parent = parent->ParentInterface)
        slot += int32_t(parent->MethodList.size());
    SlotIndex = slot;
    return SlotIndex;
}

TPSInterface::TPSInterface(TPSCompileModel* compiler, TPSInterface* parent, const TPSGuid& guid,
                           std::string_view upperName, TPSType* interfaceType)
    : OwnerCompiler(compiler), InterfaceTypeRef(interfaceType), ParentInterface(parent), InterfaceGuid(guid),
      KeyName(upperName), KeyHash(ComputeNameHash(upperName)) {}

// As with classes, the methods are destroyed from last to first.
TPSInterface::~TPSInterface() {
    while (!MethodList.empty()) MethodList.pop_back();
}

// ClassName stays empty, which marks the heading as not belonging to a class.
bool TPSInterface::DeclareInterfaceMethod(std::string_view headingText, TPSCallingConvention cc) {
    TPSParsedHeading parsed;
    if (!OwnerCompiler || !OwnerCompiler->ParseHeading(headingText, parsed)) return false;
    DeclareInterfaceMethodHeader(parsed.Name, parsed.Header, cc);
    return true;
}

// Appends at the end, and that position feeds MethodSlotIndex, so methods must be declared in the
// slot order of the native interface.
TPSInterfaceMethod* TPSInterface::DeclareInterfaceMethodHeader(std::string_view name, const TPSParametersDecl& header,
                                                               TPSCallingConvention cc) {
    auto method = std::make_unique<TPSInterfaceMethod>(this);
    method->DisplayName = std::string(name);
    method->KeyName = AsciiUpperCase(name);
    method->KeyHash = ComputeNameHash(method->KeyName);
    method->ItemHeader->AssignParamHeader(header);
    method->CallingConv = cc;
    MethodList.push_back(std::move(method));
    return MethodList.back().get();
}

// The nearest interface wins, so a redeclared method hides the parent's. On failure the method
// argument is not touched.
bool TPSInterface::FindInterfaceMethod(std::string_view upperName, TPSInterfaceMethod*& method) const {
    const uint32_t hash = ComputeNameHash(upperName);
    for (const TPSInterface* intf = this; intf; intf = intf->ParentInterface) {
        for (size_t i = intf->MethodList.size(); i-- > 0;) {
            if (intf->MethodList[i]->KeyHash == hash && intf->MethodList[i]->KeyName == upperName) {
                method = intf->MethodList[i].get();
                return true;
            }
        }
    }
    return false;
}

// Walks up from the source's interface looking for this one, so derived interfaces are accepted
// where a parent is expected.
bool TPSInterface::IsInterfaceCompatible(const TPSType* type) const {
    const auto* intfType = TypeAs<TPSInterfaceType>(type);
    if (!intfType || type->BaseKind != BaseTypeInterface) return false;
    for (const TPSInterface* intf = intfType->ScriptInterface; intf; intf = intf->ParentInterface) {
        if (intf == this) return true;
    }
    return false;
}

// Like the class cast, it takes the value and a type number, but only an interface can be the
// target. The import text is the same for both.
bool TPSInterface::InterfaceCastProc(TPSType* targetType, int32_t& procNo) {
    if (CastProcIndex != -1) {
        procNo = CastProcIndex;
        return true;
    }
    if (!targetType || targetType->BaseKind != BaseTypeInterface) return false;
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    TPSParameterDecl* org = reg->ParamHeader->AddParam();
    org->SetParamDisplayName("Org");
    org->ParamType = InterfaceTypeRef;
    TPSParameterDecl* typeNo = reg->ParamHeader->AddParam();
    typeNo->SetParamDisplayName("TypeNo");
    typeNo->ParamType = OwnerCompiler->FindBaseType(BaseTypeU32);
    // The target type is marked used at the moment it becomes the result type.
    reg->ParamHeader->ResultType = OwnerCompiler->MarkTypeUsed(targetType);
    reg->ImportText = std::string("class:+");
    CastProcIndex = procNo;
    return true;
}

bool TPSInterface::InterfaceNilProc(int32_t& procNo) {
    if (NilProcIndex != -1) {
        procNo = NilProcIndex;
        return true;
    }
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    TPSParameterDecl* var = reg->ParamHeader->AddParam();
    var->SetParamDisplayName("VarNo");
    // Passed by reference because the routine clears the caller's variable, not a copy of it.
    var->ParamMode = pmInOut;
    var->ParamType = OwnerCompiler->MarkTypeUsed(InterfaceTypeRef);
    reg->ImportText = std::string("class:-");
    NilProcIndex = procNo;
    return true;
}

bool TPSInterface::InterfaceMethodCallProc(TPSInterfaceMethod& method, int32_t& procNo) {
    if (method.CallProcIndex != -1) {
        procNo = method.CallProcIndex;
        return true;
    }
    // Must come before the copy below, so that the procedure's header holds the types that
    // MarkTypeUsed returned.
    markHeaderUsed(*OwnerCompiler, *method.ItemHeader);
    TPSRegProc* reg = nullptr;
    procNo = OwnerCompiler->AddAnonymousExternalProcedure(reg);
    reg->ParamHeader->AssignParamHeader(*method.ItemHeader);
    // For slot 6 and a procedure with one var parameter, the bytes after this prefix are 6, 0, 0,
    // 0, the calling convention, 0 and 1. No name is included: the slot alone picks the method.
    std::string text = "intf:.";
    appendU32LE(text, uint32_t(method.MethodSlotIndex()));
    text.push_back(char(method.CallingConv));
    appendCallFlags(text, *method.ItemHeader);
    reg->ImportText = std::move(text);
    method.CallProcIndex = procNo;
    return true;
}

// -------------------------------------------------------------- compatibility

bool IsCompatibleType(const TPSType* dest, const TPSType* source, bool allowEnumInteger) {
    // The rules below run from top to bottom and the first match decides. Many hold in one
    // direction only, so dest and source must not be swapped.
    if (!dest || !source) return false;
    const uint8_t d = dest->BaseKind, s = source->BaseKind;
    const auto isVariant = [](uint8_t k) { return k == BaseTypeVariant || k == BaseTypeNotificationVariant; };
    // Covers wide strings and wide characters as well, and serves both the AString/PChar and the
    // WString destinations.
    const auto isString8Source = [](uint8_t k) {
        return k == BaseTypeAString || k == BaseTypePChar || k == BaseTypeAChar || k == BaseTypeWString ||
               k == BaseTypeWChar;
    };
    const auto isArray = [](uint8_t k) { return k == BaseTypeDynamicArray || k == BaseTypeStaticArray; };

    // Procedure pointers match here only when both sides are the very same type object.
    if (d == BaseTypeProcPtr && dest == source) return true;
    // A pointer or a variant on either side is enough, whatever the other side is, so these tests
    // come before the stricter ones.
    if (d == BaseTypePointer || s == BaseTypePointer) return true;
    if (isVariant(d) || isVariant(s)) return true;
    if (IsIntegerKind(d) && IsIntegerKind(s)) return true;
    // One-way: a real destination takes numeric sources, but no rule lets an integer destination
    // take a real.
    if (IsRealKind(d) && IsNumericKind(s)) return true;
    if ((d == BaseTypeAString || d == BaseTypePChar) && isString8Source(s)) return true;
    if (isArray(d) && isArray(s)) {
        const auto* da = TypeAs<TPSArrayType>(dest);
        const auto* sa = TypeAs<TPSArrayType>(source);
        // Static and dynamic arrays may be mixed and lengths are not compared; the element types
        // decide, recursively for nested arrays. Passing false keeps enum and integer elements
        // apart even in a cast.
        if (da && sa && IsCompatibleType(da->ElementType, sa->ElementType, false)) return true;
    }
    if (d == BaseTypeAChar && s == BaseTypeAChar) return true;
    if (d == BaseTypeSet && s == BaseTypeSet) return true;
    // A narrow character fits a wide one, but a narrow destination takes only a narrow character.
    if (d == BaseTypeWChar && (s == BaseTypeAChar || s == BaseTypeWChar)) return true;
    if (d == BaseTypeWString && isString8Source(s)) return true;
    if (d == BaseTypeRecord && s == BaseTypeRecord) return true;
    if (d == BaseTypeEnum && s == BaseTypeEnum) return true;
    // Casts allow both directions between enum and integer; with the flag off, an enum destination
    // takes only another enum here.
    if (allowEnumInteger && IsIntegerKind(d) && s == BaseTypeEnum) return true;
    if (allowEnumInteger && d == BaseTypeEnum && IsIntegerKind(s)) return true;
    if (d == BaseTypeClass) {
        const auto* classType = TypeAs<TPSClassType>(dest);
        // Returns at once, since no later rule concerns a class destination. A class type without
        // a ScriptClass is compatible with nothing at this point.
        return classType && classType->ScriptClass && classType->ScriptClass->IsClassCompatible(source);
    }
    if (d == BaseTypeInterface) {
        const auto* intfType = TypeAs<TPSInterfaceType>(dest);
        return intfType && intfType->ScriptInterface && intfType->ScriptInterface->IsInterfaceCompatible(source);
    }
    if (d == BaseTypeUndefinedClass && s == BaseTypeUndefinedClass) {
        const auto* dc = TypeAs<TPSUndefinedClassType>(dest);
        const auto* sc = TypeAs<TPSUndefinedClassType>(source);
        // The destination's external class decides. The base version of IsCompatibleWith answers
        // false, so a match needs a derived class that overrides it, and that override may receive
        // a null source class.
        return dc && sc && dc->ExternalClass && dc->ExternalClass->IsCompatibleWith(sc->ExternalClass);
    }
    return false;
}
