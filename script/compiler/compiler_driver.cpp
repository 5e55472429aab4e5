/*
 * Compiles a script in one forward pass over the tokens, with all results kept in the compiler
 * object. CompileSource resets the state, loads the text into the parser and runs a CompileDriver,
 * which sets up the main routine and the standard declarations, lets the host register its own,
 * walks the outline and then does the closing checks and writes the image. The outline loop picks
 * a section parser by the current token, while a state variable decides which headings are still
 * allowed. A step that fails returns false, and this passes straight up, so later steps do not
 * run.
 */
#include "script/compiler/compiler_driver.h"

#include "script/compiler/compiler.h"
#include "script/compiler/standard_declarations.h"

#include <new>
#include <vector>

// A result type that does not resolve gives "0". Every mode other than pmIn gets the " !" mark. A
// parameter without a resolvable type still leaves its mark, so a value parameter of that kind
// followed by a var BYTE reads "0 @ !BYTE" and the number of parameters stays visible.
std::string BuildExportDeclText(const TPSParametersDecl& header) {
    const TPSType* result = ResolveTypeLink(header.ResultType);
    std::string text = result ? result->KeyName : "0";
    for (const auto& param : header.ParamList) {
        text += param->ParamMode == pmIn ? " @" : " !";
        if (const TPSType* type = ResolveTypeLink(param->ParamType)) text += type->KeyName;
    }
    return text;
}

// All four switches are overwritten on each call: a bit missing from options turns its switch off,
// so callers pass the full set and not just the changes.
void TPSPascalCompiler::SetCompilerOptions(TPSCompOptions options) {
    AllowNoBegin = (options & icAllowNoBegin) != 0;
    AllowUnit = (options & icAllowUnit) != 0;
    AllowNoEnd = (options & icAllowNoEnd) != 0;
    BooleanShortCircuit = (options & icBooleanShortCircuit) != 0;
}

namespace {

// One run of the outline; the compiler holds everything it works on.
class CompileDriver {
public:
    explicit CompileDriver(TPSPascalCompiler& compiler) : c_(compiler), parser_(compiler.Parser) {}

    bool Run() {
        c_.CreateDeclarationLists();
        c_.MainBlock = std::make_unique<TPSBlockInfo>(nullptr);
        c_.MainBlock->BlockKind = tMainBegin;
        mainProc_ = c_.NewScriptProcedure(MainProcDisplayName, MainProcKeyName);
        c_.MainBlock->BlockProc = mainProc_;
        // The index is found by key name, so the lookup has to follow NewScriptProcedure.
        c_.MainBlock->BlockProcIndex = uint32_t(c_.FindProc(MainProcKeyName));

        // The standard declarations come before the host's SYSTEM registration, so that the host
        // can build on them.
        c_.DeclareFixed(StandardDeclarations);
        if (!c_.RunOnUses(std::string(SystemUnitName))) return false;
        return outline() && finish();
    }

private:
    // Always returns false, so a caller can report and leave in one statement. The message takes
    // the current token's position, so call it before moving the parser on.
    bool fail(TPSPascalCompilerErrorType kind, std::string_view param = {}) {
        c_.MakeError(kind, param);
        return false;
    }

    // "Name ;" after `program` or `unit`; the name is not used.
    bool heading() {
        // Entered on the keyword itself; on success the parser stands on the token after the
        // semicolon.
        parser_.NextToken();
        if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
        parser_.NextToken();
        if (parser_.TokenId != CSTI_SemiColon) return fail(ecSemicolonExpected);
        parser_.NextToken();
        return true;
    }

    // Each turn starts on the first token of a section. A case either returns or leaves the parser
    // on the token that follows its section, which the next turn then examines.
    bool outline() {
        TCompilerState state = csStart;
        for (;;) {
            bool ok = true;
            switch (parser_.TokenId) {
            case CSTI_EOF:
                // A scan error seen earlier already fails the compile, so no end-of-file error is
                // added to it.
                if (c_.ParserErrorSeen) return false;
                if (c_.AllowNoEnd) return true;
                return fail(ecUnexpectedEndOfFile);
            case CSTII_program:
                if (state != csStart) return fail(ecBeginExpected);
                state = csProgram;
                ok = heading();
                break;
            case CSTII_Unit:
                if (state != csStart || !c_.AllowUnit) return fail(ecBeginExpected);
                state = csUnit;
                c_.IsUnit = true;
                ok = heading();
                break;
            case CSTII_Interface:
                if (state != csUnit) return fail(ecBeginExpected);
                state = csInterface;
                parser_.NextToken();
                break;
            case CSTII_Implementation:
                if (state != csInterface && state != csInterfaceUses) return fail(ecBeginExpected);
                state = csImplementation;
                parser_.NextToken();
                break;
            case CSTII_uses:
                // A second clause is refused because csUses and csInterfaceUses are not accepted
                // here: "uses A; uses B;" stops at the second `uses` with "'BEGIN' expected".
                if (state == csStart || state == csProgram || state == csUnit) state = csUses;
                else if (state == csInterface) state = csInterfaceUses;
                else return fail(ecBeginExpected);
                ok = uses();
                break;
            case CSTII_procedure:
            case CSTII_function:
            case CSTI_OpenBlock:
                // The state is left as it is in the interface part, so further headings and then
                // `implementation` are still accepted.
                if (state == csInterface || state == csInterfaceUses) {
                    ok = c_.ProcessFunction(true, nullptr);
                } else {
                    // From here on `program`, `unit` and `uses` are refused, as none of their
                    // tests accepts csUses.
                    state = csUses;
                    ok = c_.ProcessFunction(false, nullptr);
                }
                break;
            case CSTII_Label:
                state = csUses;
                ok = c_.ProcessLabels(*mainProc_);
                break;
            case CSTII_var:
                state = csUses;
                ok = c_.ProcessVars(nullptr);
                break;
            case CSTII_const:
                state = csUses;
                ok = c_.ProcessConsts();
                break;
            case CSTII_type:
                state = csUses;
                ok = c_.ProcessTypeSection();
                break;
            case CSTII_begin:
                // The position is stored before ProcessBlock moves the parser past `begin`.
                mainProc_->SourcePos = parser_.TokenPosition;
                mainProc_->SourceRow = parser_.CurrentRow;
                mainProc_->SourceCol = parser_.CurrentColumn();
                // The main block ends the outline, so its result is the result of the whole walk.
                return c_.ProcessBlock(*c_.MainBlock);
            case CSTII_end:
                // An `end` in this place has no matching `begin`; the main routine then gets no
                // statements from the outline.
                if (!c_.AllowNoBegin && !c_.IsUnit) return fail(ecBeginExpected);
                parser_.NextToken();
                if (parser_.TokenId != CSTI_Period) return fail(ecPeriodExpected);
                return true;
            default: return fail(ecBeginExpected);
            }
            if (!ok) return false;
        }
    }

    bool uses() {
        parser_.NextToken();  // `uses`
        // SYSTEM has already been run by Run, so it counts as seen and naming it again is a
        // duplicate. With "uses A, B, A;" the third name fails with "Duplicate identifier 'A'",
        // after A and B have been offered to the host.
        std::vector<std::string> seen{std::string(SystemUnitName)};
        for (;;) {
            if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
            const std::string name = parser_.TokenText;
            for (const auto& unit : seen)
                if (unit == name) return fail(ecDuplicateIdentifier, name);
            seen.push_back(name);
            // Any failure message points at the unit's name.
            if (!c_.RunOnUses(name)) return false;
            parser_.NextToken();
            if (parser_.TokenId == CSTI_SemiColon) {
                parser_.NextToken();
                return true;
            }
            if (parser_.TokenId != CSTI_Comma) return fail(ecSemicolonExpected);
            parser_.NextToken();
        }
    }

    bool finish() {
        TPSCompileModel& model = *c_.Model;
        // Labels of the main routine are settled first, since the whole text has been read by now
        // and no further label can appear.
        if (!c_.FixupLabels(*mainProc_)) return false;
        for (const auto& proc : model.ProcList) {
            // The cast gives null for procedures that are not script routines; these have no
            // forward state and are passed over.
            auto* internal = dynamic_cast<TPSInternalProcedure*>(proc.get());
            if (internal && internal->IsForward) {
                // The parser is now at the end of the script, so the message is moved back to the
                // place of the declaration. Only the first open forward is reported.
                c_.MakeError(ecUnsatisfiedForward, internal->KeyName)
                    .SetSourcePosition(internal->SourcePos, internal->SourceRow, internal->SourceCol);
                return false;
            }
        }
        if (!checkExports()) return false;
        // Hints do not affect the result; they are given only once the checks above have passed,
        // and each points at its variable's declaration.
        for (const auto& var : model.VarList)
            if (!var->IsUsed)
                c_.MakeHint(ehVariableNotUsed, var->KeyName).SetSourcePosition(var->SourcePos, var->SourceRow,
                                                                               var->SourceCol);
        return c_.WriteByteCodeImage();
    }

    bool checkExports() {
        // Without a host check every routine is accepted; with one, the first refusal ends the
        // compile.
        if (!c_.OnExportCheck) return true;
        for (const auto& proc : c_.Model->ProcList) {
            auto* internal = dynamic_cast<TPSInternalProcedure*>(proc.get());
            if (internal && !c_.OnExportCheck(c_, *internal, BuildExportDeclText(*internal->ParamHeader)))
                return false;
        }
        return true;
    }

    TPSPascalCompiler& c_;
    TPSPascalParser& parser_;
    TPSInternalProcedure* mainProc_ = nullptr;
};

}  // namespace

bool TPSPascalCompiler::CompileSource(std::string_view text) {
    IsUnit = false;
    ClearCompilerOutput();
    ParserErrorSeen = false;
    Parser.SetSourceText(std::string(text));
    // The declarations of the compile go in every case, also when an
    // exception passes out; the outputs and messages stay for the host.
    struct FinishCompile {
        // Being a local object, it frees the declarations after the OnBeforeCleanup calls below,
        // and also when that handler itself throws.
        TPSPascalCompiler& c;
        ~FinishCompile() { c.FreeDeclarationLists(); }
    } cleanup{*this};
    bool result = false;
    try {
        result = CompileDriver(*this).Run();
    } catch (const std::bad_alloc&) {
        // The script gets a compile error where the compile stopped. The
        // declarations go first, so that the message finds room.
        FreeDeclarationLists();
        // Partly written output is dropped too, and result is still false. The guard calls
        // FreeDeclarationLists a second time on this path, so that method must accept lists that
        // are already freed.
        Output.clear();
        DebugOutput.clear();
        MakeError(ecCustomError, OutOfMemoryMessage);
    } catch (...) {
        // Other exceptions go on to the caller, but the host gets its call first, while the
        // declarations still exist.
        if (OnBeforeCleanup) OnBeforeCleanup(*this);
        throw;
    }
    // Reached after success, after a script error and after running out of memory; in the last
    // case the declarations are already gone.
    if (OnBeforeCleanup) OnBeforeCleanup(*this);
    return result;
}
