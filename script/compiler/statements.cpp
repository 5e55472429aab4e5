/*
 * Compiles the statements of a script body into byte code, reading tokens from the parser and
 * appending instructions to the procedure's code. ProcessBlock makes one StatementCompiler per
 * block, and nested statements come back through ProcessBlock with a block kind that tells which
 * tokens end them. Break, continue and goto are emitted before their targets are known: loops
 * patch their own jumps from lists kept in the compiler, while gotos wait in the procedure's
 * GotoList. FixupLabels therefore has to run after the whole body and before the next one starts.
 * Structured statements also record their code ranges there, so that a goto across the edge of one
 * is refused.
 */
#include "script/compiler/statements.h"

#include "core/ps_utils.h"
#include "script/compiler/code_emission.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"
#include "script/compiler/expressions.h"

namespace {

using ValuePtr = std::unique_ptr<TPSValue>;

// A label entry is a byte string: the code position in bytes 0 to 3, the name's hash in bytes 4 to
// 7, the name from byte 8 on. An entry too short to hold a position counts as not yet placed.
uint32_t labelPosition(const std::string& entry) { return entry.size() >= 4 ? GetUInt32LE(entry.data()) : UnplacedLabel; }

// Sets aside the jump lists and loop context of the enclosing loop and
// opens the ones of a new loop; restores them when it goes.
class LoopScope {
public:
    // The base is the number of locals while the loop body runs, the loop's own flag included. A
    // break pops whatever lies above it.
    LoopScope(TPSPascalCompiler& c, uint32_t baseLocals)
        : c_(c), breaks_(c.BreakList), continues_(c.ContinueList), base_(c.LoopBaseLocals), cases_(c.CasesInLoop),
          tries_(c.TriesInLoop) {
        c.BreakList = &breakList;
        c.ContinueList = &continueList;
        c.LoopBaseLocals = baseLocals;
        // Both counts restart because they concern only what a break would leave. A loop that lies
        // wholly inside a try can still be broken out of.
        c.CasesInLoop = 0;
        c.TriesInLoop = 0;
    }
    // Running in the destructor, the restore also happens when a statement gives up early with an
    // error.
    ~LoopScope() {
        c_.BreakList = breaks_;
        c_.ContinueList = continues_;
        c_.LoopBaseLocals = base_;
        c_.CasesInLoop = cases_;
        c_.TriesInLoop = tries_;
    }
    // Must be called while the scope is alive and once both targets are known, since the lists
    // vanish with it.
    void patch(std::string& code, uint32_t breakTarget, uint32_t continueTarget) {
        for (uint32_t entry : breakList) PatchJumpEntry(code, entry, breakTarget);
        for (uint32_t entry : continueList) PatchJumpEntry(code, entry, continueTarget);
    }
    // Entries are the positions just behind the jump instructions, the form PatchJumpEntry takes.
    // The case statement relies on this too when it looks for a jump's opcode.
    std::vector<uint32_t> breakList, continueList;

private:
    TPSPascalCompiler& c_;
    std::vector<uint32_t>* breaks_;
    std::vector<uint32_t>* continues_;
    uint32_t base_, cases_, tries_;
};

// Counts while it lives: a case or try statement for the loop around it, a
// block for the nesting bound. Exceptions (memory running out) unwind it.
class NestingCount {
public:
    explicit NestingCount(uint32_t& counter) : counter_(counter) { ++counter_; }
    ~NestingCount() { --counter_; }

private:
    uint32_t& counter_;
};

// Compiles one block. An instance lives for a single run; what must outlast it, such as loop
// lists, counts and closed ranges, is kept in the compiler.
class StatementCompiler {
public:
    StatementCompiler(TPSPascalCompiler& compiler, TPSBlockInfo& block)
        : c_(compiler), block_(block), parser_(compiler.Parser), model_(compiler.CompileModel()) {}

    bool run();

private:
    // Both kinds end after one statement. They differ in that tifOneliner also lets an else end
    // it, which the then part of an if and the arms of a case need.
    bool oneLiner() const { return block_.BlockKind == tOneLiner || block_.BlockKind == tifOneliner; }
    // Returns false so that a caller can report and give up in one statement.
    bool fail(TPSPascalCompilerErrorType kind, std::string_view param = {}) {
        c_.MakeError(kind, param);
        return false;
    }
    bool expect(TPSPasToken token, TPSPascalCompilerErrorType kind) {
        if (parser_.TokenId != token) return fail(kind);
        return true;
    }
    uint32_t position() const { return CodePosition(block_); }
    std::string& code() { return block_.BlockProc->Code; }
    TPSInternalProcedure& proc() { return *block_.BlockProc; }
    // Nested blocks go through ProcessBlock rather than straight to run, so that they count
    // towards the nesting bound and have this block as their parent.
    bool subBlock(TPSSubOptType kind) {
        TPSBlockInfo sub(&block_);
        sub.BlockKind = kind;
        return c_.ProcessBlock(sub);
    }
    // The emitter's operand for a value, through a scratch buffer;
    // constants only where asked for.
    bool operandOf(const TPSValue* value, InstrOperand& out, bool constantsAllowed = false) {
        // The operand is written to the end of the real code, decoded from there and cut off
        // again, so on success the code has its old length. The view into the buffer must not be
        // used after the resize.
        std::string& body = code();
        const size_t start = body.size();
        if (!c_.WriteOperand(block_, value, constantsAllowed)) return false;
        ByteReader in(std::string_view(body).substr(start));
        const bool ok =
            DecodeOperandBytes(in, constantsAllowed ? ImageTypeInfos(model_) : std::vector<CodeTypeInfo>{}, out) == ErNoError;
        body.resize(start);
        return ok;
    }
    // A temporary is a local on top of the virtual machine's stack, and it is popped when the
    // pointer to it goes. The inner braces in the statements below thus decide where the pop is
    // emitted.
    ValuePtr booleanTemporary() { return c_.NewTemporary(block_, model_.BooleanType); }
    bool closeRange(uint32_t first, uint32_t last);

    bool labelStatement(bool& handled);
    bool breakOrContinue(bool isBreak);
    bool identifierStatement();
    bool ifStatement();
    bool whileStatement();
    bool repeatStatement();
    bool forStatement();
    bool caseStatement();
    bool withStatement();
    bool tryStatement();
    bool gotoStatement();

    TPSPascalCompiler& c_;
    TPSBlockInfo& block_;
    TPSPascalParser& parser_;
    TPSCompileModel& model_;
};

// What is current on return depends on the block kind. A nested begin block stops on its end,
// repeat on until, and try on except or finally. The main body stops on the final period, while a
// procedure body has read past its semicolon. A one-line block normally leaves the semicolon after
// its statement to the caller, but an empty statement takes it.
bool StatementCompiler::run() {
    const TPSSubOptType kind = block_.BlockKind;
    // The ranges are code offsets within one procedure, so those of an earlier body would be
    // meaningless here.
    if (kind == tMainBegin || kind == tProcBegin) c_.ClosedJumpRanges.clear();
    // These kinds are entered with begin current; the others already stand on their first
    // statement.
    if (kind == tMainBegin || kind == tProcBegin || kind == tSubBegin) parser_.NextToken();
    while (true) {
        bool complete = false;
        switch (parser_.TokenId) {
        case CSTI_EOF:
            // A scan error has been reported already and stands as EOF.
            return c_.ParserErrorSeen ? false : fail(ecUnexpectedEndOfFile);
        case CSTI_SemiColon:
            parser_.NextToken();
            if (oneLiner()) return true;
            continue;
        case CSTII_begin: {
            TPSBlockInfo sub(&block_);
            sub.BlockKind = tSubBegin;
            if (!c_.ProcessBlock(sub)) return false;
            parser_.NextToken();  // its end
            complete = true;
            break;
        }
        case CSTI_Identifier: {
            bool handled = false;
            if (!labelStatement(handled)) return false;
            // A label does not use up a one-line block: in "if a then L: x := 1" the assignment
            // after the colon still belongs to the then part.
            if (handled) continue;
            const std::string& name = parser_.TokenText;
            // Break and continue are ordinary identifiers to the parser. They are tested after the
            // labels, so a declared label of that name is found first, and before the general
            // lookup, so a variable of that name is not.
            if (name == "BREAK" || name == "CONTINUE") {
                if (!breakOrContinue(name == "BREAK")) return false;
            } else if (!identifierStatement()) {
                return false;
            }
            complete = true;
            break;
        }
        case CSTII_case: if (!caseStatement()) return false; complete = true; break;
        case CSTII_for: if (!forStatement()) return false; complete = true; break;
        case CSTII_if: if (!ifStatement()) return false; complete = true; break;
        case CSTII_repeat: if (!repeatStatement()) return false; complete = true; break;
        case CSTII_while: if (!whileStatement()) return false; complete = true; break;
        case CSTII_with: if (!withStatement()) return false; complete = true; break;
        case CSTII_Try: if (!tryStatement()) return false; complete = true; break;
        case CSTII_Goto: if (!gotoStatement()) return false; complete = true; break;
        case CSTII_exit:
            c_.WriteLineInfo(block_);
            EmitInstruction(block_, MakeInstruction(OpReturn));
            parser_.NextToken();
            continue;
        case CSTII_else:
            if (kind == tifOneliner) return true;
            return fail(ecIdentifierExpected);
        case CSTII_end:
            // These blocks have terminators of their own, until and except or finally, so an end
            // here means that one is missing.
            if (kind == tRepeat || kind == tTry) return fail(ecIdentifierExpected);
            // Other blocks leave the end to their caller, which may still have to check or skip
            // it.
            if (kind != tMainBegin && kind != tProcBegin) return true;
            c_.WriteLineInfo(block_);
            // A body ends with a return of its own, so that execution cannot run past its last
            // statement.
            EmitInstruction(block_, MakeInstruction(OpReturn));
            parser_.NextToken();
            if (kind == tMainBegin) {
                // Nothing after "end." is read: the period stays current.
                return expect(CSTI_Period, ecPeriodExpected);
            }
            if (!expect(CSTI_SemiColon, ecSemicolonExpected)) return false;
            parser_.NextToken();
            return true;
        case CSTII_until:
            c_.WriteLineInfo(block_);
            if (kind == tRepeat) return true;
            return fail(ecIdentifierExpected);
        case CSTII_Except:
        case CSTII_Finally:
            // A handler block may stop here as well, because a second handler of the other kind
            // can follow the first.
            if (kind == tTry || kind == tTryEnd) return true;
            return fail(ecEndExpected);
        default: return fail(ecIdentifierExpected);
        }
        if (complete && oneLiner()) return true;
    }
}

// Called once a structured statement's code is complete, pops included. Code inside may rely on
// temporaries or an exception handler, so a jump across the edge in either direction would upset
// the stack. For the range 40 to 90, a goto at 60 to a label at 45 passes, and one to a label at
// 120 is refused. A label not placed yet counts as outside, so jumping forward out of the
// statement is refused too. Gotos met later are checked by FixupLabels.
bool StatementCompiler::closeRange(uint32_t first, uint32_t last) {
    c_.ClosedJumpRanges.emplace_back(first, last);
    const auto inside = [&](uint32_t p) { return p >= first && p < last; };
    TPSStringList& gotos = proc().GotoList;
    for (uint32_t i = 0; i < gotos.StringCount(); ++i) {
        const std::string entry = gotos.StringAt(i);
        // A goto entry has the position behind the jump in bytes 0 to 3 and the index of its label
        // in bytes 4 to 7.
        const uint32_t target = labelPosition(proc().LabelList.StringAt(GetUInt32LE(entry.data() + 4)));
        if (inside(GetUInt32LE(entry.data())) != inside(target)) return fail(ecInvalidJump);
    }
    return true;
}

// ------------------------------------------------------------ statements

bool StatementCompiler::labelStatement(bool& handled) {
    TPSStringList& labels = proc().LabelList;
    const uint32_t hash = ComputeNameHash(parser_.TokenText);
    for (uint32_t i = 0; i < labels.StringCount(); ++i) {
        std::string entry = labels.StringAt(i);
        // The hash rejects most other names cheaply; the comparison of the text settles the rest.
        if (entry.size() < 8 || GetUInt32LE(entry.data() + 4) != hash || entry.substr(8) != parser_.TokenText) continue;
        PutUInt32LE(entry.data(), position());
        // The entry is a copy, so the new position has to be written back to the list.
        labels.StoreStringAt(i, entry);
        parser_.NextToken();
        if (!expect(CSTI_Colon, ecColonExpected)) return false;
        parser_.NextToken();
        handled = true;
        return true;
    }
    return true;
}

bool StatementCompiler::breakOrContinue(bool isBreak) {
    // The list pointer is null outside a loop.
    if (!c_.BreakList) return fail(ecNotInLoop);
    // A plain jump out of a try would leave its exception handler installed.
    if (c_.TriesInLoop > 0) return fail(ecInvalidJump);
    // The temporaries of the with statements left behind go first; those
    // of a case statement go with the jump, which the case makes an
    // OpPop2Goto.
    uint32_t extra = proc().LocalVarCount() - c_.LoopBaseLocals;
    if (c_.CasesInLoop > 0) extra -= 2;
    for (uint32_t i = 0; i < extra; ++i) EmitInstruction(block_, MakeInstruction(OpPop));
    const TPSJumpFixup jump = EmitJump(block_, OpGoto);
    (isBreak ? c_.BreakList : c_.ContinueList)->push_back(jump.End);
    parser_.NextToken();
    return true;
}

bool StatementCompiler::identifierStatement() {
    c_.WriteLineInfo(block_);
    // In statement position the path yields either a variable, which must be assigned to, or a
    // call.
    ValuePtr target = c_.ReadAccessPath(block_, TPSPascalCompiler::apStatement);
    if (!target) return false;
    if (dynamic_cast<TPSValueVar*>(target.get())) {
        if (!expect(CSTI_Assignment, ecAssignmentExpected)) return false;
        parser_.NextToken();
        ValuePtr source = c_.ReadExpression(block_);
        return source && c_.WriteAssignment(block_, source, target);
    }
    // The null argument means there is no target for a result.
    if (auto* call = dynamic_cast<TPSValueProc*>(target.get())) return c_.WriteCall(block_, *call, nullptr);
    return fail(ecInternalError, "20");
}

bool StatementCompiler::ifStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    ValuePtr condition = c_.ReadExpression(block_);
    if (!condition) return false;
    if (!expect(CSTII_then, ecThenExpected)) return false;
    TPSJumpFixup skipThen;
    {
        // The flag lives only in this inner block, so its pop comes before the jump and both
        // branches start with the same stack. This is why the condition is moved into the
        // machine's flag by OpSetFlag instead of being tested in the temporary.
        ValuePtr flag = booleanTemporary();
        if (!flag || !c_.WriteAssignment(block_, condition, flag)) return false;
        InstrOperand operand;
        if (!operandOf(flag.get(), operand)) return fail(ecInternalError, "00018");
        EmitInstruction(block_, MakeInstruction(OpSetFlag, {1}, {operand}));
    }
    // Taken when the condition is false.
    skipThen = EmitJump(block_, OpFlagGoto);
    parser_.NextToken();
    if (!subBlock(tifOneliner)) return false;
    if (parser_.TokenId == CSTII_else) {
        // This jump has to be emitted before skipThen is patched, so that a false condition lands
        // behind it, at the start of the else part.
        const TPSJumpFixup skipElse = EmitJump(block_, OpGoto);
        PatchJump(code(), skipThen, position());
        parser_.NextToken();
        // The nearest if takes an else, since the inner if has looked for one before the outer if
        // gets to look.
        if (!subBlock(tOneLiner)) return false;
        PatchJump(code(), skipElse, position());
    } else {
        PatchJump(code(), skipThen, position());
    }
    return true;
}

bool StatementCompiler::whileStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    // Reading only builds the expression; its code is written below, behind loopStart, so the
    // condition is evaluated again on every pass.
    ValuePtr condition = c_.ReadExpression(block_);
    if (!condition) return false;
    if (!expect(CSTII_do, ecDoExpected)) return false;
    uint32_t bodyStart = 0;
    {
        // Pushed before loopStart, so that the jump back does not push it again. It is popped at
        // the exit.
        ValuePtr flag = booleanTemporary();
        if (!flag) return false;
        const uint32_t loopStart = position();
        LoopScope loop(c_, proc().LocalVarCount());
        if (!c_.WriteAssignment(block_, condition, flag)) return false;
        parser_.NextToken();
        InstrOperand operand;
        if (!operandOf(flag.get(), operand)) return fail(ecInternalError, "00017");
        const TPSJumpFixup exit = EmitJump(block_, OpCondNotGoto, &operand);
        // The range starts right behind the four-byte offset field of the exit jump, which lies
        // ahead of the body's code.
        bodyStart = exit.Field + 4;
        if (!subBlock(tOneLiner)) return false;
        c_.WriteLineInfo(block_);
        EmitJumpTo(block_, OpGoto, loopStart);
        PatchJump(code(), exit, position());
        // Break goes to the exit, where the flag is still popped, and continue goes back to the
        // condition.
        loop.patch(code(), position(), loopStart);
    }
    return closeRange(bodyStart, position());
}

bool StatementCompiler::repeatStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    uint32_t loopStart = 0;
    {
        ValuePtr flag = booleanTemporary();
        if (!flag) return false;
        LoopScope loop(c_, proc().LocalVarCount());
        // Taken after the flag is pushed, so a further pass reuses the same temporary.
        loopStart = position();
        if (!subBlock(tRepeat)) return false;
        parser_.NextToken();  // until
        ValuePtr condition = c_.ReadExpression(block_);
        if (!condition) return false;
        // Continue still has to test the until condition, so it lands where the condition's code
        // begins, not at the top of the body.
        const uint32_t continueTarget = position();
        if (!c_.WriteAssignment(block_, condition, flag)) return false;
        InstrOperand operand;
        if (!operandOf(flag.get(), operand)) return fail(ecInternalError, "00016");
        // The loop goes back while the condition is false.
        EmitJumpTo(block_, OpCondNotGoto, loopStart, &operand);
        loop.patch(code(), position(), continueTarget);
    }
    return closeRange(loopStart, position());
}

// The for statement. The limit is read (and converted to the control
// variable's type) before every pass; the back edge tests before it steps,
// so a loop ends after its last value even at the end of the control
// variable's range. A finished loop leaves the control variable one step
// past the limit, as stepping and testing in the other order would.
//
//       control := start
//       pushtype Boolean                      (flag)
//       compare <= flag, control, limit       (>= for downto)
//       condnotgoto exit, flag
//   body:
//       ...                                   (continue jumps to next)
//   next:
//       compare < flag, control, limit        (> for downto)
//       inc control                           (dec for downto)
//       condgoto body, flag
//   exit:
//       pop
//
// A limit of another type than the control variable goes through a
// temporary of the control variable's type at each test (a constant one is
// converted once, here).
bool StatementCompiler::forStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
    ValuePtr control = c_.ReadAccessPath(block_, TPSPascalCompiler::apVariable);
    if (!control) return false;
    TPSType* controlType = ResolveTypeLink(c_.GetValueType(&block_, control.get()));
    // The check is a span of base type codes, so it depends on the order of BaseTypeCode.
    if (!controlType || controlType->BaseKind < BaseTypeU8 || controlType->BaseKind > BaseTypeS32) return fail(ecTypeMismatch);
    if (!expect(CSTI_Assignment, ecAssignmentExpected)) return false;
    parser_.NextToken();
    ValuePtr startValue = c_.ReadExpression(block_);
    if (!startValue) return false;
    if (parser_.TokenId != CSTII_to && parser_.TokenId != CSTII_downto) return fail(ecToExpected);
    const bool up = parser_.TokenId == CSTII_to;
    parser_.NextToken();
    ValuePtr limit = c_.ReadExpression(block_);
    if (!limit) return false;
    if (!expect(CSTII_do, ecDoExpected)) return false;
    parser_.NextToken();
    // The limit is not stored in the control variable, but it has to be convertible to its type
    // for the comparisons.
    if (!c_.IsAssignable(block_, control.get(), limit.get())) return fail(ecTypeMismatch);
    const TPSType* limitType = ResolveTypeLink(c_.GetValueType(&block_, limit.get()));
    // An unknown limit type is also treated as one to convert.
    bool convert = !limitType || limitType->BaseKind != controlType->BaseKind;
    // Folding the cast now leaves a constant of the control variable's type, so the tests need no
    // temporary for it.
    if (convert && dynamic_cast<const TPSValueData*>(limit.get())) {
        auto cast = std::make_unique<TPSUnValueOp>();
        cast->SourcePos = limit->SourcePos;
        cast->SourceRow = limit->SourceRow;
        cast->SourceCol = limit->SourceCol;
        cast->Operator = otCast;
        cast->ResultType = controlType;
        cast->Operand = std::move(limit);
        limit = std::move(cast);
        if (!c_.FoldConstants(block_, limit)) return false;
        convert = false;
    }
    // Written after both expressions have been read but ahead of the limit's code, so at run time
    // the control variable has its start value when the limit is first evaluated.
    if (!c_.WriteAssignment(block_, startValue, control)) return false;
    uint32_t bodyStart = 0;
    {
        ValuePtr flag = booleanTemporary();
        if (!flag) return false;
        // The flag keeps its place on the stack for the whole loop, so this operand serves both
        // tests and both jumps.
        InstrOperand result;
        if (!operandOf(flag.get(), result)) return fail(ecInternalError, "00019");
        // flag := control (comparison) limit, the limit converted first.
        const auto test = [&](CompareOperator comparison) {
            // Declared inside the test so that it is popped again before the jump that follows.
            // Each test leaves the stack as it found it.
            ValuePtr converted;
            if (convert) {
                converted = c_.NewTemporary(block_, controlType);
                if (!converted || !c_.WriteAssignment(block_, limit, converted)) return false;
            }
            // The limit first: a call in it may move the control variable
            // (an element of a dynamic array it resizes).
            ValuePtr& right = converted ? converted : limit;
            if (!c_.PrepareOperand(block_, right, controlType)) return false;
            if (!c_.PrepareOperand(block_, control, nullptr)) return false;
            InstrOperand left, bound;
            const bool written = operandOf(control.get(), left) && operandOf(right.get(), bound, true);
            if (written) EmitInstruction(block_, MakeInstruction(OpCompare, {uint32_t(comparison)}, {result, left, bound}));
            // Operands are finished in the reverse order of their preparation, as stacked
            // temporaries require, and also when writing them failed.
            c_.FinishOperand(control);
            c_.FinishOperand(right);
            return written || fail(ecTypeMismatch);
        };
        // Decides whether the body runs at all. For 5 to 4 the test 5 <= 4 fails, and the control
        // variable stays 5.
        if (!test(up ? CompareLessEqual : CompareGreaterEqual)) return false;
        const TPSJumpFixup exit = EmitJump(block_, OpCondNotGoto, &result);
        bodyStart = position();
        LoopScope loop(c_, proc().LocalVarCount());
        if (!subBlock(tOneLiner)) return false;
        const uint32_t next = position();
        // For 1 to 3, the test after the first pass finds 1 < 3 and the variable steps to 2; after
        // the third, 3 < 3 fails, the variable still steps to 4, and the loop ends. With a Byte
        // running up to 255, stepping first would wrap to 0 and the limit would not be passed.
        if (!test(up ? CompareLess : CompareGreater)) return false;
        // The test has finished the operand, so it must be prepared anew before the step.
        if (!c_.PrepareOperand(block_, control, nullptr)) return false;
        InstrOperand counter;
        const bool counted = operandOf(control.get(), counter);
        if (counted) EmitInstruction(block_, MakeInstruction(up ? OpInc : OpDec, {}, {counter}));
        c_.FinishOperand(control);
        if (!counted) return fail(ecTypeMismatch);
        // Goes straight to the body: the test just made replaces the one at the entry.
        EmitJumpTo(block_, OpCondGoto, bodyStart, &result);
        PatchJump(code(), exit, position());
        loop.patch(code(), position(), next);
    }
    return closeRange(bodyStart, position());
}

bool StatementCompiler::caseStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    ValuePtr selector = c_.ReadExpression(block_);
    if (!selector) return false;
    if (!expect(CSTII_of, ecOfExpected)) return false;
    parser_.NextToken();
    TPSType* selectorType = c_.GetValueType(&block_, selector.get());
    if (!selectorType) return fail(ecTypeMismatch);
    uint32_t start = 0;
    {
        // The selector is evaluated once into this temporary, and the arms compare against the
        // copy. Together with the flag it makes the two locals that OpPop2Goto drops.
        ValuePtr selected = c_.NewTemporary(block_, selectorType);
        if (!selected || !c_.WriteAssignment(block_, selector, selected)) return false;
        ValuePtr flag = booleanTemporary();
        if (!flag) return false;
        const uint32_t selectedIndex = static_cast<const TPSValueLocalVar*>(selected.get())->LocalVarIndex;
        start = position();
        NestingCount counted(c_.CasesInLoop);
        std::vector<TPSJumpFixup> endJumps;
        InstrOperand flagOperand;
        if (!operandOf(flag.get(), flagOperand)) return fail(ecInternalError, "00019");
        while (parser_.TokenId != CSTII_else && parser_.TokenId != CSTII_end) {
            ValuePtr condition;
            uint32_t values = 0;
            while (true) {
                // The comparisons are chained into one expression that gets a level deeper with
                // each value, so the count per arm is bounded.
                if (++values > MaxCaseArmValues) return fail(ecCustomError, "Expression too complex");
                ValuePtr value = c_.ReadExpression(block_);
                if (!value) return false;
                // Each comparison owns its operands, so it gets its own reader of the selector's
                // local; handing over the temporary itself would end its life with the first arm.
                auto reader = std::make_unique<TPSValueLocalVar>();
                reader->LocalVarIndex = selectedIndex;
                reader->SourcePos = value->SourcePos;
                reader->SourceRow = value->SourceRow;
                reader->SourceCol = value->SourceCol;
                // Checked before the value is moved into the comparison below.
                if (!c_.ResultTypeOfBinaryOp(block_, value.get(), reader.get(), otEqual)) return fail(ecTypeMismatch);
                auto compare = std::make_unique<TPSBinValueOp>();
                compare->SourcePos = value->SourcePos;
                compare->SourceRow = value->SourceRow;
                compare->SourceCol = value->SourceCol;
                compare->LeftOperand = std::move(value);
                compare->RightOperand = std::move(reader);
                compare->Operator = otEqual;
                compare->ResultType = model_.BooleanType;
                if (condition) {
                    // The values "1, 2, 3" become ((1 = s) or (2 = s)) or (3 = s), with s the
                    // stored selector.
                    auto either = std::make_unique<TPSBinValueOp>();
                    either->SourcePos = condition->SourcePos;
                    either->SourceRow = condition->SourceRow;
                    either->SourceCol = condition->SourceCol;
                    either->LeftOperand = std::move(condition);
                    either->RightOperand = std::move(compare);
                    either->Operator = otOr;
                    either->ResultType = model_.BooleanType;
                    condition = std::move(either);
                } else {
                    condition = std::move(compare);
                }
                if (parser_.TokenId == CSTI_Comma) {
                    parser_.NextToken();
                    continue;
                }
                if (!expect(CSTI_Colon, ecColonExpected)) return false;
                break;
            }
            parser_.NextToken();
            // One flag serves the arms in turn, since its value is needed only until the jump that
            // follows.
            if (!c_.WriteAssignment(block_, condition, flag)) return false;
            const TPSJumpFixup next = EmitJump(block_, OpCondNotGoto, &flagOperand);
            if (!subBlock(tifOneliner)) return false;
            endJumps.push_back(EmitJump(block_, OpGoto));
            // Patched after the arm's closing jump has been emitted, so a failed test lands on the
            // next arm, or on the else part after the last one.
            PatchJump(code(), next, position());
            if (parser_.TokenId == CSTI_SemiColon) parser_.NextToken();
        }
        if (parser_.TokenId == CSTII_else) {
            parser_.NextToken();
            if (!subBlock(tOneLiner)) return false;
            if (parser_.TokenId == CSTI_SemiColon) parser_.NextToken();
        }
        if (!expect(CSTII_end, ecEndExpected)) return false;
        parser_.NextToken();
        // The arms meet here, ahead of the pops of the two temporaries, so these run whichever arm
        // was taken.
        for (const TPSJumpFixup& jump : endJumps) PatchJump(code(), jump, position());
    }
    // Leaving the case through a break or continue also drops its two
    // temporaries.
    for (std::vector<uint32_t>* list : {c_.BreakList, c_.ContinueList}) {
        if (!list) continue;
        for (uint32_t entry : *list) {
            // A goto takes five bytes, an opcode and a four-byte offset, so the opcode is at entry
            // - 5. With start at 100, the first jump that can lie inside the case ends at 105.
            // Smaller entries are breaks from before the case in the same loop and keep their
            // OpGoto. Inner loops have lists of their own and are not touched.
            if (entry >= start + 5) code()[entry - 5] = char(OpPop2Goto);
        }
    }
    return closeRange(start, position());
}

// The with statement. Names in its body are looked up first as members
// of each with entry, starting from the entry's base (see the lookup in
// expressions.cpp), which depends on what the expression is:
// - a record variable: the variable itself, no code;
// - a record reached through fields and elements: a pointer temporary set
//   once (NewPointerTo), so the body works on the record in place and an
//   index is read at the with:
//       pushtype Pointer; setptr P, base; setptr P, P[step] ...   (the body)   pop
// - a record inside a dynamic array: the same path with each computed index
//   read once into a temporary, so that the body re-finds the element at
//   every use and a resize in the body cannot leave it pointing at freed
//   storage:
//       pushtype Cardinal; assign I, index ...   (the body)   pop
// - anything else (a function result, an object reference): a temporary
//   holding a copy of the value:
//       pushtype T; assign T, value (or the call into T) ...   (the body)   pop
bool StatementCompiler::withStatement() {
    c_.WriteLineInfo(block_);
    // Taken before the entries are read, so the range covers the code that sets up the temporaries
    // as well.
    const uint32_t start = position();
    {
        // The with entries belong to this block, and their temporaries go when it does, before the
        // range is closed.
        TPSBlockInfo body(&block_);
        body.BlockKind = tOneLiner;
        parser_.NextToken();
        while (true) {
            // Read within the new block, so in "with a, b do" the name b can already be a member
            // of a.
            ValuePtr value = c_.ReadAccessPath(body, TPSPascalCompiler::apExpression);
            if (!value) return false;
            TPSType* type = ResolveTypeLink(c_.GetValueType(&body, value.get()));
            if (!type || (type->BaseKind != BaseTypeRecord && type->BaseKind != BaseTypeClass)) return fail(ecClassTypeExpected);
            ValuePtr base;
            auto* var = dynamic_cast<TPSValueVar*>(value.get());
            if (type->BaseKind == BaseTypeRecord && var && !ThroughDynamicArray(c_, body, *var)) {
                if (var->SubItemCount() == 0) base = std::move(value);
                else if (!(base = c_.NewPointerTo(body, *var))) return false;
            } else if (type->BaseKind == BaseTypeRecord && var) {
                for (auto& item : var->SubItems) {
                    auto* step = dynamic_cast<TPSSubValue*>(item.get());
                    // Steps of other kinds have no computed index to keep.
                    if (!step) continue;
                    // The path owns the index's temporary now; all of them
                    // are Cardinals at the top of the stack when it goes.
                    ValuePtr index = c_.NewTemporary(body, model_.FindBaseType(BaseTypeU32));
                    if (!index || !c_.WriteAssignment(body, step->IndexValue, index)) return false;
                    step->IndexValue = std::move(index);
                }
                base = std::move(value);
            } else {
                base = c_.NewTemporary(body, type);
                if (!base || !c_.WriteAssignment(body, value, base)) return false;
            }
            auto entry = std::make_unique<TPSValueReplace>();
            entry->OwnsOldValue = true;
            entry->OwnsNewValue = true;
            // Null for a plain record variable or a path through a dynamic array, since the value
            // itself has become the base. The entry owns both pointers from here on.
            entry->ReplacedValue = value.release();
            entry->ReplacementValue = base.release();
            body.WithList.push_back(std::move(entry));
            if (parser_.TokenId != CSTI_Comma) break;
            parser_.NextToken();
        }
        if (!expect(CSTII_do, ecDoExpected)) return false;
        parser_.NextToken();
        // Called directly rather than through subBlock, because the body needs this block with its
        // with entries.
        if (!c_.ProcessBlock(body)) return false;
    }
    return closeRange(start, position());
}

bool StatementCompiler::tryStatement() {
    parser_.NextToken();
    const uint32_t start = position();
    // The four offsets are placeholders until the handlers' positions are known. Slot 0 is for a
    // finally, slot 1 for an except, slot 2 for a finally that follows an except, and slot 3 for
    // the end of the statement.
    EmitInstruction(block_, MakeInstruction(OpPushExceptionHandler, {NoHandlerPosition, NoHandlerPosition,
                                                                     NoHandlerPosition, NoHandlerPosition}));
    const uint32_t base = position();  // the offsets count from here
    // The slots lie behind the one-byte opcode. With start at 200 the instruction ends at 217,
    // slot 1 is at 205, and an except block that begins at 260 is stored there as 43.
    const auto setOffset = [&](uint32_t slot) { PutUInt32LE(&code()[start + 1 + 4 * slot], position() - base); };
    {
        // Covers the handler blocks as well as the protected part, so break and continue are
        // refused in all of them.
        NestingCount counted(c_.TriesInLoop);
        if (!subBlock(tTry)) return false;
        // Emitted before the handler's offset is taken, so it closes the protected code and is not
        // part of the handler.
        EmitInstruction(block_, MakeInstruction(OpPopExceptionHandler, {EndTryBlock}));
        if (parser_.TokenId == CSTII_Except) {
            parser_.NextToken();
            setOffset(1);
            if (!subBlock(tTryEnd)) return false;
            EmitInstruction(block_, MakeInstruction(OpPopExceptionHandler, {EndExceptBlock}));
            if (parser_.TokenId == CSTII_Finally) {
                setOffset(2);
                parser_.NextToken();
                if (!subBlock(tTryEnd)) return false;
                if (!expect(CSTII_end, ecEndExpected)) return false;
                // This finally comes second, so it has a slot and an end code different from those
                // of a finally that stands first.
                EmitInstruction(block_, MakeInstruction(OpPopExceptionHandler, {EndSecondFinallyBlock}));
            } else if (!expect(CSTII_end, ecEndExpected)) {
                return false;
            }
        } else {
            // A try block returns successfully only at except or finally, so finally is the one
            // left here.
            parser_.NextToken();  // finally
            setOffset(0);
            if (!subBlock(tTryEnd)) return false;
            EmitInstruction(block_, MakeInstruction(OpPopExceptionHandler, {EndFinallyBlock}));
            if (parser_.TokenId == CSTII_Except) {
                setOffset(1);
                parser_.NextToken();
                if (!subBlock(tTryEnd)) return false;
                if (!expect(CSTII_end, ecEndExpected)) return false;
                EmitInstruction(block_, MakeInstruction(OpPopExceptionHandler, {EndExceptBlock}));
            } else if (!expect(CSTII_end, ecEndExpected)) {
                return false;
            }
        }
        parser_.NextToken();
        // Where execution goes on behind the last handler.
        setOffset(3);
    }
    return closeRange(start, position());
}

// The label may not be placed yet, so the jump is emitted without a target and noted in GotoList
// for FixupLabels. The label itself must be in the procedure's LabelList already; otherwise the
// name is reported as unknown, in the spelling of the source.
bool StatementCompiler::gotoStatement() {
    c_.WriteLineInfo(block_);
    parser_.NextToken();
    if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
    TPSStringList& labels = proc().LabelList;
    const uint32_t hash = ComputeNameHash(parser_.TokenText);
    for (uint32_t i = 0; i < labels.StringCount(); ++i) {
        const std::string entry = labels.StringAt(i);
        if (entry.size() < 8 || GetUInt32LE(entry.data() + 4) != hash || entry.substr(8) != parser_.TokenText) continue;
        parser_.NextToken();
        const TPSJumpFixup jump = EmitJump(block_, OpGoto);
        std::string gotoEntry(8, '\0');
        PutUInt32LE(gotoEntry.data(), jump.End);
        // The index stays valid because placing a label overwrites its entry and does not move it.
        PutUInt32LE(gotoEntry.data() + 4, i);
        proc().GotoList.AddString(gotoEntry);
        return true;
    }
    return fail(ecUnknownIdentifier, parser_.RawTokenText);
}

}  // namespace

// ======================================================= compiler methods

bool TPSPascalCompiler::ProcessBlock(TPSBlockInfo& block) {
    if (StatementNesting >= MaxStatementNesting) {
        MakeError(ecCustomError, "Statements nested too deeply");
        return false;
    }
    // Counted only after the check, and released on return whether or not the block compiled.
    NestingCount nested(StatementNesting);
    StatementCompiler compiler(*this, block);
    return compiler.run();
}

// Completes the gotos of one finished body. The first loop requires a position for each declared
// label, even one that no goto uses, so the second can patch without meeting an unplaced target.
bool TPSPascalCompiler::FixupLabels(TPSInternalProcedure& proc) {
    TPSStringList& labels = proc.LabelList;
    for (uint32_t i = 0; i < labels.StringCount(); ++i) {
        const std::string entry = labels.StringAt(i);
        if (labelPosition(entry) == UnplacedLabel) {
            MakeError(ecUnSetLabel, entry.size() > 8 ? entry.substr(8) : std::string());
            return false;
        }
    }
    TPSStringList& gotos = proc.GotoList;
    for (uint32_t i = 0; i < gotos.StringCount(); ++i) {
        const std::string entry = gotos.StringAt(i);
        const uint32_t at = GetUInt32LE(entry.data());
        const uint32_t target = labelPosition(labels.StringAt(GetUInt32LE(entry.data() + 4)));
        // A goto met after a body may still jump into it.
        for (const auto& [first, last] : ClosedJumpRanges) {
            const bool fromInside = at >= first && at < last;
            const bool toInside = target >= first && target < last;
            if (fromInside != toInside) {
                MakeError(ecInvalidJump);
                return false;
            }
        }
        PatchJumpEntry(proc.Code, at, target);
    }
    // The ranges have served their purpose for this body and must not be applied to the gotos of
    // another.
    ClosedJumpRanges.clear();
    return true;
}
