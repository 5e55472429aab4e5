/*
 * Manages the lifetime of one compile's declarations and gives access to its messages and results.
 * CreateDeclarationLists opens the window in which registration and lookups work, and
 * FreeDeclarationLists closes it. Output, debug text and messages live outside the model, so they
 * stay readable until ClearCompilerOutput. Access to the model first settles any fixed declaration
 * groups that were put off.
 */
#include "script/compiler/compiler.h"

#include "script/compiler/registered_headings.h"

TPSPascalCompiler::TPSPascalCompiler() {
    Parser.OnParserError = [this](TPSPascalParser&, TPSParserErrorKind kind) {
        ParserErrorSeen = true;
        MakeError(CompilerErrorForParserError(kind));
    };
}

TPSPascalCompiler::~TPSPascalCompiler() {
    FreeDeclarationLists();
    ClearCompilerOutput();
}

TPSCompileModel& TPSPascalCompiler::CreateDeclarationLists() {
    FreeDeclarationLists();
    // The model keeps pointers to this object's message list and tokenizer, so it must not outlive
    // either.
    Model = std::make_unique<TPSCompileModel>(&MessageList, &Parser);
    fixedRowOpen_ = ReuseFixedDeclarations;
    usesCalls_ = 0;
    // Registration: class and interface method headings.
    Model->HeadingParser = [this](TPSCompileModel& model, std::string_view heading, TPSParsedHeading& out) {
        return ParseRegisteredHeading(model, *RegisteredTexts.Scanned(heading), out);
    };
    return *Model;
}

void TPSPascalCompiler::FreeDeclarationLists() {
    // The main block refers to the main procedure, so it goes first.
    MainBlock.reset();
    // Must run while Model still exists, because it may keep the rolled-back model for a later
    // compile of the same row.
    keepRowModel();
    Model.reset();
    // Groups still pending here are dropped without ever being declared.
    fixedPending_.clear();
    fixedRowKey_.clear();
    fixedRowOpen_ = false;
}

void TPSPascalCompiler::CheckCompiling() const {
    if (!Model) throw EPSCompilerException(TPSCompilerText::rps_onuseeventonly);
    // Declares the postponed groups now, so a caller never sees a model that lacks them.
    settleIfPending();
}

TPSCompileModel& TPSPascalCompiler::CompileModel() {
    CheckCompiling();
    return *Model;
}

void TPSPascalCompiler::ClearCompilerOutput() {
    Output.clear();
    DebugOutput.clear();
    MessageList.Clear();
}

TPSPascalCompilerError& TPSPascalCompiler::MakeError(TPSPascalCompilerErrorType kind, std::string_view param) {
    return MessageList.AddErrorMessage(&Parser, "", kind, param);
}

TPSPascalCompilerHint& TPSPascalCompiler::MakeHint(TPSPascalCompilerHintType kind, std::string_view param) {
    return MessageList.AddHintMessage(&Parser, "", kind, param);
}

TPSPascalCompilerWarning& TPSPascalCompiler::MakeWarning(TPSPascalCompilerWarningType kind, std::string_view param) {
    return MessageList.AddWarningMessage(&Parser, "", kind, param);
}

TPSType* TPSPascalCompiler::LookupType(std::string_view name) const {
    // Unlike CheckCompiling, a lookup outside a compile answers nil instead of raising.
    if (!Model) return nullptr;
    settleIfPending();
    return Model->LookupType(name);
}

TPSConstant* TPSPascalCompiler::LookupConstant(std::string_view name) const {
    if (!Model) return nullptr;
    settleIfPending();
    return Model->LookupConstant(name);
}

bool TPSPascalCompiler::GetByteCode(std::string& out) const {
    if (Output.empty()) return false;
    out = Output;
    return true;
}

bool TPSPascalCompiler::GetDebugInfo(std::string& out) const {
    if (DebugOutput.empty()) return false;
    out = DebugOutput;
    return true;
}
