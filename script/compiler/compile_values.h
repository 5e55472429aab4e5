// Expression trees: the expression compiler turns every expression into a
// tree of TPSValue nodes before code is emitted for it, and the
// constant-expression reader builds small trees of TConstOperation nodes.
// A tree owns its sub-trees, arguments and constants; types and procedures
// it names belong to the compile's model. Every node remembers the token
// it was made at, so messages about it point there.
#pragma once

#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/const_values.h"
#include "script/compiler/tokenizer.h"

#include <cstdint>
#include <memory>
#include <vector>

class TPSValue {
public:
    virtual ~TPSValue() = default;
    void SetValuePosition(const TPSPascalParser& parser);

    uint32_t SourcePos = 0;
    uint32_t SourceRow = 0;
    uint32_t SourceCol = 0;
};

class TPSValueData : public TPSValue {
public:
    TIfRVariantPtr ConstValue;
};

class TPSValueNil : public TPSValue {};

class TPSValueProcPtr : public TPSValue {
public:
    uint32_t ProcIndex = 0;  // @Proc
};

// One step applied to a variable: a field, an element, a cast.
class TPSSubItem {
public:
    virtual ~TPSSubItem() = default;
    TPSType* ItemType = nullptr;  // the type after this step
};

class TPSSubNumber : public TPSSubItem {
public:
    uint32_t SubIndex = 0;  // constant field number or element index
};

class TPSSubValue : public TPSSubItem {
public:
    std::unique_ptr<TPSValue> IndexValue;  // computed element index
};

class TPSValueVar : public TPSValue {
public:
    ~TPSValueVar() override;
    uint32_t SubItemCount() const { return uint32_t(SubItems.size()); }
    TPSSubItem* SubItemAt(uint32_t index) const { return index < SubItems.size() ? SubItems[index].get() : nullptr; }
    void AddSubItem(std::unique_ptr<TPSSubItem> item) { SubItems.push_back(std::move(item)); }
    void DeleteSubItem(uint32_t index);

    std::vector<std::unique_ptr<TPSSubItem>> SubItems;
};

class TPSValueGlobalVar : public TPSValueVar {
public:
    uint32_t GlobalVarIndex = 0;
};

class TPSValueLocalVar : public TPSValueVar {
public:
    uint32_t LocalVarIndex = 0;
};

// A temporary on the stack of OwnerProc. Destroying it releases the slot:
// the procedure's last local is removed and a pop instruction appended, so
// temporaries must be freed in the reverse order of their allocation.
class TPSValueAllocatedStackVar : public TPSValueLocalVar {
public:
    ~TPSValueAllocatedStackVar() override;
    TPSInternalProcedure* OwnerProc = nullptr;
};

// The pop instruction that releasing a temporary appends.
constexpr uint8_t OpPopByte = 4;

class TPSValueParamVar : public TPSValueVar {
public:
    // With a result, 0 is the result and the parameters follow from 1.
    uint32_t ParamIndex = 0;
};

// A slot whose value is replaced (by a temporary) while code is emitted.
class TPSValueReplace : public TPSValue {
public:
    ~TPSValueReplace() override;
    bool HoldsTemporary = false;
    bool OwnsOldValue = false;
    bool OwnsNewValue = true;
    TPSValue* ReplacedValue = nullptr;     // owned when OwnsOldValue
    TPSValue* ReplacementValue = nullptr;  // owned when OwnsNewValue
    int32_t ReplaceCount = 1;
};

class TPSUnValueOp : public TPSValue {
public:
    std::unique_ptr<TPSValue> Operand;
    TPSUnOperatorType Operator = otNot;
    TPSType* ResultType = nullptr;
};

class TPSBinValueOp : public TPSValue {
public:
    // An integer division written "/" (not div): where its value goes into
    // a real variable or parameter, it is the real quotient.
    bool IsIntegerSlashDivision() const;

    std::unique_ptr<TPSValue> LeftOperand;
    std::unique_ptr<TPSValue> RightOperand;
    TPSBinOperatorType Operator = otAdd;
    TPSType* ResultType = nullptr;
    bool WrittenAsSlash = false;  // otDiv from "/"
};

// One call argument.
class TPSParameter {
public:
    std::unique_ptr<TPSValue> ArgumentValue;
    std::unique_ptr<TPSValue> TempValue;  // made by the code generator
    TPSParameterMode ParamMode = pmIn;
    TPSType* ExpectedType = nullptr;
};

class TPSParameters {
public:
    ~TPSParameters();
    TPSParameter* AddArgument();
    uint32_t ArgumentCount() const { return uint32_t(ArgumentList.size()); }
    TPSParameter* ArgumentAt(uint32_t index) const {
        return index < ArgumentList.size() ? ArgumentList[index].get() : nullptr;
    }
    void DeleteArgument(uint32_t index);

    std::vector<std::unique_ptr<TPSParameter>> ArgumentList;
};

class TPSValueProc : public TPSValue {
public:
    TPSValueProc();
    ~TPSValueProc() override;
    std::unique_ptr<TPSValue> SelfValue;  // the object of a method call
    std::unique_ptr<TPSParameters> Arguments;
    TPSType* ResultType = nullptr;  // nil for a procedure
};

class TPSValueProcNo : public TPSValueProc {
public:
    uint32_t ProcIndex = 0;
};

class TPSValueProcVal : public TPSValueProc {
public:
    ~TPSValueProcVal() override;
    std::unique_ptr<TPSValue> ProcValue;  // the procedural value called
};

// An open-array literal.
class TPSValueArray : public TPSValue {
public:
    ~TPSValueArray() override;
    void AddElement(std::unique_ptr<TPSValue> value) { Elements.push_back(std::move(value)); }
    uint32_t ElementCountOf() const { return uint32_t(Elements.size()); }
    TPSValue* ElementAt(uint32_t index) const { return index < Elements.size() ? Elements[index].get() : nullptr; }
    // Gives the element up to the caller without freeing it.
    std::unique_ptr<TPSValue> RemoveElement(uint32_t index);

    std::vector<std::unique_ptr<TPSValue>> Elements;
};

// Constant-expression nodes.
class TConstOperation {
public:
    virtual ~TConstOperation() = default;
    void SetConstOperationPosition(const TPSPascalParser& parser);

    uint32_t SourcePos = 0;
    uint32_t SourceRow = 0;
    uint32_t SourceCol = 0;
};

class TUnConstOperation : public TConstOperation {
public:
    TPSUnOperatorType Operator = otNot;
    std::unique_ptr<TConstOperation> Operand;
};

class TBinConstOperation : public TConstOperation {
public:
    TPSBinOperatorType Operator = otAdd;
    std::unique_ptr<TConstOperation> RightOperand;
    std::unique_ptr<TConstOperation> LeftOperand;
};

class TConstData : public TConstOperation {
public:
    TIfRVariantPtr ConstValue;
};
