// The script compiler object. One TPSPascalCompiler compiles any number of
// scripts, one at a time: it keeps its main tokenizer, the messages and the
// outputs of the last compile and its settings between compiles, while
// every declaration of a compile lives in one TPSCompileModel that exists
// only from the start of that compile to its end. The host's registration
// calls and the lookups work only while that model exists.
//
// The declaration parsers (types, constants, attributes, procedures,
// variables) are methods of this class; each reads from the main tokenizer
// (or from a private tokenizer the caller passes, for declaration texts the
// host registers) and reports script errors as messages at the main
// tokenizer's current token.
#pragma once

#include "script/compiler/compile_model.h"
#include "script/compiler/compile_procs.h"
#include "script/compiler/compiler_messages.h"
#include "script/compiler/const_values.h"
#include "script/compiler/fixed_declarations.h"
#include "script/compiler/registered_texts.h"
#include "script/compiler/tokenizer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TPSPascalCompiler;
class TPSParameters;
class TPSSubItem;
class TPSValue;
class TPSValueVar;
class TPSValueProc;
class TPSUnValueOp;
class TPSBinValueOp;

// The host's callbacks. Each is optional; the host finds itself again
// through HostRef or its own capture.
//
// OnUses: called with "SYSTEM" at the start of every compile and with each
// unit a uses clause names (upper case); this is the registration window.
// False fails the compile without a message.
using TPSOnUses = std::function<bool(TPSPascalCompiler& sender, const std::string& name)>;
// OnExportCheck: shown every script procedure with its declaration text;
// false fails the compile without a message.
using TPSOnExportCheck =
    std::function<bool(TPSPascalCompiler& sender, TPSInternalProcedure& proc, const std::string& procDecl)>;
// OnExternalProc: supplies the native routine of an `external` declaration.
using TPSOnExternalProc = std::function<TPSRegProc*(TPSPascalCompiler& sender, TPSParametersDecl& header,
                                                    const std::string& upperName, const std::string& externalText)>;
// OnUseVariable: told of every parameter and variable when it is declared.
using TPSOnUseVariable = std::function<void(TPSPascalCompiler& sender, TPSVariableType varType, int32_t varNo,
                                            int32_t procNo, uint32_t position, const std::string& param)>;
// OnBeforeOutput (false stops the image output) and OnBeforeCleanup (the
// result is ignored).
using TPSOnNotify = std::function<bool(TPSPascalCompiler& sender)>;
// OnWriteLine: whether a line record is written for the statement there.
using TPSOnWriteLineEvent = std::function<bool(TPSPascalCompiler& sender, uint32_t position)>;
// OnTranslateLineInfo: maps a position of the compiled text to its file.
using TPSOnTranslateLineInfoProc = std::function<void(TPSPascalCompiler& sender, uint32_t& position, uint32_t& row,
                                                      uint32_t& column, std::string& fileName)>;

// The compile options a host copies into the compiler's switches before
// every compile.
enum TPSCompOption : uint8_t {
    icAllowNoBegin = 1 << 0,
    icAllowUnit = 1 << 1,
    icAllowNoEnd = 1 << 2,
    icBooleanShortCircuit = 1 << 3,
};
using TPSCompOptions = uint8_t;  // a set of TPSCompOption bits

// Which declaration lists IsDuplicate searches.
enum TPSDuplicCheckItem : uint8_t { dcTypes = 1 << 0, dcProcs = 1 << 1, dcVars = 1 << 2, dcConsts = 1 << 3 };
using TPSDuplicCheck = uint8_t;  // a set of TPSDuplicCheckItem bits

class TPSPascalCompiler {
public:
    TPSPascalCompiler();
    ~TPSPascalCompiler();
    TPSPascalCompiler(const TPSPascalCompiler&) = delete;  // the model points at Parser and MessageList
    TPSPascalCompiler& operator=(const TPSPascalCompiler&) = delete;

    // ------------------------------------------------------ compile window
    // Creates the declarations of one compile (an empty model bound to the
    // main tokenizer and the message list), dropping any earlier ones. The
    // compile driver calls it at the start of a compile; tests call it to
    // work on declarations without a whole compile.
    TPSCompileModel& CreateDeclarationLists();
    // Frees every declaration of the compile; outputs and messages stay.
    void FreeDeclarationLists();
    bool IsCompiling() const { return Model != nullptr; }
    // Raises EPSCompilerException "This function can only be called from
    // within the OnUses event" when no compile is in progress.
    void CheckCompiling() const;
    // The model of the compile in progress; CheckCompiling first.
    TPSCompileModel& CompileModel();

    // Output, debug information and messages of the last compile are
    // dropped; called at the start of every compile and by the destructor.
    void ClearCompilerOutput();

    // ------------------------------------------------------------ messages
    // Each placed at the main tokenizer's current token.
    TPSPascalCompilerError& MakeError(TPSPascalCompilerErrorType kind, std::string_view param = {});
    TPSPascalCompilerHint& MakeHint(TPSPascalCompilerHintType kind, std::string_view param = {});
    TPSPascalCompilerWarning& MakeWarning(TPSPascalCompilerWarningType kind, std::string_view param = {});

    // ------------------------------------------------------------- lookups
    // Both answer nil outside a compile. LookupType searches from the
    // newest type (a later declaration wins) and resolves links;
    // LookupConstant searches from the first constant.
    TPSType* LookupType(std::string_view name) const;
    TPSConstant* LookupConstant(std::string_view name) const;

    // ------------------------------------------------ outputs, for the host
    // False (argument unchanged) when the last compile produced nothing.
    bool GetByteCode(std::string& out) const;
    bool GetDebugInfo(std::string& out) const;
    void AppendDebugInfo(std::string_view text) { DebugOutput.append(text); }
    uint32_t GetMessageCount() const { return MessageList.GetMessageCount(); }
    TPSPascalCompilerMessage* GetMessageItem(uint32_t index) const { return MessageList.GetMessageItem(index); }

    // -------------------------------------------------- support routines
    // (compiler_support.cpp)
    // The number of the procedure with that upper-case name; a registered
    // routine found becomes a procedure of the image now. -1 when none.
    int32_t FindProc(std::string_view upperName);
    // The type of a value tree in the routine that block compiles; nil for
    // nil, a procedure call and values without a type.
    TPSType* GetValueType(TPSBlockInfo* block, const TPSValue* value);
    // The type of parameter index of the block's routine: with a result,
    // 0 is the result type and the parameters follow from 1.
    TPSType* ParamTypeOf(TPSBlockInfo* block, uint32_t index);
    // Checks the arguments of a call against the declaration and records
    // each argument's expected type and mode; false after an error message.
    // valuesByReference: a var parameter may be given a value that is not
    // a variable (the call is then given a copy of it).
    bool ValidateCallArguments(TPSBlockInfo* block, TPSParameters& arguments, TPSParametersDecl& decl,
                               bool valuesByReference = false);
    // Marks the declaration's result and parameter types used, replacing
    // each by its resolved form.
    void MarkDeclarationTypesUsed(TPSParametersDecl& decl);
    // A run of string and character literal tokens as one constant (Char,
    // string, WideChar or WideString), read from the main tokenizer or
    // from the private tokenizer of a registered declaration text; the
    // tokens are consumed. Nil after an error message.
    TIfRVariantPtr ReadStringLiteral() { return ReadStringLiteral(Parser); }
    TIfRVariantPtr ReadStringLiteral(TPSPascalParser& parser);
    // Literal values of an integer or real token's text; nil after an
    // error message.
    TIfRVariantPtr ReadIntegerLiteral(std::string_view text);
    TIfRVariantPtr ReadRealLiteral(std::string_view text);
    // True when the routine has exactly the result kind baseKinds[0] (0
    // for none) and one parameter per mode, of the kinds that follow.
    bool CheckProcSignature(const TPSInternalProcedure& proc, std::span<const uint8_t> baseKinds,
                            std::span<const uint8_t> modes) const;
    // The declaration of the registered routine of that name; nil when the
    // name is no registered routine.
    TPSParametersDecl* GetNativeProcHeader(std::string_view name);
    static void SetVarExportedName(TPSVar* var, std::string_view name);

    // --------------------------------------------- constant expressions
    // (const_expressions.cpp)
    // Reads a constant expression from parser, which stands on its first
    // token, and stops before the first token that cannot continue it.
    // stopToken names the token the caller expects next; the reader does
    // not need it. Nil after an error message.
    TIfRVariantPtr ReadConstExpression(TPSPascalParser& parser, TPSPasToken stopToken);
    // Reads one bracketed attribute "[Name(values)]" from the main
    // tokenizer into attributes; true also when there is none.
    bool ReadAttributeList(TPSAttributes& attributes);

    // ------------------------------------------------- type declarations
    // (type_declarations.cpp)
    // Reads a type from parser, which stands on its first token; an empty
    // name reads an anonymous type. Nil after an error (with parser not
    // the main tokenizer, most errors add no message and the caller
    // reports).
    TPSType* ReadType(std::string_view name, TPSPascalParser& parser);
    TPSProceduralType* ReadProceduralType(std::string_view name, TPSPascalParser& parser);
    // A `type` section of the main tokenizer, which stands on `type`.
    bool ProcessTypeSection();
    // Whether the upper-case name is taken in the lists check names.
    bool IsDuplicate(std::string_view upperName, TPSDuplicCheck check) const;

    // ===== compile driver, declarations and image writer
    // (compiler_driver.cpp, procedure_declarations.cpp, image_writer.cpp) =====

    // Compiles one script text. True when an image was produced: then
    // Output holds the byte-code image and DebugOutput its debug
    // information (GetByteCode, GetDebugInfo). Either way MessageList holds
    // the errors, hints and warnings of this compile, each with row, column
    // and position in text. The first error ends the compile; so does
    // memory running out, as the error "Out of memory". Other exceptions
    // than those of OnUses (which become messages) pass out, after the
    // declarations of the compile have been freed.
    bool CompileSource(std::string_view text);
    // Copies each option into its switch (AllowNoBegin, AllowUnit,
    // AllowNoEnd, BooleanShortCircuit), as a host does before a compile.
    void SetCompilerOptions(TPSCompOptions options);

    // Declaration sections of the main tokenizer. Each stands on its
    // keyword (ProcessFunction: on `procedure`, `function` or the "[" of
    // an attribute, unless attributes were read already) and returns true
    // on the first token after the declaration, or false after an error
    // message. alwaysForward declares a heading without a body (the
    // interface part of a unit). ProcessVars declares globals for nil and
    // locals of proc otherwise; ProcessLabels declares labels of proc (the
    // main procedure for the main program).
    bool ProcessFunction(bool alwaysForward, std::unique_ptr<TPSAttributes> attributes);
    bool ProcessVars(TPSInternalProcedure* proc);
    bool ProcessConsts();
    bool ProcessLabels(TPSInternalProcedure& proc);
    // A script procedure placed at the main tokenizer's current token,
    // appended to the procedure list.
    TPSInternalProcedure* NewScriptProcedure(std::string_view displayName, std::string_view upperName);
    // Runs the procedure callback of each attribute's type; false at the
    // first refusal.
    bool ApplyProcAttributes(TPSProcedure& proc);

    // Debug information. WriteProcRecord names the result, parameters and
    // locals of a routine whose body begins (WriteLineInfo, declared with the
    // statements, records a statement's position).
    void WriteProcRecord(uint32_t procNo, const TPSInternalProcedure& proc);
    // Reserves the stack slots of the routine's locals (one OpPushType each).
    void EmitLocalSlots(TPSInternalProcedure& proc);
    // "Variable '%s' never used" for each unused local, and for Result of a
    // function whose body never touched it.
    void HintUnusedLocals(const TPSInternalProcedure& proc);
    // The image of the compile, appended to Output; false when OnBeforeOutput
    // refused it (no message) or an entry cannot be encoded (an error).
    bool WriteByteCodeImage();
    // ===== end of compile driver, declarations and image writer =====

    // ===== expressions, code emission and statements (expressions.cpp,
    // code_emission.cpp, statements.cpp) =====
    // Every operation works on the routine that block compiles (its Code
    // and its LocalVars, where temporaries come and go) and reports script
    // errors as one message and a false (or nil) result.

    // Expressions. ReadExpression parses one expression at the current
    // token and folds its constant parts; ReadAccessPath parses an
    // identifier with all its postfixes (field, element, member, call).
    enum TPSAccessPathMode : uint8_t {
        apExpression = 0,  // every kind of identifier
        apVariable = 1,    // variables, parameters and RESULT only (the for statement)
        apStatement = 2,   // everything but constants
    };
    std::unique_ptr<TPSValue> ReadExpression(TPSBlockInfo& block);
    std::unique_ptr<TPSValue> ReadAccessPath(TPSBlockInfo& block, TPSAccessPathMode mode);
    // The type of left (op) right; nil when the operator does not apply.
    // Issues the warnings about constant operands of and / or.
    TPSType* ResultTypeOfBinaryOp(TPSBlockInfo& block, const TPSValue* left, const TPSValue* right,
                                  TPSBinOperatorType op);
    // Replaces operations on constants by their result; false after an
    // error message (the tree is left to the caller).
    bool FoldConstants(TPSBlockInfo& block, std::unique_ptr<TPSValue>& value);

    // Code emission.
    // A temporary of the type (OpPushType now, OpPop when it is freed).
    std::unique_ptr<TPSValue> NewTemporary(TPSBlockInfo& block, TPSType* type);
    // A pointer item on the run stack that has the target type at compile time.
    std::unique_ptr<TPSValue> NewPointerTemporary(TPSBlockInfo& block, TPSType* targetType);
    // A pointer temporary set to the variable's storage (its indexes read now).
    std::unique_ptr<TPSValue> NewPointerTo(TPSBlockInfo& block, TPSValueVar& var);
    // Reduces the value in slot to something one operand can name; may emit
    // code and put a replacement holding a temporary into the slot, which
    // FinishOperand undoes.
    bool PrepareOperand(TPSBlockInfo& block, std::unique_ptr<TPSValue>& slot, TPSType* expectedType);
    void FinishOperand(std::unique_ptr<TPSValue>& slot);
    // Appends one operand to the routine's code.
    bool WriteOperand(TPSBlockInfo& block, const TPSValue* value, bool constantsAllowed);
    bool WriteAssignment(TPSBlockInfo& block, std::unique_ptr<TPSValue>& source, std::unique_ptr<TPSValue>& dest);
    // dest may be nil: the result (if any) is discarded.
    bool WriteCall(TPSBlockInfo& block, TPSValueProc& call, std::unique_ptr<TPSValue>* dest);
    bool WriteUnaryOp(TPSBlockInfo& block, TPSUnValueOp& operation, std::unique_ptr<TPSValue>& dest);
    bool WriteBinaryOp(TPSBlockInfo& block, TPSBinValueOp& operation, std::unique_ptr<TPSValue>& dest);
    // Puts nil or an empty value into the fresh temporary dest.
    bool WriteNil(TPSBlockInfo& block, const TPSValue& at, TPSValue& dest);
    // A call of the routine with arguments the caller keeps.
    bool CallByNumber(TPSBlockInfo& block, uint32_t procNo, TPSParameters& arguments, std::unique_ptr<TPSValue>* dest);
    bool IsAssignable(TPSBlockInfo& block, const TPSValue* dest, const TPSValue* source);
    // True when computing the expression could read what writing dest
    // first would change: a variable whose storage may overlap dest's, an
    // index of one, or a call of a routine that can see dest (any call,
    // unless dest lies in the routine's own frame, and then one that is
    // given dest).
    bool MentionsDestination(TPSBlockInfo& block, const TPSValue* dest, const TPSValue* expression);
    // The image text of a script routine's declaration: the result type's
    // number or -1, then " @" (by value) or " !" (by reference) and the type
    // number of each parameter.
    std::string ProcDeclarationText(const TPSParametersDecl& header);

    // Statements. ProcessBlock compiles statements until the block's end
    // token; FixupLabels places every goto offset of a finished routine.
    bool ProcessBlock(TPSBlockInfo& block);
    bool FixupLabels(TPSInternalProcedure& proc);
    // Records the statement position at the current token for the debug
    // information; defined by the declaration parser
    // (procedure_declarations.cpp).
    void WriteLineInfo(TPSBlockInfo& block);

    // Code positions of the open OpGoto jumps of the innermost loop's break
    // and continue statements (each entry: the position after the offset);
    // nil outside every loop.
    std::vector<uint32_t>* BreakList = nullptr;
    std::vector<uint32_t>* ContinueList = nullptr;
    // Nesting of expressions and statements being read, and the value
    // nodes of the expression being read: bounded so that no script can
    // drive the recursive parser into a stack overflow.
    uint32_t ExpressionNesting = 0;
    uint32_t StatementNesting = 0;
    uint32_t ExpressionNodes = 0;
    // What lies between the innermost loop and the statement being compiled:
    // the number of stack slots the loop's jump targets expect, and the case
    // and try statements opened since (a break or continue drops the
    // temporaries of the first and may not leave the second).
    uint32_t LoopBaseLocals = 0;
    uint32_t CasesInLoop = 0;
    uint32_t TriesInLoop = 0;
    // Code ranges [first, last) of the loop, case, with and try bodies of the
    // routine being compiled, which no goto may enter or leave.
    std::vector<std::pair<uint32_t, uint32_t>> ClosedJumpRanges;
    // ===== end of expressions, code emission and statements =====

    // ===== registration interface (registration.cpp, registered_headings.cpp,
    // standard_declarations.cpp) =====
    // Every call here but the lookups raises EPSCompilerException "This
    // function can only be called from within the OnUses event" when no
    // compile is in progress, and reports bad input by raising
    // EPSCompilerException; none adds a compiler message.

    // Registered headings. ParseMethodHeader never raises for a bad heading:
    // false, and the caller discards what was read. className (upper case)
    // allows a constructor heading, whose result is that class.
    bool ParseMethodHeader(std::string_view className, std::string_view headerText, TPSParsedHeading& heading);
    // A standard routine from a plain heading ("Unable to register function
    // %s" with the routine's name, empty when it was not read).
    TPSRegProc* DeclareFunctionFromHeader(std::string_view headerText);
    // A new type of the base code's class; no duplicate check.
    TPSType* DeclareBaseType(std::string_view name, BaseTypeCode code);
    // The type of that name, or a new exported one declared from the text.
    TPSType* LookupOrDeclareType(std::string_view name, std::string_view declarationText);

    // Routines, types, constants and variables of the host.
    TPSRegProc* DeclareFunction(std::string_view heading);
    TPSType* DeclareType(std::string_view name, std::string_view declarationText);
    TPSType* DeclareTypeAlias(std::string_view name, TPSType* type);
    TPSType* DeclareTypeAliasByName(std::string_view name, std::string_view typeName);
    TPSConstant* DeclareConstant(std::string_view name, std::string_view typeName);
    TPSConstant* DeclareConstantOfType(std::string_view name, TPSType* type);
    TPSVar* DeclareVariable(std::string_view name, TPSType* type);
    TPSVar* DeclareVariableByTypeName(std::string_view name, std::string_view typeName);
    TPSVar* DeclareUsedVariableOfType(std::string_view name, TPSType* type);
    TPSVar* DeclareUsedVariable(std::string_view name, std::string_view typeName);
    // A used global of the named type that the image exports under its
    // upper-case name; false (nothing declared) for a type name that names
    // no type.
    bool DeclareExportedUsedVariable(std::string_view name, std::string_view typeName);
    // Bound by the host to memory of its own: stored with the pointer type.
    TPSVar* DeclarePointerVariableOfType(std::string_view name, TPSType* type);
    TPSVar* DeclarePointerVariableByTypeName(std::string_view name, std::string_view typeName);

    // Classes and interfaces. A class or interface declared again is the
    // same object (see the model's DeclareClass and DeclareInterface).
    TPSCompileTimeClass* DeclareClass(TPSCompileTimeClass* parent, std::string_view name);
    TPSCompileTimeClass* DeclareNativeClass(TPSCompileTimeClass* parent, const TPSNativeClassInfo* nativeClass);
    TPSCompileTimeClass* LookupClass(std::string_view name) const;  // nil outside a compile
    TPSInterface* DeclareInterface(TPSInterface* parent, const TPSGuid& guid, std::string_view name);
    // Raises "Unknown interface: %s" when there is none of that name.
    TPSInterface* LookupInterface(std::string_view name);

    int32_t AddExternalProcedure(TPSExternalProcedure*& proc);
    int32_t AddInternalProcedure(TPSInternalProcedure*& proc);
    TPSAttributeType* AddAttributeType();
    TPSAttributeType* LookupAttributeType(std::string_view name);

    // Indexed access to the declarations of the compile; nil out of range.
    uint32_t RegisteredTypeCount();
    TPSType* RegisteredTypeAt(uint32_t index);
    uint32_t VariableCount();
    TPSVar* VariableAt(uint32_t index);
    uint32_t ProcedureCount();
    TPSProcedure* ProcedureAt(uint32_t index);
    uint32_t ConstantCount();
    TPSConstant* ConstantAt(uint32_t index);
    uint32_t RegisteredProcCount();
    TPSRegProc* RegisteredProcAt(uint32_t index);

    // The standard Boolean type, or any type named LONGBOOL.
    bool IsBooleanType(const TPSType* type) const;
    bool IsBooleanOrIntegerType(const TPSType* type) const;

    // Runs OnUses for a unit (the registration window). True without
    // OnUses. A unit the host does not provide (false) gives "Unknown
    // identifier" with the name; an exception of any kind raised inside the
    // callback becomes an ecCustomError message with its text (empty for an
    // exception that is no std::exception). False after either message.
    bool RunOnUses(const std::string& unitName);

    // The language's own library, declared at the start of every compile
    // before the host's OnUses: the standard types (numbered 0 to 20) and
    // the internal routines, then the standard routines with the variant
    // constants, the exception kinds and the root interfaces. The compile
    // declares both as the fixed group StandardDeclarations
    // (standard_declarations.h).
    void DeclareStandardTypes();
    void DeclareStandardRoutines();

    // Fixed declarations (fixed_declarations.h, fixed_declarations.cpp).
    // Declares a group with its values (one for each slot its
    // DeclareValueConstant calls name): read from a snapshot where one
    // fits, else made by running its Declare. A group that may come from a
    // snapshot is put off until the model is next needed (a lookup, a
    // registration call, the end of the uses callback): an exception its
    // declarations raise comes from there.
    void DeclareFixed(const TPSFixedDeclarations& group, std::vector<TPSFixedValue> values = {});
    // Within a group's Declare only: a constant (DeclareConstant) whose
    // value is the group's value of that slot, given with SetIntegerValue
    // or SetStringValue as the value's kind says. A snapshot keeps where
    // the value goes, not the value.
    TPSConstant* DeclareValueConstant(std::string_view name, std::string_view typeName, uint32_t slot);
    // Declares the groups that were put off. The compile does it after the
    // uses callback; the other calls of this interface do it for themselves.
    void SettleDeclarations();
    // False: every group is declared from its texts, at once, and no
    // snapshot is made or read.
    bool ReuseFixedDeclarations = true;
    // How many groups this compiler has declared from their texts.
    uint32_t FixedGroupsDeclaredFromTexts() const { return fixedFromTexts_; }
    // ===== end of registration interface =====

    // ---------------------------------------------------------------- state
    void* HostRef = nullptr;  // the host's own; never used by the compiler
    TPSOnExportCheck OnExportCheck;
    TPSOnUses OnUses;
    TPSOnExternalProc OnExternalProc;
    TPSOnUseVariable OnUseVariable;
    TPSOnNotify OnBeforeOutput;
    TPSOnNotify OnBeforeCleanup;
    TPSOnWriteLineEvent OnWriteLine;
    TPSOnTranslateLineInfoProc OnTranslateLineInfo;

    std::string Output;       // the byte-code image of the last successful compile
    std::string DebugOutput;  // its debug-information text
    // The main tokenizer. Its error event is the compiler's: it sets
    // ParserErrorSeen and adds the matching error message.
    TPSPascalParser Parser;
    bool ParserErrorSeen = false;
    TPSCompilerMessageList MessageList;

    bool Utf8Literals = false;  // string literals are UTF-8 and become wide strings
    bool IsUnit = false;
    bool AllowNoBegin = false;
    bool AllowNoEnd = false;
    bool AllowUnit = false;
    bool BooleanShortCircuit = false;

    // The texts of registered headings and type declarations, scanned once
    // and read again by every later compile.
    TPSRegisteredTextCache RegisteredTexts;

    // Every declaration of the compile in progress; nil between compiles.
    std::unique_ptr<TPSCompileModel> Model;
    // The block of the main program while a compile runs.
    std::unique_ptr<TPSBlockInfo> MainBlock;

    // The declaration parsers report most errors only on the main
    // tokenizer; on a private one the caller reports.
    bool IsMainParser(const TPSPascalParser& parser) const { return &parser == &Parser; }

private:
    uint32_t typeNesting_ = 0;  // of the type expression ReadType is reading

    // Fixed groups. A row is open while the model holds nothing but the
    // groups declared since the compile began (the procedure list aside);
    // fixedPending_ are the ones of them not in the model yet, and
    // fixedRowKey_ names them all, each name followed by a line end.
    struct FixedGroupCall {
        const TPSFixedDeclarations* Group;
        std::vector<TPSFixedValue> Values;
    };
    // A constant of a value, as a snapshot keeps it.
    struct ValueConstantPlace {
        uint32_t ConstantIndex, GroupIndex, Slot;
    };
    void settleIfPending() const {
        // A lookup of a const compiler still sees every declaration; what
        // it puts in the model is what was declared already.
        if (!fixedPending_.empty()) const_cast<TPSPascalCompiler*>(this)->SettleDeclarations();
    }
    void declareFromTexts(const FixedGroupCall& call, uint32_t groupIndex);
    bool readFixedRow(std::string_view bytes, std::vector<ValueConstantPlace>& places);
    void setRowValues(const std::vector<ValueConstantPlace>& places, const std::vector<FixedGroupCall>& row);
    void takeRowCheckpoint(std::string key, std::vector<ValueConstantPlace> places);
    // At the end of a compile: the model rolled back to its row and kept,
    // when the compile's declarations came from a row alone.
    void keepRowModel() noexcept;
    // The end of a uses callback, which settles what it declared.
    void settleAtUsesEnd();
    bool fixedRowOpen_ = false;
    std::string fixedRowKey_;
    std::vector<FixedGroupCall> fixedPending_;
    uint32_t usesCalls_ = 0;  // of this compile
    // A model whose declarations are a row's and nothing else's: the row
    // that made the compile's model (Keep: the uses callback did nothing
    // but declare it, so the model may be rolled back to the row when the
    // compile ends), or the model of an earlier compile rolled back, which
    // the next compile of the same row takes over.
    struct RowModel {
        std::string Key;
        std::vector<ValueConstantPlace> Places;
        TPSModelCheckpoint Checkpoint;
        bool Keep = false;
        std::unique_ptr<TPSCompileModel> Model;  // the kept model only
        std::string Snapshot;  // checked builds: what a rollback must give again
    };
    std::unique_ptr<RowModel> rowModel_;
    // The process's kept models, one for each row, lent to one compile at
    // a time (any compiler's).
    struct KeptModels;
    static KeptModels& keptModels();
    static std::unique_ptr<RowModel> borrowKeptModel(std::string_view key);
    static void returnKeptModel(std::unique_ptr<RowModel> kept) noexcept;
    // While a group's Declare runs: the call and its place in its row, and
    // where the constants of values go when the row is being recorded.
    const FixedGroupCall* fixedDeclaring_ = nullptr;
    uint32_t fixedDeclaringIndex_ = 0;
    std::vector<ValueConstantPlace>* fixedRecording_ = nullptr;
    uint32_t fixedFromTexts_ = 0;
};
