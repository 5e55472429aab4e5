/*
 * Compiles routines and the var, const and label sections, reading tokens from the shared Parser
 * and storing the results in the compile model. ProcessFunction reads a heading into a temporary
 * header and then takes one of three ways: external routine, forward declaration or body. For a
 * body it reads the local declarations first, then writes the debug record and the local slots,
 * compiles the block, and last gives hints and settles labels. Each parsing method expects the
 * parser on its own keyword and leaves it after the closing semicolon when it succeeds; false
 * stops the compilation step.
 */
#include "script/compiler/procedure_declarations.h"

#include "core/ps_utils.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"
#include "script/vm/byte_cursor.h"
#include "script/vm/debug_info.h"
#include "script/vm/instruction_set.h"

#include <vector>

// ---------------------------------------------------------------- labels

std::string MakeLabelEntry(std::string_view upperName) {
    // An entry is the position in the first four bytes, the name's hash in the next four, then the
    // name itself. The position starts as UnplacedLabelPosition, the mark of a label that is
    // declared but has no place in the code yet.
    std::string entry = Int32Bytes(UnplacedLabelPosition) + Int32Bytes(ComputeNameHash(upperName));
    entry.append(upperName);
    return entry;
}

uint32_t LabelEntryPosition(std::string_view entry) {
    // An entry too short to hold a position reads as unplaced, so no bytes past its end are
    // touched.
    return entry.size() >= 4 ? GetUInt32LE(entry.data()) : UnplacedLabelPosition;
}

uint32_t LabelEntryHash(std::string_view entry) {
    return entry.size() >= LabelEntryNameOffset ? GetUInt32LE(entry.data() + 4) : 0;
}

// The result is a view into the entry, so the entry's text must outlive it.
std::string_view LabelEntryName(std::string_view entry) {
    return entry.size() >= LabelEntryNameOffset ? entry.substr(LabelEntryNameOffset) : std::string_view{};
}

namespace {

// Where a name was written, for everything declared from it.
struct NamePlace {
    uint32_t Pos = 0;
    uint32_t Row = 0;
    uint32_t Col = 0;
};

// Call this while the parser is still on the name; after NextToken it would give the place of the
// following token.
NamePlace placeOf(const TPSPascalParser& parser) {
    return {parser.TokenPosition, parser.CurrentRow, parser.CurrentColumn()};
}

template <class T>
void placeAt(T& item, const NamePlace& place) {
    item.SourcePos = place.Pos;
    item.SourceRow = place.Row;
    item.SourceCol = place.Col;
}

// Looks through the names of the group being read, which are in no list yet because their type has
// not been seen. They are kept as written for display, so each is put in upper case for the
// comparison; without this check "a, A" would pass as two names.
bool pendingHas(const std::vector<std::string>& pending, std::string_view upperName) {
    for (const auto& name : pending)
        if (AsciiUpperCase(name) == upperName) return true;
    return false;
}

// Works for any list of pointers to items with KeyHash and KeyName. The hash is compared first to
// avoid most string comparisons, but the name decides, because different names can share a hash.
template <class List>
bool keyedListHas(const List& list, uint32_t hash, std::string_view upperName) {
    for (const auto& item : list)
        if (item->KeyHash == hash && item->KeyName == upperName) return true;
    return false;
}

bool headerHasParam(const TPSParametersDecl& header, std::string_view upperName) {
    for (const auto& param : header.ParamList)
        if (param->KeyName == upperName) return true;
    return false;
}

bool labelListHas(const TPSStringList& labels, uint32_t hash, std::string_view upperName) {
    for (uint32_t i = 0; i < labels.StringCount(); ++i) {
        // The local string keeps the bytes alive while LabelEntryName's view of them is compared.
        const std::string entry = labels.StringAt(i);
        if (LabelEntryHash(entry) == hash && LabelEntryName(entry) == upperName) return true;
    }
    return false;
}

// Finds the procedure by address and gives its index in ProcList, or -1 when it is not there. The
// search is needed because a routine declared forward keeps its early index, so the one being
// compiled need not be the last.
int32_t procNumberOf(const TPSCompileModel& model, const TPSProcedure* proc) {
    for (size_t i = 0; i < model.ProcList.size(); ++i)
        if (model.ProcList[i].get() == proc) return int32_t(i);
    return -1;
}

}  // namespace

// ------------------------------------------------------------ procedures

TPSInternalProcedure* TPSPascalCompiler::NewScriptProcedure(std::string_view displayName,
                                                            std::string_view upperName) {
    TPSInternalProcedure* proc = nullptr;
    CompileModel().AddInternalProcedure(proc);
    proc->DisplayName = std::string(displayName);
    proc->SetProcName(upperName);
    // This is the parser's current place. ProcessFunction has already read past the heading by
    // then, so it sets the place again from the name it remembered.
    placeAt(*proc, placeOf(Parser));
    return proc;
}

// Runs the handlers in the order of the attribute list and stops at the first one that refuses.
// Attributes without a type or without a handler are passed over. The procedure must already own
// its attributes, since the loop reads them from there.
bool TPSPascalCompiler::ApplyProcAttributes(TPSProcedure& proc) {
    TPSCompileModel& model = CompileModel();
    for (uint32_t i = 0; i < proc.AttributeList->AttributeCount(); ++i) {
        TPSAttribute& attribute = *proc.AttributeList->AttributeAt(i);
        if (attribute.AttributeType && attribute.AttributeType->ApplyToProc &&
            !attribute.AttributeType->ApplyToProc(model, attribute, proc))
            return false;
    }
    return true;
}

bool TPSPascalCompiler::ProcessFunction(bool alwaysForward, std::unique_ptr<TPSAttributes> attributes) {
    TPSCompileModel& model = CompileModel();
    // A caller that has already read the attributes hands them in; otherwise they are read here,
    // before the routine keyword.
    if (!attributes) {
        attributes = std::make_unique<TPSAttributes>();
        if (!ReadAttributeList(*attributes)) return false;
    }
    // An attribute stands in front of a routine only here.
    if (Parser.TokenId != CSTII_procedure && Parser.TokenId != CSTII_function) {
        MakeError(ecBeginExpected);
        return false;
    }
    const bool isFunction = Parser.TokenId == CSTII_function;
    Parser.NextToken();
    if (Parser.TokenId != CSTI_Identifier) {
        MakeError(ecIdentifierExpected);
        return false;
    }
    // Place and names are copied now because the parser moves on through the heading long before
    // the procedure is created.
    const NamePlace namePlace = placeOf(Parser);
    const std::string displayName = Parser.RawTokenText;
    const std::string upperName = Parser.TokenText;

    TPSInternalProcedure* forward = nullptr;
    for (auto& p : model.ProcList) {
        // The cast leaves out external procedures, which cannot be waiting for a body.
        auto* internal = dynamic_cast<TPSInternalProcedure*>(p.get());
        if (internal && internal->IsForward && internal->KeyName == upperName) {
            forward = internal;
            break;
        }
    }
    // A waiting forward declaration already holds this name, so the duplicate check would reject
    // its own body.
    if (!forward && IsDuplicate(upperName, dcTypes | dcProcs | dcVars | dcConsts)) {
        MakeError(ecDuplicateIdentifier, upperName);
        return false;
    }
    Parser.NextToken();

    // ---- heading
    TPSParametersDecl header;
    // Parameter numbers start at 1 in a function and at 0 in a procedure. In a function with "a,
    // b: T; c: T" the numbers reported are 1, 2 and then 1 + 2 + 0 = 3 for c.
    const uint32_t firstParamNumber = isFunction ? 1 : 0;
    if (Parser.TokenId == CSTI_OpenRound) {
        Parser.NextToken();
        // Empty brackets are accepted and mean the same as no brackets.
        if (Parser.TokenId == CSTI_CloseRound) {
            Parser.NextToken();
        } else {
            for (;;) {
                // `const` is read but stays pmIn, the same mode as a parameter with no word in
                // front. The mode holds for every name up to the colon.
                TPSParameterMode mode = pmIn;
                if (Parser.TokenId == CSTII_const) Parser.NextToken();
                else if (Parser.TokenId == CSTII_out) mode = pmOut, Parser.NextToken();
                else if (Parser.TokenId == CSTII_var) mode = pmInOut, Parser.NextToken();
                std::vector<std::string> names;
                NamePlace groupPlace;
                for (;;) {
                    if (Parser.TokenId != CSTI_Identifier) {
                        MakeError(ecIdentifierExpected);
                        return false;
                    }
                    const std::string& upper = Parser.TokenText;
                    // A parameter may not be called like the result or the routine itself, even in
                    // a procedure. Global names are not checked, so a parameter may reuse one.
                    if (upper == ResultKeyName || upper == upperName || headerHasParam(header, upper) ||
                        pendingHas(names, upper)) {
                        MakeError(ecDuplicateIdentifier, Parser.RawTokenText);
                        return false;
                    }
                    // All names of a group get the place of the first one: in "a, b: T" both point
                    // at a.
                    if (names.empty()) groupPlace = placeOf(Parser);
                    if (OnUseVariable)
                        OnUseVariable(*this, ivtParam,
                                      int32_t(firstParamNumber + header.ParamCount() + names.size()),
                                      int32_t(model.ProcedureCount()), Parser.TokenPosition, "");
                    names.push_back(Parser.RawTokenText);
                    Parser.NextToken();
                    if (Parser.TokenId != CSTI_Comma) break;
                    Parser.NextToken();
                }
                if (Parser.TokenId != CSTI_Colon) {
                    MakeError(ecColonExpected);
                    return false;
                }
                Parser.NextToken();
                TPSType* type = ReadType("", Parser);
                if (!type) return false;
                // The returned type replaces the one that was read and is the one to store.
                type = model.MarkTypeUsed(type);
                // Parameters are added only once the type is known, in written order, which keeps
                // them in step with the numbers reported above.
                for (const auto& name : names) {
                    TPSParameterDecl* param = header.AddParam();
                    param->SetParamDisplayName(name);
                    param->ParamMode = mode;
                    param->ParamType = type;
                    placeAt(*param, groupPlace);
                }
                if (Parser.TokenId == CSTI_CloseRound) {
                    Parser.NextToken();
                    break;
                }
                if (Parser.TokenId != CSTI_SemiColon) {
                    MakeError(ecSemicolonExpected);
                    return false;
                }
                // After a semicolon another group must follow; a closing bracket here fails at the
                // identifier check.
                Parser.NextToken();
            }
        }
    }
    if (isFunction) {
        if (Parser.TokenId != CSTI_Colon) {
            MakeError(ecColonExpected);
            return false;
        }
        Parser.NextToken();
        TPSType* type = ReadType("", Parser);
        if (!type) return false;
        header.ResultType = model.MarkTypeUsed(type);
    }
    if (Parser.TokenId != CSTI_SemiColon) {
        MakeError(ecSemicolonExpected);
        return false;
    }
    Parser.NextToken();

    // ---- external routine
    if (Parser.TokenId == CSTII_External && !forward) {
        // Without a host that binds external routines the word is not
        // part of the language.
        if (!OnExternalProc) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        Parser.NextToken();
        if (Parser.TokenId != CSTI_String) {
            MakeError(ecStringExpected);
            return false;
        }
        const std::string externalText = UnquoteStringToken(Parser.TokenText);
        Parser.NextToken();
        if (Parser.TokenId != CSTI_SemiColon) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        Parser.NextToken();
        // The host sees the complete heading before the model is changed, so a refusal leaves no
        // half-made procedure behind.
        TPSRegProc* regProc = OnExternalProc(*this, header, upperName, externalText);
        if (!regProc) {
            MakeError(ecCustomError, "");
            return false;
        }
        TPSExternalProcedure* external = nullptr;
        model.AddExternalProcedure(external);
        external->AttributeList->TakeAttributes(*attributes, false);
        // The host returns a bare pointer; wrapping it hands ownership to the model, so the host
        // must not delete it.
        external->RegProc = model.AddRegProc(std::unique_ptr<TPSRegProc>(regProc));
        return ApplyProcAttributes(*external);
    }

    // ---- forward declaration
    if (alwaysForward || Parser.TokenId == CSTII_Forward) {
        // A second forward declaration of the same routine is refused, since only a body may
        // follow the first.
        if (forward) {
            MakeError(ecBeginExpected);
            return false;
        }
        // With alwaysForward the heading is the whole declaration, and nothing after its semicolon
        // is read.
        if (!alwaysForward) {
            Parser.NextToken();
            if (Parser.TokenId != CSTI_SemiColon) {
                MakeError(ecSemicolonExpected);
                return false;
            }
            Parser.NextToken();
        }
        TPSInternalProcedure* proc = NewScriptProcedure(displayName, upperName);
        proc->AttributeList->TakeAttributes(*attributes, false);
        proc->IsForward = true;
        // The header is filled in after this and before the attribute handlers run, so they see a
        // complete procedure.
        placeAt(*proc, namePlace);
        proc->ParamHeader->AssignParamHeader(header);
        return ApplyProcAttributes(*proc);
    }

    // ---- body
    TPSInternalProcedure* proc = forward;
    if (forward) {
        // The forward heading, its attributes and its place stay.
        if (!header.SameParamHeader(forward->ParamHeader.get())) {
            MakeError(ecForwardParameterMismatch);
            return false;
        }
        // Cleared only after the headings match. From then on the search above no longer finds
        // this routine, and another body with the same name goes to the duplicate check.
        forward->IsForward = false;
    } else {
        proc = NewScriptProcedure(displayName, upperName);
        proc->AttributeList->TakeAttributes(*attributes, false);
        proc->ParamHeader->AssignParamHeader(header);
        placeAt(*proc, namePlace);
        if (!ApplyProcAttributes(*proc)) return false;
    }
    if (Parser.TokenId == CSTII_Export) {
        Parser.NextToken();
        if (Parser.TokenId != CSTI_SemiColon) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        Parser.NextToken();
    }
    // `var` and `label` sections may come in any order and more than once. Any other word before
    // `begin` is an error, so a routine has no constants or types of its own.
    while (Parser.TokenId != CSTII_begin) {
        if (Parser.TokenId == CSTII_var) {
            if (!ProcessVars(proc)) return false;
        } else if (Parser.TokenId == CSTII_Label) {
            if (!ProcessLabels(*proc)) return false;
        } else {
            MakeError(ecBeginExpected);
            return false;
        }
    }
    const int32_t procNo = procNumberOf(model, proc);
    // Both calls need the full list of locals, so they wait until the declarations have ended. The
    // slots must also be in the code before the block adds its instructions.
    WriteProcRecord(uint32_t(procNo), *proc);
    EmitLocalSlots(*proc);
    // The block hangs below MainBlock and carries both the procedure and its number; WriteLineInfo
    // takes the code offset from the one and the debug record's owner from the other.
    TPSBlockInfo block(MainBlock.get());
    block.BlockKind = tProcBegin;
    block.BlockProcIndex = uint32_t(procNo);
    block.BlockProc = proc;
    if (!ProcessBlock(block)) return false;
    // Whether a local or the result was used is known only after the whole body has been compiled.
    HintUnusedLocals(*proc);
    return FixupLabels(*proc);
}

// ------------------------------------------------------------- variables

bool TPSPascalCompiler::ProcessVars(TPSInternalProcedure* proc) {
    TPSCompileModel& model = CompileModel();
    Parser.NextToken();  // `var`
    if (Parser.TokenId != CSTI_Identifier) {
        MakeError(ecIdentifierExpected);
        return false;
    }
    do {
        std::vector<std::string> names;
        NamePlace groupPlace;
        for (;;) {
            if (Parser.TokenId != CSTI_Identifier) {
                MakeError(ecIdentifierExpected);
                return false;
            }
            // A reference is enough here, as its last use comes before NextToken replaces the
            // token.
            const std::string& upper = Parser.TokenText;
            const uint32_t hash = ComputeNameHash(upper);
            // Global variables are left out of this check: a local may hide a global, and for a
            // global the model's own list is searched below.
            bool taken = upper == ResultKeyName || IsDuplicate(upper, dcProcs | dcConsts) || pendingHas(names, upper);
            if (proc)
                taken = taken || keyedListHas(proc->LocalVars, hash, upper) || headerHasParam(*proc->ParamHeader, upper);
            else
                taken = taken || keyedListHas(model.VarList, hash, upper);
            if (taken) {
                MakeError(ecDuplicateIdentifier, Parser.RawTokenText);
                return false;
            }
            if (names.empty()) groupPlace = placeOf(Parser);
            // The number is the index the variable will have once the group is added. With two
            // locals present, "a, b" is reported as 2 and 3. A global has no routine, so -1 is
            // passed for it.
            if (OnUseVariable) {
                if (proc)
                    OnUseVariable(*this, ivtVariable, int32_t(proc->LocalVarCount() + names.size()),
                                  int32_t(model.ProcedureCount()) - 1, Parser.TokenPosition, "");
                else
                    OnUseVariable(*this, ivtGlobal, int32_t(model.VarList.size() + names.size()), -1,
                                  Parser.TokenPosition, "");
            }
            names.push_back(Parser.RawTokenText);
            Parser.NextToken();
            if (Parser.TokenId != CSTI_Comma) break;
            Parser.NextToken();
        }
        if (Parser.TokenId != CSTI_Colon) {
            MakeError(ecColonExpected);
            return false;
        }
        Parser.NextToken();
        TPSType* type = ReadType("", Parser);
        if (!type) return false;
        type = model.MarkTypeUsed(type);
        // The order of adding must stay the written order, or the indexes reported above would
        // name other variables.
        for (const auto& name : names) {
            if (proc) {
                TPSProcVar* var = proc->AddLocalVar();
                var->DisplayName = name;
                var->SetProcVarName(AsciiUpperCase(name));
                var->VarType = type;
                placeAt(*var, groupPlace);
            } else {
                auto var = std::make_unique<TPSVar>();
                var->DisplayName = name;
                var->SetVarName(AsciiUpperCase(name));
                var->VarType = type;
                placeAt(*var, groupPlace);
                model.AddVar(std::move(var));
            }
        }
        if (Parser.TokenId != CSTI_SemiColon) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        // One `var` covers several groups: an identifier after the semicolon starts the next, and
        // anything else ends the section and is left for the caller.
        Parser.NextToken();
    } while (Parser.TokenId == CSTI_Identifier);
    return true;
}

// ------------------------------------------------------------- constants

bool TPSPascalCompiler::ProcessConsts() {
    TPSCompileModel& model = CompileModel();
    Parser.NextToken();  // `const`
    do {
        if (Parser.TokenId != CSTI_Identifier) {
            MakeError(ecIdentifierExpected);
            return false;
        }
        // Copies, not references, because both names are still needed after the expression has
        // moved the parser on.
        const std::string upper = Parser.TokenText;
        const std::string displayName = Parser.RawTokenText;
        // Types are not part of this check, unlike for routines, where a type of the same name is
        // a duplicate.
        if (upper == ResultKeyName || IsDuplicate(upper, dcProcs | dcVars | dcConsts)) {
            MakeError(ecDuplicateIdentifier, displayName);
            return false;
        }
        const NamePlace place = placeOf(Parser);
        Parser.NextToken();
        if (Parser.TokenId != CSTI_Equal) {
            MakeError(ecIsExpected);
            return false;
        }
        Parser.NextToken();
        // The semicolon is given as the end of the expression and is still the current token
        // afterwards, which the check below relies on.
        TIfRVariantPtr value = ReadConstExpression(Parser, CSTI_SemiColon);
        if (!value) return false;
        if (Parser.TokenId != CSTI_SemiColon) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        auto constant = std::make_unique<TPSConstant>();
        constant->DisplayName = displayName;
        constant->SetConstantName(upper);
        placeAt(*constant, place);
        // The constant gets its own duplicate of the value, since the one read here goes away at
        // the end of this pass.
        constant->ConstValue = DuplicateConstValue(*value);
        model.ConstantList.push_back(std::move(constant));
        // As with `var`, an identifier after the semicolon continues the section without the
        // keyword.
        Parser.NextToken();
    } while (Parser.TokenId == CSTI_Identifier);
    return true;
}

// ---------------------------------------------------------------- labels

bool TPSPascalCompiler::ProcessLabels(TPSInternalProcedure& proc) {
    Parser.NextToken();  // `label`
    for (;;) {
        if (Parser.TokenId != CSTI_Identifier) {
            MakeError(ecIdentifierExpected);
            return false;
        }
        const std::string upper = Parser.TokenText;
        const uint32_t hash = ComputeNameHash(upper);
        // A label is stricter than a local variable: it may not reuse the name of a global
        // variable either. The last test also catches a name given twice in one list, because each
        // label is stored before the next is read.
        if (upper == ResultKeyName || upper == proc.KeyName || IsDuplicate(upper, dcProcs | dcVars | dcConsts) ||
            headerHasParam(*proc.ParamHeader, upper) || keyedListHas(proc.LocalVars, hash, upper) ||
            labelListHas(proc.LabelList, hash, upper)) {
            MakeError(ecDuplicateIdentifier, upper);
            return false;
        }
        proc.LabelList.AddString(MakeLabelEntry(upper));
        Parser.NextToken();
        if (Parser.TokenId == CSTI_SemiColon) {
            Parser.NextToken();
            return true;
        }
        if (Parser.TokenId != CSTI_Comma) {
            MakeError(ecCommaExpected);
            return false;
        }
        Parser.NextToken();
    }
}

// ------------------------------------------------------- debug and slots

void TPSPascalCompiler::WriteLineInfo(TPSBlockInfo& block) {
    // The host can refuse a position by returning false, and then no record is written.
    if (OnWriteLine && !OnWriteLine(*this, Parser.TokenPosition)) return;
    uint32_t position = Parser.TokenPosition;
    uint32_t row = Parser.CurrentRow;
    uint32_t column = Parser.CurrentColumn();
    std::string fileName;
    // The callback gets these values by reference and can replace them, for example with the place
    // in an included file. Without a callback the parser's own values stay and the file name is
    // empty.
    if (OnTranslateLineInfo) OnTranslateLineInfo(*this, position, row, column, fileName);
    TPositionData record;
    record.FileName = std::move(fileName);
    // The size of the code so far is the offset of the next instruction: after 12 bytes the record
    // says 12. This is a place in the code, while SourcePosition is one in the source text.
    record.Position = block.BlockProc ? uint32_t(block.BlockProc->Code.size()) : 0;
    record.Row = row;
    record.Col = column;
    record.SourcePosition = position;
    AppendDebugPosition(DebugOutput, block.BlockProcIndex, record);
}

void TPSPascalCompiler::WriteProcRecord(uint32_t procNo, const TPSInternalProcedure& proc) {
    // Names go out as written, in declaration order, so that a name's place in the list matches
    // the index of its parameter or local.
    std::vector<std::string> params;
    for (const auto& param : proc.ParamHeader->ParamList) params.push_back(param->DisplayName);
    std::vector<std::string> locals;
    for (const auto& local : proc.LocalVars) locals.push_back(local->DisplayName);
    AppendDebugProcRecord(DebugOutput, procNo, proc.ParamHeader->ResultType != nullptr, params, locals);
}

// Writes one push for each local, in list order, so a local's index decides its slot. Each takes
// one byte for the instruction and four for the type number: two locals take 10 bytes, and the
// body's code starts after them.
void TPSPascalCompiler::EmitLocalSlots(TPSInternalProcedure& proc) {
    for (const auto& local : proc.LocalVars) {
        proc.Code.push_back(char(OpPushType));
        // A local without a type still gets its slot, so the slots of the locals after it do not
        // move.
        proc.Code += Int32Bytes(local->VarType ? local->VarType->ImageTypeNumber : NoImageTypeNumber);
    }
}

void TPSPascalCompiler::HintUnusedLocals(const TPSInternalProcedure& proc) {
    for (const auto& local : proc.LocalVars) {
        // A local without a name has nothing to show in a message and is skipped.
        if (local->IsUsed || local->KeyName.empty()) continue;
        MakeHint(ehVariableNotUsed, local->KeyName).SetSourcePosition(local->SourcePos, local->SourceRow,
                                                                      local->SourceCol);
    }
    // The result has no declaration of its own, so its hint points at the routine's name, which
    // for a routine declared forward is the one in the forward heading.
    if (proc.ParamHeader->ResultType && !proc.ResultUsed)
        MakeHint(ehVariableNotUsed, ResultDisplayName).SetSourcePosition(proc.SourcePos, proc.SourceRow,
                                                                         proc.SourceCol);
}
