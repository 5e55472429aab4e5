// The per-compile owner of every declaration: types, registered routines,
// procedures, constants, global variables, classes, interfaces and
// attribute types. One model lives for one compile; destroying it frees
// every declaration, and every reference between model objects is
// non-owning, so nothing outlives its owner.
//
// The model also keeps what the declarations share: the image type
// numbering, the standard Boolean type, and the message list and parser
// through which its operations report script errors at the current token.
#pragma once

#include "script/compiler/compile_classes.h"
#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/compiler_messages.h"
#include "script/compiler/const_values.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads a procedure, function or constructor heading of a registered
// routine or class member (the registered-heading parser, installed by the
// compiler that owns the model); false when the heading does not parse.
using TPSHeadingParser = std::function<bool(TPSCompileModel& model, std::string_view heading, TPSParsedHeading& out)>;

// The declarations a model holds at one moment, for rolling it back there
// (TPSCompileModel::RollBack): the size of every list, and what using a
// declaration changes in it (a type's used mark and image number, a
// variable's used mark, the procedure numbers that classes and interfaces
// keep for their members, the cached slot of an interface method).
struct TPSModelCheckpoint {
    size_t Types = 0, RegProcs = 0, Constants = 0, Vars = 0, Classes = 0, Interfaces = 0, AttributeTypes = 0;
    struct TypeUse {
        bool IsUsed;
        uint32_t ImageTypeNumber;
    };
    std::vector<TypeUse> TypeUses;
    std::vector<bool> VarUses;
    std::vector<int32_t*> ProcNumbers;  // all -1 at the checkpoint
    std::vector<std::pair<int32_t*, int32_t>> SlotIndexes;
    TPSType* BooleanType = nullptr;
    uint32_t TypeNumberCount = 0;
};

class TPSCompileModel {
public:
    // messages and parser may be nil (then errors are counted nowhere and
    // stand at position 0); both must outlive the model.
    explicit TPSCompileModel(TPSCompilerMessageList* messages = nullptr, const TPSPascalParser* parser = nullptr);
    ~TPSCompileModel();
    TPSCompileModel(const TPSCompileModel&) = delete;
    TPSCompileModel& operator=(const TPSCompileModel&) = delete;

    // ------------------------------------------------------------ types
    // Appends a type and returns it (the model owns it). A type is named
    // (SetTypeName) before it is added and keeps its name.
    template <class T>
    T* AddType(std::unique_ptr<T> type) {
        T* raw = type.get();
        TypeList.push_back(std::move(type));
        if (!raw->KeyName.empty()) newestTypeByKey_[raw->KeyName] = raw;
        return raw;
    }
    // The type factory: a type of the class for the code, named (upper-cased
    // for KeyName), registered (position -1, row and column 0).
    TPSType* DeclareBaseType(BaseTypeCode code, std::string_view displayName);
    // A link type named displayName that stands for target.
    TPSTypeLink* DeclareTypeAlias(std::string_view displayName, TPSType* target);
    // Searches from the newest type, so a later declaration wins; links
    // resolved; nil when not found (anonymous types are never found).
    TPSType* LookupType(std::string_view name) const;
    // The same for a name already upper-cased, with its ComputeNameHash.
    TPSType* LookupTypeKey(std::string_view upperName, uint32_t hash) const;
    // The first plain type of the code, made anonymous when there is none;
    // marked used when markUsed.
    TPSType* FindBaseType(BaseTypeCode code, bool markUsed = true);
    // Resolves links, numbers the components first and then the type itself
    // (once): components always have smaller numbers.
    TPSType* MarkTypeUsed(TPSType* type);
    uint32_t RegisteredTypeCount() const { return uint32_t(TypeList.size()); }
    TPSType* RegisteredTypeAt(uint32_t index) const {
        return index < TypeList.size() ? TypeList[index].get() : nullptr;
    }

    // ------------------------------------------------ routines, procedures
    TPSRegProc* AddRegProc(std::unique_ptr<TPSRegProc> proc);
    // The number of the procedure with that upper-case name, searched from
    // the newest; a registered routine found instead becomes an external
    // procedure now. -1 when none.
    int32_t FindProc(std::string_view upperName);
    int32_t AddExternalProcedure(TPSExternalProcedure*& proc);
    int32_t AddInternalProcedure(TPSInternalProcedure*& proc);
    uint32_t ProcedureCount() const { return uint32_t(ProcList.size()); }
    TPSProcedure* ProcedureAt(uint32_t index) const {
        return index < ProcList.size() ? ProcList[index].get() : nullptr;
    }
    // An external procedure whose registered routine has no name and an
    // empty header, as the class factories fill it.
    int32_t AddAnonymousExternalProcedure(TPSRegProc*& regProc);

    // ------------------------------------------ constants and variables
    // A constant with an empty value of the type (links resolved).
    TPSConstant* DeclareConstantOfType(std::string_view displayName, TPSType* type);
    TPSConstant* LookupConstant(std::string_view name) const;  // first to last
    TPSVar* AddVar(std::unique_ptr<TPSVar> var);

    // ------------------------------------------ classes and interfaces
    TPSCompileTimeClass* AddClass(std::unique_ptr<TPSCompileTimeClass> cls);
    // A class of that name, new (with its exported class type) or the
    // existing one; a non-nil parent replaces the existing one's.
    TPSCompileTimeClass* DeclareClass(TPSCompileTimeClass* parent, std::string_view name);
    TPSCompileTimeClass* LookupClass(std::string_view name) const;  // first to last
    TPSInterface* DeclareInterface(TPSInterface* parent, const TPSGuid& guid, std::string_view name);
    TPSInterface* LookupInterface(std::string_view name) const;  // nil when absent
    TPSAttributeType* AddAttributeType();
    TPSAttributeType* LookupAttributeType(std::string_view name) const;

    // ------------------------------------------------ the lists as a whole
    // No declaration yet: every list but the procedures empty, no Boolean
    // type, no type numbered.
    bool DeclarationListsEmpty() const;
    // Drops every declaration but the procedures, as DeclarationListsEmpty
    // then finds the model.
    void ClearDeclarations();
    // Whether the name index holds exactly what adding the types in list
    // order gives (which is how a declaration snapshot rebuilds it).
    bool TypeIndexMatchesList() const;
    // Room for that many more types, names included.
    void ReserveTypes(size_t count);
    // A checkpoint of the model as it is; false (nothing taken) when a
    // declaration refers to a type through an alias, which using it would
    // replace by the alias's target (RollBack does not undo that), or a
    // class or interface already has procedures of its members.
    bool TakeCheckpoint(TPSModelCheckpoint& checkpoint) const;
    // Back to the checkpoint: every procedure and every declaration made
    // since goes, and the declarations it held are as they were then, not
    // used by anything and without procedures of classes and interfaces.
    // For declarations that nothing but compiling changed since: a change of
    // any other kind stays.
    void RollBack(const TPSModelCheckpoint& checkpoint);

    // Runs the installed registered-heading parser; without one there is
    // nothing that could read a heading, which is a fault of the caller.
    bool ParseHeading(std::string_view heading, TPSParsedHeading& out);

    // ------------------------------------------------------ messages
    TPSPascalCompilerError* AddErrorMessage(TPSPascalCompilerErrorType kind, std::string_view param);
    TPSPascalCompilerWarning* AddWarningMessage(TPSPascalCompilerWarningType kind, std::string_view param);

    // Declaration lists, oldest first.
    std::vector<std::unique_ptr<TPSAttributeType>> AttributeTypeList;
    std::vector<std::unique_ptr<TPSProcedure>> ProcList;
    std::vector<std::unique_ptr<TPSConstant>> ConstantList;
    std::vector<std::unique_ptr<TPSVar>> VarList;
    std::vector<std::unique_ptr<TPSType>> TypeList;
    std::vector<std::unique_ptr<TPSRegProc>> RegProcList;
    std::vector<std::unique_ptr<TPSCompileTimeClass>> ClassList;
    std::vector<std::unique_ptr<TPSInterface>> InterfaceList;

    TPSType* BooleanType = nullptr;  // set by the standard types
    uint32_t TypeNumberCount = 0;    // image type numbers handed out
    TPSHeadingParser HeadingParser;
    TPSCompilerMessageList* Messages = nullptr;
    const TPSPascalParser* Parser = nullptr;

private:
    struct KeyHashing {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // The newest type of each name: what the search from the newest type
    // finds, without walking the hundreds of types a host registers.
    std::unordered_map<std::string, TPSType*, KeyHashing, std::equal_to<>> newestTypeByKey_;
};
