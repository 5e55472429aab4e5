/*
 * Records source positions for expression nodes and controls how trees are taken apart. The order
 * of destruction matters because freeing a stack temporary changes its procedure's locals and byte
 * code.
 */
#include "script/compiler/compile_values.h"

void TPSValue::SetValuePosition(const TPSPascalParser& parser) {
    SourcePos = parser.TokenPosition;
    SourceRow = parser.CurrentRow;
    SourceCol = parser.CurrentColumn();
}

void TConstOperation::SetConstOperationPosition(const TPSPascalParser& parser) {
    SourcePos = parser.TokenPosition;
    SourceRow = parser.CurrentRow;
    SourceCol = parser.CurrentColumn();
}

TPSValueVar::~TPSValueVar() {
    // First to last.
    for (auto& item : SubItems) item.reset();
}

void TPSValueVar::DeleteSubItem(uint32_t index) {
    if (index < SubItems.size()) SubItems.erase(SubItems.begin() + index);
}

// Runs before the base class frees the sub-items. OwnerProc must outlive this node; without one,
// nothing is released.
TPSValueAllocatedStackVar::~TPSValueAllocatedStackVar() {
    if (OwnerProc) {
        OwnerProc->DeleteLastLocalVar();
        OwnerProc->Code.push_back(char(OpPopByte));
    }
}

bool TPSBinValueOp::IsIntegerSlashDivision() const {
    const TPSType* type = ResolveTypeLink(ResultType);
    // 7 / 2 with an integer result type qualifies; 7 div 2 does not, because WrittenAsSlash is
    // false.
    return WrittenAsSlash && Operator == otDiv && type && IsIntegerKind(type->BaseKind);
}

// Each flag alone decides whether its pointer is deleted.
TPSValueReplace::~TPSValueReplace() {
    if (OwnsOldValue) delete ReplacedValue;
    if (OwnsNewValue) delete ReplacementValue;
}

TPSParameters::~TPSParameters() {
    while (!ArgumentList.empty()) ArgumentList.pop_back();  // the last first
}

TPSParameter* TPSParameters::AddArgument() {
    ArgumentList.push_back(std::make_unique<TPSParameter>());
    return ArgumentList.back().get();
}

void TPSParameters::DeleteArgument(uint32_t index) {
    if (index < ArgumentList.size()) ArgumentList.erase(ArgumentList.begin() + index);
}

TPSValueProc::TPSValueProc() : Arguments(std::make_unique<TPSParameters>()) {}

TPSValueProc::~TPSValueProc() {
    SelfValue.reset();
    Arguments.reset();
}

// Releases the called value before the base destructor frees Self and the arguments.
TPSValueProcVal::~TPSValueProcVal() { ProcValue.reset(); }

TPSValueArray::~TPSValueArray() {
    while (!Elements.empty()) Elements.pop_back();  // the last first
}

std::unique_ptr<TPSValue> TPSValueArray::RemoveElement(uint32_t index) {
    if (index >= Elements.size()) return nullptr;
    // Moving first leaves a null slot, so erase frees nothing; later elements move down one index.
    auto value = std::move(Elements[index]);
    Elements.erase(Elements.begin() + index);
    return value;
}
