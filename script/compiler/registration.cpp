/*
 * Implements the calls by which a host declares routines, types, constants, variables, classes and
 * interfaces, and by which it reads them back. The declarations end up in the model that
 * CompileModel() returns, and the model owns the objects behind the returned pointers. Variants
 * that take a type name look the type up and pass it to the variant that takes a type, or to the
 * shared helper. A refused routine, type, constant or variable is mostly reported by
 * EPSCompilerException. RunOnUses calls the host's callback and turns what it throws into a
 * compiler message.
 */
#include "script/compiler/registration.h"

#include "core/ps_utils.h"
#include "script/compiler/registered_headings.h"

#include <exception>

// Copies the first ten bytes of the value as they lie in memory, which on x86 is the whole 80-bit
// extended format. Where long double takes 12 or 16 bytes, the padding behind them is left out, so
// the result has the same length everywhere.
std::string ExtendedBytesOf(long double value) {
    std::string bytes(10, '\0');
    std::memcpy(bytes.data(), &value, 10);
    return bytes;
}

// ------------------------------------------------------------ routines

TPSRegProc* TPSPascalCompiler::DeclareFunction(std::string_view heading) {
    TPSCompileModel& model = CompileModel();
    TPSParsedHeading parsed;
    // Uses the method form, so open arrays and untyped const parameters are allowed. No class name
    // is set, so a constructor heading fails. The exception carries the whole heading text, unlike
    // DeclareFunctionFromHeader, which gives only the name.
    if (!ParseRegisteredHeading(model, *RegisteredTexts.Scanned(heading), parsed) || parsed.Name.size() > MaxNativeRoutineNameLength) {
        throw EPSCompilerException(TPSCompilerText::rps_unabletoregisterfunction, heading);
    }
    return model.AddRegProc(NewRegProcFromHeading(parsed));
}

// --------------------------------------------------------------- types

TPSType* TPSPascalCompiler::DeclareType(std::string_view name, std::string_view declarationText) {
    CheckCompiling();
    // A tokenizer of its own: the script's position does not move, and a
    // scan error in the text fails the declaration instead of becoming a
    // message about the script.
    TPSPascalParser parser;
    parser.SetScannedText(RegisteredTexts.Scanned(declarationText));
    TPSType* type = ReadType(name, parser);
    if (!type) throw EPSCompilerException(TPSCompilerText::rps_unabletoregistertype, name);
    // A position inside the registration text would mean nothing in the script, so the type is
    // marked as having none.
    type->SourcePos = NoSourcePos;
    type->SourceRow = 0;
    type->SourceCol = 0;
    return type;
}

TPSType* TPSPascalCompiler::DeclareTypeAlias(std::string_view name, TPSType* type) {
    TPSCompileModel& model = CompileModel();
    // This also catches an unknown name given to DeclareTypeAliasByName, whose lookup result
    // arrives here unchecked.
    if (!type) throw EPSCompilerException(TPSCompilerText::rps_invalidtype);
    return model.DeclareTypeAlias(name, type);
}

TPSType* TPSPascalCompiler::DeclareTypeAliasByName(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    return DeclareTypeAlias(name, LookupType(typeName));
}

// ----------------------------------------------------------- constants

TPSConstant* TPSPascalCompiler::DeclareConstant(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    return DeclareConstantOfType(name, LookupType(typeName));
}

TPSConstant* TPSPascalCompiler::DeclareConstantOfType(std::string_view name, TPSType* type) {
    TPSCompileModel& model = CompileModel();
    TPSConstant* constant = model.DeclareConstantOfType(name, type);
    // The model answers a refused declaration with null; it becomes an exception that names the
    // constant, so callers can use the result without a test.
    if (!constant) throw EPSCompilerException(TPSCompilerText::rps_unabletoregisterconst, name);
    return constant;
}

// ----------------------------------------------------------- variables

namespace {

// Bits that may be combined: VarUsed | VarPointer is 3 and sets both properties.
enum VarFlags : uint8_t { VarPlain = 0, VarUsed = 1, VarPointer = 2 };

}  // namespace

// Common body of the variable declarations. A null type, which is also what a failed lookup by
// name passes in, raises an exception with the variable's name before anything is created. The
// model takes ownership at the end, and the returned pointer only refers to its object.
static TPSVar* declareVar(TPSPascalCompiler& compiler, std::string_view name, TPSType* type, uint8_t flags) {
    TPSCompileModel& model = compiler.CompileModel();
    if (!type) throw EPSCompilerException(TPSCompilerText::rps_invalidtypeforvar, name);
    auto var = std::make_unique<TPSVar>();
    var->DisplayName = std::string(name);
    var->SetVarName(AsciiUpperCase(name));
    // Numbered at once: a registered variable is always written to the image.
    var->VarType = model.MarkTypeUsed(type);
    // Must follow SetVarName, which sets the key name. It gives every variable declared here its
    // upper-case name as export name.
    var->ExportedName = var->KeyName;
    var->IsUsed = (flags & VarUsed) != 0;
    var->StoredAsPointer = (flags & VarPointer) != 0;
    return model.AddVar(std::move(var));
}

TPSVar* TPSPascalCompiler::DeclareVariable(std::string_view name, TPSType* type) {
    return declareVar(*this, name, type, VarPlain);
}
TPSVar* TPSPascalCompiler::DeclareVariableByTypeName(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    return declareVar(*this, name, LookupType(typeName), VarPlain);
}
TPSVar* TPSPascalCompiler::DeclareUsedVariableOfType(std::string_view name, TPSType* type) {
    return declareVar(*this, name, type, VarUsed);
}
TPSVar* TPSPascalCompiler::DeclareUsedVariable(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    return declareVar(*this, name, LookupType(typeName), VarUsed);
}
bool TPSPascalCompiler::DeclareExportedUsedVariable(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    // Tested first so that an unknown type gives false; without this line declareVar would raise
    // an exception for it.
    if (!LookupType(typeName)) return false;
    TPSVar* var = DeclareVariableByTypeName(name, typeName);
    var->ExportedName = AsciiUpperCase(name);
    var->MarkVarUsed();
    return true;
}
// Pointer variables are marked as used from the start, so there is no variant with VarPointer
// alone.
TPSVar* TPSPascalCompiler::DeclarePointerVariableOfType(std::string_view name, TPSType* type) {
    return declareVar(*this, name, type, VarUsed | VarPointer);
}
TPSVar* TPSPascalCompiler::DeclarePointerVariableByTypeName(std::string_view name, std::string_view typeName) {
    CheckCompiling();
    return declareVar(*this, name, LookupType(typeName), VarUsed | VarPointer);
}

// ------------------------------------------------ classes and interfaces

TPSCompileTimeClass* TPSPascalCompiler::DeclareClass(TPSCompileTimeClass* parent, std::string_view name) {
    return CompileModel().DeclareClass(parent, name);
}

TPSCompileTimeClass* TPSPascalCompiler::DeclareNativeClass(TPSCompileTimeClass* parent,
                                                           const TPSNativeClassInfo* nativeClass) {
    TPSCompileModel& model = CompileModel();
    const std::string name = nativeClass ? nativeClass->ClassName : std::string();
    // A repeated declaration returns the class made first, and the parent passed this time is
    // ignored.
    if (TPSCompileTimeClass* existing = model.LookupClass(name)) return existing;
    auto* type = static_cast<TPSClassType*>(model.DeclareBaseType(BaseTypeClass, name));
    type->IsExported = true;
    // The type is declared first because the class is created with it. The link back through
    // ScriptClass can be set only once the class exists, and after that each leads to the other.
    auto* cls = model.AddClass(TPSCompileTimeClass::CreateForNativeClass(nativeClass, &model, type));
    cls->ParentClass = parent;
    type->ScriptClass = cls;
    return cls;
}

TPSCompileTimeClass* TPSPascalCompiler::LookupClass(std::string_view name) const {
    // Answers null when there is no model, where most other calls here go through CompileModel().
    if (!Model) return nullptr;
    settleIfPending();
    return Model->LookupClass(name);
}

TPSInterface* TPSPascalCompiler::DeclareInterface(TPSInterface* parent, const TPSGuid& guid, std::string_view name) {
    return CompileModel().DeclareInterface(parent, guid, name);
}

TPSInterface* TPSPascalCompiler::LookupInterface(std::string_view name) {
    TPSInterface* found = CompileModel().LookupInterface(name);
    // Unlike LookupClass, a missing interface raises an exception, so the result is never null.
    if (!found) throw EPSCompilerException(TPSCompilerText::rps_unknowninterface, name);
    return found;
}

// ------------------------------------------------- procedures, attributes

int32_t TPSPascalCompiler::AddExternalProcedure(TPSExternalProcedure*& proc) {
    return CompileModel().AddExternalProcedure(proc);
}
int32_t TPSPascalCompiler::AddInternalProcedure(TPSInternalProcedure*& proc) {
    return CompileModel().AddInternalProcedure(proc);
}
TPSAttributeType* TPSPascalCompiler::AddAttributeType() { return CompileModel().AddAttributeType(); }
TPSAttributeType* TPSPascalCompiler::LookupAttributeType(std::string_view name) {
    return CompileModel().LookupAttributeType(name);
}

// ----------------------------------------------------------- accessors

namespace {

// Gives null for an index past the end: with three entries, index 3 gives null. A negative number
// converted to uint32_t becomes a very large index and gives null too. The list[0] in the return
// type is never evaluated, so an empty list is fine.
template <class List>
auto itemAt(const List& list, uint32_t index) -> decltype(list[0].get()) {
    return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

// Types and procedures are counted and fetched by the model's own methods; variables, constants
// and registered routines are read straight from its lists, with itemAt checking the range.
uint32_t TPSPascalCompiler::RegisteredTypeCount() { return CompileModel().RegisteredTypeCount(); }
TPSType* TPSPascalCompiler::RegisteredTypeAt(uint32_t index) { return CompileModel().RegisteredTypeAt(index); }
uint32_t TPSPascalCompiler::VariableCount() { return uint32_t(CompileModel().VarList.size()); }
TPSVar* TPSPascalCompiler::VariableAt(uint32_t index) { return itemAt(CompileModel().VarList, index); }
uint32_t TPSPascalCompiler::ProcedureCount() { return CompileModel().ProcedureCount(); }
TPSProcedure* TPSPascalCompiler::ProcedureAt(uint32_t index) { return CompileModel().ProcedureAt(index); }
uint32_t TPSPascalCompiler::ConstantCount() { return uint32_t(CompileModel().ConstantList.size()); }
TPSConstant* TPSPascalCompiler::ConstantAt(uint32_t index) { return itemAt(CompileModel().ConstantList, index); }
uint32_t TPSPascalCompiler::RegisteredProcCount() { return uint32_t(CompileModel().RegProcList.size()); }
TPSRegProc* TPSPascalCompiler::RegisteredProcAt(uint32_t index) { return itemAt(CompileModel().RegProcList, index); }

// ---------------------------------------------------------- predicates

bool TPSPascalCompiler::IsBooleanType(const TPSType* type) const {
    if (!type) return false;
    settleIfPending();
    // Boolean is recognised by identity with the model's own type, not by base kind, so another
    // type of the same kind does not pass. LONGBOOL is recognised by its upper-case name, which
    // works without a model too.
    return (Model && type == Model->BooleanType) || type->KeyName == "LONGBOOL";
}

bool TPSPascalCompiler::IsBooleanOrIntegerType(const TPSType* type) const {
    // Null gives false on both sides: IsBooleanType tests for it itself, and the second half tests
    // before reading BaseKind.
    return IsBooleanType(type) || (type && IsIntegerKind(type->BaseKind));
}

// --------------------------------------------------------- uses callback

bool TPSPascalCompiler::RunOnUses(const std::string& unitName) {
    // Another unit's declarations are not the row's: the model is not kept.
    if (++usesCalls_ > 1 && rowModel_) rowModel_->Keep = false;
    // Without a callback any unit name is accepted, but the settling at the end of the uses step
    // still has to run.
    if (!OnUses) {
        settleAtUsesEnd();
        return true;
    }
    bool provided = false;
    try {
        provided = OnUses(*this, unitName);
        // Within the callback as far as errors go: the groups it declared
        // would have raised there.
        if (provided) settleAtUsesEnd();
    } catch (const std::exception& e) {
        // Returning from here skips the test at the end, so a callback that throws gives one
        // message and not a second one about an unknown unit.
        MakeError(ecCustomError, ExceptionText(e));
        return false;
    } catch (...) {
        // Something thrown that is not a std::exception has no text to show, so the message is
        // left empty.
        MakeError(ecCustomError, "");
        return false;
    }
    // Reached only when nothing was thrown; a callback that returns false does not know the unit,
    // and the message names it.
    if (!provided) MakeError(ecUnknownIdentifier, unitName);
    return provided;
}
