/*
 * Stores the declarations of one compile in owning lists, finds them again by upper-cased name,
 * and can take the whole store back to an earlier state. Declarations are appended with their
 * names already set, and a name index kept beside the type list answers type lookups with the
 * newest match. Using a declaration changes it: marking a type used numbers it after its
 * components, and looking up a registered routine turns it into a numbered procedure. A checkpoint
 * records list sizes and these use marks, so it has to be taken before compiling starts to use the
 * declarations; rolling back then cuts the lists and restores the marks.
 */
#include "script/compiler/compile_model.h"

#include "core/ps_utils.h"

#include <stdexcept>

namespace {

// Pops one element at a time because the standard does not fix the order in which vector::clear
// destroys elements; here the newest declaration goes first.
template <class T>
void destroyLastFirst(std::vector<std::unique_ptr<T>>& list) {
    while (!list.empty()) list.pop_back();
}

// Matches an upper-case key by hash first, then by name.
template <class T>
bool keyMatches(const T& item, uint32_t hash, std::string_view upperName) {
    // The hash only filters cheaply; the name comparison decides when two names share a hash. The
    // caller has to pass the hash of the same upper-case name, or nothing matches.
    return item.KeyHash == hash && item.KeyName == upperName;
}

}  // namespace

TPSCompileModel::TPSCompileModel(TPSCompilerMessageList* messages, const TPSPascalParser* parser)
    : Messages(messages), Parser(parser) {}

// The lists are emptied in the body because the members' own destruction runs in reverse order of
// declaration, which would free the types before the variables, constants and procedures.
TPSCompileModel::~TPSCompileModel() {
    // Procedures before the types and routines they name; nothing's
    // destructor follows a reference into another list, so the order only
    // keeps dangling pointers from living longer than needed.
    destroyLastFirst(ProcList);
    destroyLastFirst(ConstantList);
    destroyLastFirst(VarList);
    destroyLastFirst(ClassList);
    destroyLastFirst(InterfaceList);
    destroyLastFirst(RegProcList);
    destroyLastFirst(AttributeTypeList);
    destroyLastFirst(TypeList);
}

// ProcList is left out on purpose: a model that holds only procedures still counts as empty.
bool TPSCompileModel::DeclarationListsEmpty() const {
    return TypeList.empty() && RegProcList.empty() && ConstantList.empty() && VarList.empty() && ClassList.empty() &&
           InterfaceList.empty() && AttributeTypeList.empty() && !BooleanType && TypeNumberCount == 0;
}

// Procedures and the installed heading parser stay. The name index holds raw pointers into
// TypeList, so it has to be emptied together with that list.
void TPSCompileModel::ClearDeclarations() {
    destroyLastFirst(ConstantList);
    destroyLastFirst(VarList);
    destroyLastFirst(ClassList);
    destroyLastFirst(InterfaceList);
    destroyLastFirst(RegProcList);
    destroyLastFirst(AttributeTypeList);
    destroyLastFirst(TypeList);
    newestTypeByKey_.clear();
    BooleanType = nullptr;
    TypeNumberCount = 0;
}

// Rebuilds the index from the list and compares type pointers, not type contents. For types named
// FOO, BAR, FOO the expected index has two entries, and FOO has to lead to the third type.
bool TPSCompileModel::TypeIndexMatchesList() const {
    std::unordered_map<std::string_view, const TPSType*> expected;
    // A later type overwrites an earlier one of its name, and anonymous types are skipped, just as
    // AddType does it.
    for (const auto& type : TypeList)
        if (!type->KeyName.empty()) expected[type->KeyName] = type.get();
    // With equal sizes, finding each indexed key in the expected map is enough to prove the two
    // maps equal; without this check an entry lacking in the index would go unnoticed.
    if (expected.size() != newestTypeByKey_.size()) return false;
    for (const auto& [key, type] : newestTypeByKey_) {
        auto found = expected.find(key);
        if (found == expected.end() || found->second != type) return false;
    }
    return true;
}

// The count is added to what is already there: 200 types and a count of 50 reserve room for 250.
// The index may need less, since anonymous and repeated names take no entry of their own.
void TPSCompileModel::ReserveTypes(size_t count) {
    TypeList.reserve(TypeList.size() + count);
    newestTypeByKey_.reserve(newestTypeByKey_.size() + count);
}

namespace {

// A null type, such as a missing result type, counts as no link.
bool isLink(const TPSType* type) { return type && type != ResolveTypeLink(type); }

bool headerHasLink(const TPSParametersDecl* header) {
    if (!header) return false;
    if (isLink(header->ResultType)) return true;
    for (const auto& param : header->ParamList)
        if (isLink(param->ParamType)) return true;
    return false;
}

// A list that is already at or below the size is left alone; nothing is ever added to reach it.
template <class T>
void truncateLastFirst(std::vector<std::unique_ptr<T>>& list, size_t size) {
    while (list.size() > size) list.pop_back();
}

}  // namespace

// Everything is gathered in a local checkpoint and handed over only at the end, so a false result
// leaves the caller's checkpoint untouched. An alias standing in TypeList is no obstacle; only a
// component, parameter or result that points at one is, because MarkTypeUsed would overwrite that
// pointer.
bool TPSCompileModel::TakeCheckpoint(TPSModelCheckpoint& checkpoint) const {
    TPSModelCheckpoint c;
    c.TypeUses.reserve(TypeList.size());
    for (const auto& type : TypeList) {
        if (auto* record = TypeAs<TPSRecordType>(type.get())) {
            for (const auto& field : record->FieldList)
                if (isLink(field->FieldType)) return false;
        } else if (auto* array = TypeAs<TPSArrayType>(type.get())) {
            if (isLink(array->ElementType)) return false;
        } else if (auto* set = TypeAs<TPSSetType>(type.get())) {
            if (isLink(set->ElementType)) return false;
        } else if (auto* proc = TypeAs<TPSProceduralType>(type.get())) {
            if (headerHasLink(proc->ProcHeader.get())) return false;
        }
        // Entry i belongs to TypeList[i]; RollBack relies on this, so each type has to push
        // exactly one entry, whatever its kind.
        c.TypeUses.push_back({type->IsUsed, type->ImageTypeNumber});
    }
    for (const auto& proc : RegProcList)
        if (headerHasLink(proc->ParamHeader.get())) return false;
    // Remembers where the number is stored rather than its value, since the only value accepted is
    // -1. The address is collected before the test, which does no harm because a refusal discards
    // the whole local checkpoint.
    auto procNumber = [&c](int32_t& number) {
        c.ProcNumbers.push_back(&number);
        return number == -1;
    };
    for (const auto& cls : ClassList) {
        if (!procNumber(cls->CastProcIndex) || !procNumber(cls->NilProcIndex)) return false;
        for (const auto& item : cls->ItemList) {
            if (headerHasLink(item->ItemHeader.get())) return false;
            if (auto* method = dynamic_cast<TPSNativeClassItemMethod*>(item.get())) {
                if (!procNumber(method->CallProcIndex)) return false;
            } else if (auto* property = dynamic_cast<TPSNativeClassItemProperty*>(item.get())) {
                if (!procNumber(property->ReadProcIndex) || !procNumber(property->WriteProcIndex)) return false;
            }
        }
    }
    for (const auto& intf : InterfaceList) {
        if (!procNumber(intf->CastProcIndex) || !procNumber(intf->NilProcIndex)) return false;
        for (const auto& method : intf->MethodList) {
            if (headerHasLink(method->ItemHeader.get()) || !procNumber(method->CallProcIndex)) return false;
            // Unlike the procedure numbers, a slot may hold any value at this moment, so the value
            // is saved along with its address.
            c.SlotIndexes.push_back({&method->SlotIndex, method->SlotIndex});
        }
    }
    for (const auto& var : VarList) c.VarUses.push_back(var->IsUsed);
    c.Types = TypeList.size();
    c.RegProcs = RegProcList.size();
    c.Constants = ConstantList.size();
    c.Vars = VarList.size();
    c.Classes = ClassList.size();
    c.Interfaces = InterfaceList.size();
    c.AttributeTypes = AttributeTypeList.size();
    c.BooleanType = BooleanType;
    c.TypeNumberCount = TypeNumberCount;
    checkpoint = std::move(c);
    return true;
}

// Has to run on the model the checkpoint came from, with the declarations held then still alive:
// the lists are indexed up to the saved sizes, and saved addresses inside classes and interfaces
// are written through. The checkpoint itself is not changed, so it can serve for several compiles
// in turn.
void TPSCompileModel::RollBack(const TPSModelCheckpoint& c) {
    // The checkpoint keeps no count of procedures, so those made before it go too. The next
    // procedure added gets number 0 again.
    destroyLastFirst(ProcList);
    truncateLastFirst(ConstantList, c.Constants);
    truncateLastFirst(VarList, c.Vars);
    truncateLastFirst(ClassList, c.Classes);
    truncateLastFirst(InterfaceList, c.Interfaces);
    truncateLastFirst(RegProcList, c.RegProcs);
    truncateLastFirst(AttributeTypeList, c.AttributeTypes);
    // A type that goes may have hidden an older one of its name.
    while (TypeList.size() > c.Types) {
        // This reference points into the type about to be dropped, so the index has to be
        // corrected before pop_back.
        const std::string& key = TypeList.back()->KeyName;
        if (!key.empty()) {
            auto found = newestTypeByKey_.find(key);
            // The entry may already lead to an older type. With X at positions 0, 1 and 2 and a
            // checkpoint of one type, dropping position 2 sends the entry to position 0, and
            // dropping position 1 then leaves it alone.
            if (found != newestTypeByKey_.end() && found->second == TypeList.back().get()) {
                TPSType* older = nullptr;
                // Starts below the checkpoint size because the types above it are going as well;
                // the first match from there is the newest survivor.
                for (size_t i = c.Types; i-- > 0;) {
                    if (TypeList[i]->KeyName == key) {
                        older = TypeList[i].get();
                        break;
                    }
                }
                if (older) found->second = older;
                else newestTypeByKey_.erase(found);
            }
        }
        TypeList.pop_back();
    }
    for (size_t i = 0; i < c.Types; ++i) {
        TypeList[i]->IsUsed = c.TypeUses[i].IsUsed;
        TypeList[i]->ImageTypeNumber = c.TypeUses[i].ImageTypeNumber;
    }
    for (size_t i = 0; i < c.Vars; ++i) VarList[i]->IsUsed = c.VarUses[i];
    // The numbers are indexes into ProcList, which is now empty, so keeping them would make
    // members refer to procedures that are gone.
    for (int32_t* number : c.ProcNumbers) *number = -1;
    for (const auto& [slot, value] : c.SlotIndexes) *slot = value;
    BooleanType = c.BooleanType;
    TypeNumberCount = c.TypeNumberCount;
}

// The name has to be set before AddType, which enters the type in the name index under the key it
// has at that moment.
TPSType* TPSCompileModel::DeclareBaseType(BaseTypeCode code, std::string_view displayName) {
    auto type = NewTypeOfBaseKind(code);
    type->SetTypeName(AsciiUpperCase(displayName));
    type->DisplayName = std::string(displayName);
    return AddType(std::move(type));
}

// The link is a list entry of its own, but looking up its name gives the target: with an alias Foo
// for type Bar, LookupType("foo") returns Bar's type. The target is only referred to, not owned.
TPSTypeLink* TPSCompileModel::DeclareTypeAlias(std::string_view displayName, TPSType* target) {
    auto link = std::make_unique<TPSTypeLink>();
    link->BaseKind = BaseTypeTypeLink;
    link->SetTypeName(AsciiUpperCase(displayName));
    link->DisplayName = std::string(displayName);
    link->LinkedType = target;
    return AddType(std::move(link));
}

TPSType* TPSCompileModel::LookupType(std::string_view name) const {
    const std::string key = AsciiUpperCase(name);
    return LookupTypeKey(key, ComputeNameHash(key));
}

// The index finds the name by itself; the hash is still compared, so a hash that does not belong
// to the name gives null.
TPSType* TPSCompileModel::LookupTypeKey(std::string_view upperName, uint32_t hash) const {
    if (upperName.empty()) return nullptr;
    auto found = newestTypeByKey_.find(upperName);
    if (found == newestTypeByKey_.end() || !keyMatches(*found->second, hash, upperName)) return nullptr;
    return ResolveTypeLink(found->second);
}

// Scans from the oldest type, unlike the lookup by name. A type made here has no name, so it never
// enters the index and cannot hide a named one.
TPSType* TPSCompileModel::FindBaseType(BaseTypeCode code, bool markUsed) {
    TPSType* found = nullptr;
    for (const auto& type : TypeList) {
        if (type->BaseKind == code && IsPlainType(type.get())) {
            found = type.get();
            break;
        }
    }
    if (!found) {
        auto type = std::make_unique<TPSType>();
        type->BaseKind = code;
        found = AddType(std::move(type));
    }
    return markUsed ? MarkTypeUsed(found) : found;
}

TPSType* TPSCompileModel::MarkTypeUsed(TPSType* type) {
    type = ResolveTypeLink(type);
    // An already marked type returns at once, which keeps its first number and also ends the
    // recursion for a type that reaches itself.
    if (!type || type->IsUsed) return type;
    // Components first, so that each has a smaller number than the type
    // built from it. Set the flag before recursing: a record can reach
    // itself again through a pointer-free path only by error, and a
    // procedural type may name itself in its parameters.
    type->IsUsed = true;
    if (auto* record = TypeAs<TPSRecordType>(type)) {
        // The result is stored back, so a field declared through an alias afterwards points
        // straight at the alias's target. The branches below do the same for their components.
        for (auto& field : record->FieldList) field->FieldType = MarkTypeUsed(field->FieldType);
    } else if (auto* array = TypeAs<TPSArrayType>(type)) {
        array->ElementType = MarkTypeUsed(array->ElementType);
    } else if (auto* set = TypeAs<TPSSetType>(type)) {
        set->ElementType = MarkTypeUsed(set->ElementType);
    } else if (auto* proc = TypeAs<TPSProceduralType>(type)) {
        TPSParametersDecl& header = *proc->ProcHeader;
        header.ResultType = MarkTypeUsed(header.ResultType);
        for (auto& param : header.ParamList) param->ParamType = MarkTypeUsed(param->ParamType);
    }
    // Taken after the recursion. For an unused array of a record with one integer field, starting
    // at 0, the integer gets 0, the record 1 and the array 2.
    type->ImageTypeNumber = TypeNumberCount++;
    return type;
}

TPSRegProc* TPSCompileModel::AddRegProc(std::unique_ptr<TPSRegProc> proc) {
    RegProcList.push_back(std::move(proc));
    return RegProcList.back().get();
}

// Not a pure search: a match among the registered routines appends an external procedure. With
// three procedures present that one gets number 3, and a repeated call finds it in the first loop
// and returns 3 again instead of adding another. The name has to be upper-cased by the caller.
int32_t TPSCompileModel::FindProc(std::string_view upperName) {
    const uint32_t hash = ComputeNameHash(upperName);
    for (size_t i = ProcList.size(); i-- > 0;) {
        TPSProcedure* proc = ProcList[i].get();
        if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc)) {
            if (keyMatches(*internal, hash, upperName)) return int32_t(i);
        } else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc)) {
            if (external->RegProc && keyMatches(*external->RegProc, hash, upperName)) return int32_t(i);
        }
    }
    for (size_t i = RegProcList.size(); i-- > 0;) {
        if (keyMatches(*RegProcList[i], hash, upperName)) {
            TPSExternalProcedure* external = nullptr;
            const int32_t number = AddExternalProcedure(external);
            external->RegProc = RegProcList[i].get();
            return number;
        }
    }
    return -1;
}

// The number is the position in ProcList, so it stays valid only while procedures are appended and
// none removed. The pointer handed out does not move when the vector grows, because the list holds
// pointers.
int32_t TPSCompileModel::AddExternalProcedure(TPSExternalProcedure*& proc) {
    auto p = std::make_unique<TPSExternalProcedure>();
    proc = p.get();
    ProcList.push_back(std::move(p));
    return int32_t(ProcList.size() - 1);
}

int32_t TPSCompileModel::AddInternalProcedure(TPSInternalProcedure*& proc) {
    auto p = std::make_unique<TPSInternalProcedure>();
    proc = p.get();
    ProcList.push_back(std::move(p));
    return int32_t(ProcList.size() - 1);
}

// Appends to both lists, and the returned number counts in ProcList, not in RegProcList.
int32_t TPSCompileModel::AddAnonymousExternalProcedure(TPSRegProc*& regProc) {
    regProc = AddRegProc(std::make_unique<TPSRegProc>());
    TPSExternalProcedure* external = nullptr;
    const int32_t number = AddExternalProcedure(external);
    external->RegProc = regProc;
    return number;
}

// A null type yields null and adds nothing. Duplicate names are not checked here, and since
// LookupConstant searches from the oldest, the first constant of a name is the one found.
TPSConstant* TPSCompileModel::DeclareConstantOfType(std::string_view displayName, TPSType* type) {
    type = ResolveTypeLink(type);
    if (!type) return nullptr;
    auto constant = std::make_unique<TPSConstant>();
    constant->DisplayName = std::string(displayName);
    constant->SetConstantName(AsciiUpperCase(displayName));
    constant->ConstValue = NewConstValue(type);
    ConstantList.push_back(std::move(constant));
    return ConstantList.back().get();
}

TPSConstant* TPSCompileModel::LookupConstant(std::string_view name) const {
    const std::string key = AsciiUpperCase(name);
    const uint32_t hash = ComputeNameHash(key);
    for (const auto& constant : ConstantList) {
        if (keyMatches(*constant, hash, key)) return constant.get();
    }
    return nullptr;
}

TPSVar* TPSCompileModel::AddVar(std::unique_ptr<TPSVar> var) {
    VarList.push_back(std::move(var));
    return VarList.back().get();
}

TPSCompileTimeClass* TPSCompileModel::AddClass(std::unique_ptr<TPSCompileTimeClass> cls) {
    ClassList.push_back(std::move(cls));
    return ClassList.back().get();
}

// Safe to call again for the same name: no second type or class is made, and a null parent leaves
// the existing parent as it is.
TPSCompileTimeClass* TPSCompileModel::DeclareClass(TPSCompileTimeClass* parent, std::string_view name) {
    if (TPSCompileTimeClass* existing = LookupClass(name)) {
        if (parent) existing->ParentClass = parent;
        return existing;
    }
    // The type comes first because the class is constructed with it; ScriptClass then closes the
    // circle. The cast relies on the factory making a TPSClassType for this code.
    auto* type = static_cast<TPSClassType*>(DeclareBaseType(BaseTypeClass, name));
    type->IsExported = true;
    auto* cls = AddClass(std::make_unique<TPSCompileTimeClass>(AsciiUpperCase(name), type, this));
    cls->ParentClass = parent;
    type->ScriptClass = cls;
    return cls;
}

TPSCompileTimeClass* TPSCompileModel::LookupClass(std::string_view name) const {
    const std::string key = AsciiUpperCase(name);
    const uint32_t hash = ComputeNameHash(key);
    for (const auto& cls : ClassList) {
        if (cls->KeyHash == hash && cls->ClassKeyName == key) return cls.get();
    }
    return nullptr;
}

// Goes by the newest type of the name, so if that is no interface type, a new interface is made.
// Unlike DeclareClass, completing an existing one replaces its parent even with null.
TPSInterface* TPSCompileModel::DeclareInterface(TPSInterface* parent, const TPSGuid& guid, std::string_view name) {
    if (auto* existing = TypeAs<TPSInterfaceType>(LookupType(name)); existing && existing->ScriptInterface) {
        // A second declaration completes a forward one.
        existing->ScriptInterface->InterfaceGuid = guid;
        existing->ScriptInterface->ParentInterface = parent;
        return existing->ScriptInterface;
    }
    auto* type = static_cast<TPSInterfaceType*>(DeclareBaseType(BaseTypeInterface, name));
    InterfaceList.push_back(std::make_unique<TPSInterface>(this, parent, guid, AsciiUpperCase(name), type));
    type->ScriptInterface = InterfaceList.back().get();
    return type->ScriptInterface;
}

// Searches from the newest, while LookupClass takes the oldest match.
TPSInterface* TPSCompileModel::LookupInterface(std::string_view name) const {
    const std::string key = AsciiUpperCase(name);
    const uint32_t hash = ComputeNameHash(key);
    for (size_t i = InterfaceList.size(); i-- > 0;) {
        if (keyMatches(*InterfaceList[i], hash, key)) return InterfaceList[i].get();
    }
    return nullptr;
}

// Kept apart from TypeList, so LookupType does not find it. The caller may name it after this
// call, because LookupAttributeType compares the names at search time and uses no index.
TPSAttributeType* TPSCompileModel::AddAttributeType() {
    auto type = std::make_unique<TPSAttributeType>();
    type->BaseKind = BaseTypeReturnAddress;
    AttributeTypeList.push_back(std::move(type));
    return AttributeTypeList.back().get();
}

TPSAttributeType* TPSCompileModel::LookupAttributeType(std::string_view name) const {
    const std::string key = AsciiUpperCase(name);
    const uint32_t hash = ComputeNameHash(key);
    for (size_t i = AttributeTypeList.size(); i-- > 0;) {
        const auto& type = *AttributeTypeList[i];
        if (type.KeyHash == hash && type.AttributeTypeKeyName == key) return AttributeTypeList[i].get();
    }
    return nullptr;
}

// Throws rather than returning false, because false means that the heading did not parse.
bool TPSCompileModel::ParseHeading(std::string_view heading, TPSParsedHeading& out) {
    if (!HeadingParser) throw std::logic_error("no registered-heading parser installed in the compile model");
    return HeadingParser(*this, heading, out);
}

// Without a message list the error is dropped and null comes back, so a caller has to test the
// result before adding details to it.
TPSPascalCompilerError* TPSCompileModel::AddErrorMessage(TPSPascalCompilerErrorType kind, std::string_view param) {
    return Messages ? &Messages->AddErrorMessage(Parser, "", kind, param) : nullptr;
}

TPSPascalCompilerWarning* TPSCompileModel::AddWarningMessage(TPSPascalCompilerWarningType kind,
                                                             std::string_view param) {
    return Messages ? &Messages->AddWarningMessage(Parser, "", kind, param) : nullptr;
}
