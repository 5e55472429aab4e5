// The compiler's model of everything that is not a type: procedure headers,
// registered native routines, the procedures of the byte-code image,
// global and local variables, named constants and the block records of the
// statement compiler. The compile's model (TPSCompileModel) owns the
// top-level objects; each object owns what it contains (headers their
// parameter declarations, procedures their locals, constants their values)
// and refers to types without owning them.
#pragma once

#include "core/ps_list.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/const_values.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPSValue;

enum TPSParameterMode : uint8_t { pmIn = 0, pmOut = 1, pmInOut = 2 };

class TPSParameterDecl {
public:
    // DisplayName := name, KeyName := its ASCII upper case.
    void SetParamDisplayName(std::string_view name);

    std::string KeyName;
    std::string DisplayName;
    TPSParameterMode ParamMode = pmIn;
    TPSType* ParamType = nullptr;  // nil for an untyped parameter
    uint32_t SourcePos = NoSourcePos;
    uint32_t SourceRow = 0;
    uint32_t SourceCol = 0;
};

class TPSParametersDecl {
public:
    TPSParametersDecl() = default;
    TPSParametersDecl(const TPSParametersDecl&) = delete;
    TPSParametersDecl& operator=(const TPSParametersDecl&) = delete;

    TPSParameterDecl* AddParam();
    uint32_t ParamCount() const { return uint32_t(ParamList.size()); }
    TPSParameterDecl* ParamAt(uint32_t index) const {
        return index < ParamList.size() ? ParamList[index].get() : nullptr;
    }
    void DeleteParam(uint32_t index);
    // Becomes a copy of source: its result type and a copy of each
    // parameter (names, modes, types, positions).
    void AssignParamHeader(const TPSParametersDecl& source);
    // Same result type object, same count, and pairwise the same mode and
    // the same type object; names do not matter. False for nil.
    bool SameParamHeader(const TPSParametersDecl* other) const;

    std::vector<std::unique_ptr<TPSParameterDecl>> ParamList;
    TPSType* ResultType = nullptr;  // nil for a procedure
};

// A routine that the host registered.
class TPSRegProc {
public:
    TPSRegProc();
    ~TPSRegProc();
    void SetRegProcName(std::string_view upperName);

    uint32_t KeyHash = 0;
    std::string KeyName;
    std::unique_ptr<TPSParametersDecl> ParamHeader;
    bool IsExported = false;
    // Length-carrying bytes that the virtual machine binds the routine by;
    // empty means import by name.
    std::string ImportText;
    std::string DisplayName;
};

// A procedure of the byte-code image.
class TPSProcedure {
public:
    TPSProcedure();
    virtual ~TPSProcedure();
    TPSProcedure(const TPSProcedure&) = delete;
    TPSProcedure& operator=(const TPSProcedure&) = delete;

    std::unique_ptr<TPSAttributes> AttributeList;
};

class TPSProcVar;

// A procedure written in the script.
class TPSInternalProcedure : public TPSProcedure {
public:
    TPSInternalProcedure();
    ~TPSInternalProcedure() override;

    void SetProcName(std::string_view upperName);
    void MarkProcUsed() { IsUsed = true; }
    void MarkResultUsed() { ResultUsed = true; }

    // Appends a local (or, with an empty name, a temporary) and returns it.
    TPSProcVar* AddLocalVar();
    // Frees and removes the last local: temporaries live last-in first-out.
    void DeleteLastLocalVar();
    uint32_t LocalVarCount() const { return uint32_t(LocalVars.size()); }
    TPSProcVar* LocalVarAt(uint32_t index) const {
        return index < LocalVars.size() ? LocalVars[index].get() : nullptr;
    }

    bool IsForward = false;
    std::string Code;  // byte code, appended to by the code generator
    uint32_t KeyHash = 0;
    std::string KeyName;
    std::unique_ptr<TPSParametersDecl> ParamHeader;
    // Locals and temporaries in the order of their stack slots.
    std::vector<std::unique_ptr<TPSProcVar>> LocalVars;
    // Set when the body reads or assigns Result: a function that never
    // touches its result gets the "never used" hint for Result.
    bool ResultUsed = false;
    uint32_t HeaderOffset = 0;  // set by the image writer
    bool IsUsed = false;
    TPSStringList LabelList;
    TPSStringList GotoList;
    uint32_t SourceRow = 0;
    uint32_t SourcePos = NoSourcePos;
    uint32_t SourceCol = 0;
    std::string DisplayName;
};

// A registered routine that the script calls: made on its first call, so
// unused registrations cost nothing in the image.
class TPSExternalProcedure : public TPSProcedure {
public:
    TPSRegProc* RegProc = nullptr;  // owned by the model's registered-routine list
};

// A global variable.
class TPSVar {
public:
    void SetVarName(std::string_view upperName);
    TPSVar* MarkVarUsed() { IsUsed = true; return this; }

    uint32_t KeyHash = 0;
    std::string DisplayName;
    std::string KeyName;
    TPSType* VarType = nullptr;
    bool IsUsed = false;
    std::string ExportedName;  // non-empty: the image entry carries this name
    uint32_t SourceRow = 0;
    uint32_t SourcePos = NoSourcePos;
    uint32_t SourceCol = 0;
    // Written to the image with the pointer type, so that the host can bind
    // it to memory of its own.
    bool StoredAsPointer = false;
};

// A local variable, or a compiler temporary (empty name).
class TPSProcVar {
public:
    void SetProcVarName(std::string_view upperName);
    void MarkProcVarUsed() { IsUsed = true; }

    uint32_t KeyHash = 0;
    std::string KeyName;
    std::string DisplayName;
    TPSType* VarType = nullptr;
    bool IsUsed = false;
    // A pointer temporary: VarType is its target's type, and what it
    // points at may be any variable.
    bool IsPointer = false;
    uint32_t SourcePos = NoSourcePos;
    uint32_t SourceRow = 0;
    uint32_t SourceCol = 0;
};

// A named constant: registered, declared in a const section, or an
// enumeration value. Owns its value.
class TPSConstant {
public:
    void SetConstantName(std::string_view upperName);

    // Typed value setters for the host. Each raises EPSCompilerException
    // "Constant Value is not assigned" without a value and "Constant Value
    // Type Mismatch" for a value type it does not handle; none converts
    // between numbers and text.
    void SetIntegerValue(int32_t value);
    void SetUnsignedValue(uint32_t value);
    void SetInt64Value(int64_t value);
    void SetExtendedValue(long double value);
    void SetStringValue(std::string_view value);
    void SetWideStringValue(std::u16string_view value);
    void SetCharValue(uint8_t value);
    void SetWideCharValue(char16_t value);
    // Copies SetByteSize bytes of the value's set type from data.
    void SetSetValue(const uint8_t* data);

    std::string DisplayName;
    uint32_t KeyHash = 0;
    std::string KeyName;
    uint32_t SourceRow = 0;
    uint32_t SourcePos = NoSourcePos;
    uint32_t SourceCol = 0;
    TIfRVariantPtr ConstValue;

private:
    TIfRVariant& checkedValue();
};

enum TPSSubOptType : uint8_t { tMainBegin, tProcBegin, tSubBegin, tOneLiner, tifOneliner, tRepeat, tTry, tTryEnd };

// One nesting level of statement compilation. Owns the values of the
// enclosing with statements.
class TPSBlockInfo {
public:
    explicit TPSBlockInfo(TPSBlockInfo* owner);
    ~TPSBlockInfo();
    TPSBlockInfo(const TPSBlockInfo&) = delete;
    TPSBlockInfo& operator=(const TPSBlockInfo&) = delete;

    // Frees every with value, the last first.
    void ClearWithList();

    TPSBlockInfo* OwnerBlock = nullptr;
    std::vector<std::unique_ptr<TPSValue>> WithList;
    uint32_t BlockProcIndex = 0;
    TPSInternalProcedure* BlockProc = nullptr;
    TPSSubOptType BlockKind = tMainBegin;
};
