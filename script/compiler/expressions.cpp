/*
 * Reads Pascal expressions and access paths from the parser's token stream by recursive descent
 * and turns them into trees of TPSValue nodes. Operands pass down from expression() through
 * simple() and term() to factor(), which hands names to accessPath(), and postfix() then applies
 * members, indexes and calls to the value found. Operator nodes get their type from
 * ResultTypeOfBinaryOp and are folded as soon as they are built, so a constant subexpression
 * reaches its parent as a single constant. A null value or a false result means failure and is
 * passed straight up. The nesting depth and the node count live in the compiler object, so readers
 * started inside one another draw on the same limits.
 */
#include "script/compiler/expressions.h"

#include "core/ps_utils.h"
#include "script/compiler/code_emission.h"
#include "script/compiler/compile_classes.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"
#include "script/compiler/const_folding.h"

#include <typeinfo>

namespace {

using ValuePtr = std::unique_ptr<TPSValue>;

TPSType* resolved(TPSType* type) { return ResolveTypeLink(type); }
// A missing type reads as BaseTypeReturnAddress, a kind that none of the tests in these functions
// names, so callers can compare kinds without a null check. Type links are not followed here; pass
// a resolved type where an alias may occur.
uint8_t kindOf(const TPSType* type) { return type ? uint8_t(type->BaseKind) : uint8_t(BaseTypeReturnAddress); }

bool isVariantKind(uint8_t k) { return k == BaseTypeVariant || k == BaseTypeNotificationVariant; }
bool isStringGroup(uint8_t k) { return k == BaseTypeAString || k == BaseTypePChar || k == BaseTypeAChar; }
bool isWideGroup(uint8_t k) { return isStringGroup(k) || k == BaseTypeWString || k == BaseTypeWChar; }
// Unlike isStringGroup, this leaves out BaseTypePChar: a PChar can be joined to a string with "+",
// but the comparison operators do not accept it as text.
bool isTextKind(uint8_t k) {
    return k == BaseTypeAString || k == BaseTypeAChar || k == BaseTypeWString || k == BaseTypeWChar;
}
// The type is recognised by its upper-cased name alone, so the set operators that accept an array
// operand depend on that name staying as it is.
bool isVariantArrayType(const TPSType* type) { return type && type->KeyName == "TVARIANTARRAY"; }

// Null for a null value, for a node of another class and for a data node without a value, so a
// non-null result can have its ConstValue dereferenced at once.
const TPSValueData* asConstant(const TPSValue* value) {
    const auto* data = dynamic_cast<const TPSValueData*>(value);
    return data && data->ConstValue ? data : nullptr;
}

// Used when one node takes the place of another or wraps it, so that later messages still point at
// the source text of the first.
void copyPosition(TPSValue& to, const TPSValue& from) {
    to.SourcePos = from.SourcePos;
    to.SourceRow = from.SourceRow;
    to.SourceCol = from.SourceCol;
}

// Remembers where the parser's current token stands. It has to be constructed before NextToken is
// called, or the node it is applied to points one token too far.
struct Position {
    uint32_t Pos = 0, Row = 0, Col = 0;
    explicit Position(const TPSPascalParser& p) : Pos(p.TokenPosition), Row(p.CurrentRow), Col(p.CurrentColumn()) {}
    void apply(TPSValue& value) const {
        value.SourcePos = Pos;
        value.SourceRow = Row;
        value.SourceCol = Col;
    }
};

// Stores v in the constant's own integer width.
void storeOrdinal(TIfRVariant& value, int64_t v) {
    // Values are cut to the width of the constant's type: 256 stored in a U8 becomes 0, and -1
    // becomes 255. Signed kinds are written through the unsigned member of the same width, and
    // ordinalOf reads them back through the signed one.
    switch (kindOf(value.ValueType)) {
    case BaseTypeU8:
    case BaseTypeS8:
    case BaseTypeAChar: value.U8 = uint8_t(v); break;
    case BaseTypeU16:
    case BaseTypeS16:
    case BaseTypeWChar: value.U16 = uint16_t(v); break;
    case BaseTypeS64: value.S64 = v; break;
    // The 32-bit kinds end here, enumerations among them, which matches ordinalOf reading an
    // enumeration from U32.
    default: value.U32 = uint32_t(v); break;
    }
}

// An ordinal constant extended to 64 bits by its own signedness.
bool ordinalOf(const TIfRVariant& value, int64_t& out) {
    // The same bits give different results by kind: a byte of 255 yields 255 as U8 but -1 as S8.
    switch (kindOf(value.ValueType)) {
    case BaseTypeU8:
    case BaseTypeAChar: out = value.U8; return true;
    case BaseTypeS8: out = value.S8; return true;
    case BaseTypeU16:
    case BaseTypeWChar: out = value.U16; return true;
    case BaseTypeS16: out = value.S16; return true;
    case BaseTypeU32:
    case BaseTypeEnum: out = value.U32; return true;
    case BaseTypeS32: out = value.S32; return true;
    case BaseTypeS64: out = value.S64; return true;
    // out keeps what the caller put there, which is why callers that ignore the result set their
    // variable to 0 first.
    default: return false;
    }
}

}  // namespace

// ================================================================ reader

namespace {

// One reader serves a single ReadExpression or ReadAccessPath call. Its methods expect the parser
// to stand on the first token of what they read and, on success, leave it on the first token after
// it.
class ExpressionReader {
public:
    ExpressionReader(TPSPascalCompiler& compiler, TPSBlockInfo& block)
        : c_(compiler), block_(block), parser_(compiler.Parser), model_(compiler.CompileModel()) {}

    // The loosest level: comparisons, "in" and "is". In "a = b + c * 2" the right operand comes
    // back from simple() as the whole sum. The loop groups to the left, so "a = b = c" means "(a =
    // b) = c".
    ValuePtr expression() {
        ValuePtr left = simple();
        while (left) {
            TPSBinOperatorType op;
            switch (parser_.TokenId) {
            case CSTI_Equal: op = otEqual; break;
            case CSTI_NotEqual: op = otNotEqual; break;
            case CSTI_Greater: op = otGreater; break;
            case CSTI_GreaterEqual: op = otGreaterEqual; break;
            case CSTI_Less: op = otLess; break;
            case CSTI_LessEqual: op = otLessEqual; break;
            case CSTII_in: op = otIn; break;
            case CSTII_Is: op = otIs; break;
            default: return left;
            }
            // Taken while the operator is still the current token, so the node and a type mismatch
            // message carry the operator's position and not that of the right operand.
            const Position at(parser_);
            parser_.NextToken();
            ValuePtr right = simple();
            if (!right) return nullptr;
            left = binary(std::move(left), std::move(right), op, at);
        }
        return left;
    }

    ValuePtr accessPath(TPSPascalCompiler::TPSAccessPathMode mode);

private:
    // Handles the adding operators, grouped to the left: "10 - 3 - 2" first becomes 7 and then 5.
    // When binary() fails, left turns null, which ends the loop and returns the failure.
    ValuePtr simple() {
        ValuePtr left = term();
        while (left) {
            TPSBinOperatorType op;
            switch (parser_.TokenId) {
            case CSTI_Plus: op = otAdd; break;
            case CSTI_Minus: op = otSub; break;
            case CSTII_or: op = otOr; break;
            case CSTII_xor: op = otXor; break;
            default: return left;
            }
            const Position at(parser_);
            parser_.NextToken();
            ValuePtr right = term();
            if (!right) return nullptr;
            left = binary(std::move(left), std::move(right), op, at);
        }
        return left;
    }

    // The tightest binary level. Both "/" and "div" become otDiv here, and only the slash flag
    // passed to binary() keeps them apart.
    ValuePtr term() {
        ValuePtr left = factor();
        while (left) {
            TPSBinOperatorType op;
            switch (parser_.TokenId) {
            case CSTI_Multiply: op = otMul; break;
            case CSTI_Divide:
            case CSTII_div: op = otDiv; break;
            case CSTII_mod: op = otMod; break;
            case CSTII_and: op = otAnd; break;
            case CSTII_shl: op = otShl; break;
            case CSTII_shr: op = otShr; break;
            case CSTII_As: op = otAs; break;
            default: return left;
            }
            // Must be read before NextToken replaces the operator token.
            const bool slash = parser_.TokenId == CSTI_Divide;
            const Position at(parser_);
            parser_.NextToken();
            ValuePtr right = factor();
            if (!right) return nullptr;
            left = binary(std::move(left), std::move(right), op, at, slash);
        }
        return left;
    }

    // Every recursion of the reader passes through here. The count goes
    // down again also when an exception (memory running out) passes.
    ValuePtr factor() {
        // Tested before the count goes up, so a refused call leaves the depth as it was.
        if (c_.ExpressionNesting >= MaxExpressionNesting) return tooComplex();
        // The pre-increment yields the counter itself, so depth refers to the compiler's own
        // ExpressionNesting and not to a copy. The destructor lowers it on each way out of
        // readFactor.
        struct Nested {
            uint32_t& depth;
            ~Nested() { --depth; }
        } nested{++c_.ExpressionNesting};
        return readFactor();
    }

    ValuePtr readFactor();
    ValuePtr pseudoRoutine(const std::string& name);
    ValuePtr typeForm(TPSType* type, const Position& at);
    // On false, value may already have been moved into a half-built node, so the caller has to
    // drop it and return.
    bool postfix(ValuePtr& value, TPSPascalCompiler::TPSAccessPathMode mode);
    bool memberStep(ValuePtr& value, const std::string& upperName, const std::string& displayName, const Position& at,
                    bool implicit, bool& found);
    bool propertyAccess(ValuePtr& value, TPSCompileTimeClass& cls, TPSNativeClassItem& item, const Position& at);
    bool readArguments(TPSParameters& arguments);
    ValuePtr callOf(uint32_t procNo, const Position& at);
    ValuePtr unary(ValuePtr operand, TPSUnOperatorType op, TPSType* type, const Position& at);
    // slash: otDiv written "/".
    ValuePtr binary(ValuePtr left, ValuePtr right, TPSBinOperatorType op, const Position& at, bool slash = false);

    // Charges one node against the limit of the whole expression. Folding gives nothing back: "1 +
    // 2" costs three, two for the constants and one for the operator, although a single constant
    // remains. A false result has already been reported.
    bool countNode() {
        if (++c_.ExpressionNodes <= MaxExpressionNodes) return true;
        tooComplex();
        return false;
    }
    // Once the limit is passed, further calls may fail while the reader backs out. complained_
    // keeps that to one message per reader.
    ValuePtr tooComplex() {
        if (!complained_) c_.MakeError(ecCustomError, "Expression too complex");
        complained_ = true;
        return nullptr;
    }
    ValuePtr fail(TPSPascalCompilerErrorType kind, std::string_view param = {}) {
        c_.MakeError(kind, param);
        return nullptr;
    }
    // For errors found only after the parser has moved on, such as an operator whose operand types
    // turn out not to fit once the right side is read.
    ValuePtr failAt(TPSPascalCompilerErrorType kind, const Position& at, std::string_view param = {}) {
        c_.MakeError(kind, param).SetSourcePosition(at.Pos, at.Row, at.Col);
        return nullptr;
    }
    // Steps over the token only when it matches; on a mismatch the parser stays where it is.
    bool expect(TPSPasToken token, TPSPascalCompilerErrorType kind) {
        if (parser_.TokenId != token) {
            c_.MakeError(kind);
            return false;
        }
        parser_.NextToken();
        return true;
    }
    // May return null for a value without a type; kindOf accepts that.
    TPSType* typeOf(const TPSValue* value) { return resolved(c_.GetValueType(&block_, value)); }
    // Takes over the value. A null value is passed on as a failure without a message of its own,
    // so the result of a step that already reported an error can be handed in directly.
    ValuePtr constant(TIfRVariantPtr value, const Position& at) {
        if (!value || !countNode()) return nullptr;
        auto data = std::make_unique<TPSValueData>();
        at.apply(*data);
        data->ConstValue = std::move(value);
        return data;
    }
    // Used for type numbers that are passed as arguments to cast and constructor routines.
    TIfRVariantPtr u32Constant(uint32_t v) {
        auto value = NewConstValue(model_.FindBaseType(BaseTypeU32));
        value->U32 = v;
        return value;
    }

    // These are references, so a reader must not outlive the compiler or the block it was made
    // for.
    TPSPascalCompiler& c_;
    TPSBlockInfo& block_;
    TPSPascalParser& parser_;
    TPSCompileModel& model_;
    bool complained_ = false;
};

// ----------------------------------------------------------------- factors

ValuePtr ExpressionReader::readFactor() {
    // Kept before any token is consumed, so the node points at the start of the factor, such as
    // the minus sign or the opening bracket.
    const Position at(parser_);
    switch (parser_.TokenId) {
    // Parentheses leave no node of their own; the inner value is returned with its own position.
    // No postfix is read after the closing one.
    case CSTI_OpenRound: {
        parser_.NextToken();
        ValuePtr inner = expression();
        if (!inner) return nullptr;
        if (!expect(CSTI_CloseRound, ecCloseRoundExpected)) return nullptr;
        return inner;
    }
    // A bracket list is built as an array of values whatever it is used for. Whether it becomes a
    // set is decided later, for instance in binary() when it stands to the right of "in".
    case CSTI_OpenBlock: {
        parser_.NextToken();
        if (!countNode()) return nullptr;
        auto array = std::make_unique<TPSValueArray>();
        at.apply(*array);
        if (parser_.TokenId == CSTI_CloseBlock) {
            parser_.NextToken();
            return array;
        }
        while (true) {
            ValuePtr element = expression();
            // FoldConstants does not descend into array nodes, so elements have to be folded here.
            // After a comma another element is required: "[1, ]" ends in a syntax error at the
            // bracket.
            if (!element || !c_.FoldConstants(block_, element)) return nullptr;
            array->AddElement(std::move(element));
            if (parser_.TokenId == CSTI_Comma) {
                parser_.NextToken();
                continue;
            }
            if (!expect(CSTI_CloseBlock, ecCloseBlockExpected)) return nullptr;
            return array;
        }
    }
    case CSTI_Plus:
        parser_.NextToken();
        return term();
    // The sign covers a whole term, so "-7 mod 4" reads "7 mod 4" first, giving 3, and then
    // negates it to -3. In "-2 + 5" the term ends at the plus, which gives 3.
    case CSTI_Minus: {
        parser_.NextToken();
        ValuePtr operand = term();
        if (!operand) return nullptr;
        // Fetched in a statement of its own because the operand is moved in the call below, and
        // the order in which arguments are evaluated is not fixed.
        TPSType* type = typeOf(operand.get());
        return unary(std::move(operand), otMinus, type, at);
    }
    // Binds tighter than the minus sign: only one factor is read, so "not a and b" means "(not a)
    // and b".
    case CSTII_not: {
        parser_.NextToken();
        ValuePtr operand = factor();
        if (!operand) return nullptr;
        TPSType* type = typeOf(operand.get());
        return unary(std::move(operand), otNot, type, at);
    }
    case CSTI_Integer:
    case CSTI_HexInt: {
        // The literal is converted from the current token's text, so this has to come before
        // NextToken.
        TIfRVariantPtr value = c_.ReadIntegerLiteral(parser_.TokenText);
        if (!value) return nullptr;
        parser_.NextToken();
        return constant(std::move(value), at);
    }
    case CSTI_Real: {
        TIfRVariantPtr value = c_.ReadRealLiteral(parser_.TokenText);
        if (!value) return nullptr;
        parser_.NextToken();
        return constant(std::move(value), at);
    }
    case CSTI_String:
    case CSTI_Char: {
        // No NextToken follows, unlike in the number cases: moving past the literal is left to
        // ReadStringLiteral.
        TIfRVariantPtr value = c_.ReadStringLiteral();
        if (!value) return nullptr;
        return constant(std::move(value), at);
    }
    case CSTI_AddressOf: {
        parser_.NextToken();
        if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
        // Only a script routine has an address a procedural value can hold.
        const uint32_t hash = ComputeNameHash(parser_.TokenText);
        // Runs from the last procedure to the first, so the later of two with the same name is
        // taken. Testing before the decrement keeps the unsigned index valid, also when there are
        // no procedures.
        for (uint32_t i = model_.ProcedureCount(); i-- > 0;) {
            auto* proc = dynamic_cast<TPSInternalProcedure*>(model_.ProcedureAt(i));
            if (!proc || proc->KeyHash != hash || proc->KeyName != parser_.TokenText) continue;
            parser_.NextToken();
            if (!countNode()) return nullptr;
            proc->MarkProcUsed();
            auto address = std::make_unique<TPSValueProcPtr>();
            at.apply(*address);
            address->ProcIndex = i;
            return address;
        }
        return fail(ecUnknownIdentifier, parser_.RawTokenText);
    }
    case CSTII_nil: {
        parser_.NextToken();
        if (!countNode()) return nullptr;
        auto nil = std::make_unique<TPSValueNil>();
        at.apply(*nil);
        return nil;
    }
    // Both become casts, to AChar for Chr and to U32 for Ord, and fold at once for constants. The
    // constant 321 given to Chr is stored in one byte and becomes character 65.
    case CSTII_Chr:
    case CSTII_Ord: {
        const bool chr = parser_.TokenId == CSTII_Chr;
        parser_.NextToken();
        if (!expect(CSTI_OpenRound, ecOpenRoundExpected)) return nullptr;
        ValuePtr operand = expression();
        if (!operand) return nullptr;
        const uint8_t k = kindOf(typeOf(operand.get()));
        const bool fits = chr ? IsIntegerKind(k)
                              : (IsIntegerKind(k) || k == BaseTypeAChar || k == BaseTypeWChar || k == BaseTypeEnum);
        if (!fits) return fail(ecTypeMismatch);
        if (!expect(CSTI_CloseRound, ecCloseRoundExpected)) return nullptr;
        return unary(std::move(operand), otCast, model_.FindBaseType(chr ? BaseTypeAChar : BaseTypeU32), at);
    }
    case CSTI_Identifier: {
        const std::string& name = parser_.TokenText;
        // Compared before any lookup, so in an expression these names do not reach a variable or
        // routine declared under the same name.
        if (name == "SUCC" || name == "PRED" || name == "ASSIGNED") return pseudoRoutine(name);
        return accessPath(TPSPascalCompiler::apExpression);
    }
    default: return fail(ecSyntaxError);
    }
}

ValuePtr ExpressionReader::pseudoRoutine(const std::string& name) {
    const Position at(parser_);
    // name refers to the parser's own token text, which changes with the next token, so a copy is
    // needed for the comparisons further down.
    const std::string which = name;
    parser_.NextToken();
    if (!expect(CSTI_OpenRound, ecOpenRoundExpected)) return nullptr;
    if (which == "ASSIGNED") {
        // Read as an access path and not as an expression, so the operand has to begin with an
        // identifier; "nil" is refused here.
        ValuePtr operand = accessPath(TPSPascalCompiler::apExpression);
        if (!operand) return nullptr;
        TPSType* type = typeOf(operand.get());
        const uint8_t k = kindOf(type);
        if (k != BaseTypeClass && k != BaseTypePChar && k != BaseTypeAString) return fail(ecTypeMismatch);
        if (!expect(CSTI_CloseRound, ecCloseRoundExpected)) return nullptr;
        const int32_t procNo = c_.FindProc("!ASSIGNED");
        // Tells the two failures apart: a missing routine is reported here, while countNode has
        // already reported its own.
        if (procNo < 0 || !countNode()) return procNo < 0 ? fail(ecInternalError, "!ASSIGNED") : nullptr;
        auto call = std::make_unique<TPSValueProcNo>();
        at.apply(*call);
        call->ProcIndex = uint32_t(procNo);
        // This call does not go through ValidateCallArguments, so its result type, expected type
        // and parameter mode are filled in by hand.
        call->ResultType = model_.BooleanType;
        TPSParameter* argument = call->Arguments->AddArgument();
        argument->ArgumentValue = std::move(operand);
        argument->ExpectedType = type;  // passed as it is: the routine tests the handle
        argument->ParamMode = pmIn;
        return call;
    }
    ValuePtr operand = expression();
    if (!operand) return nullptr;
    TPSType* type = typeOf(operand.get());
    const uint8_t k = kindOf(type);
    if (!IsIntegerKind(k) && k != BaseTypeEnum) return fail(ecTypeMismatch);
    if (!expect(CSTI_CloseRound, ecCloseRoundExpected)) return nullptr;
    const bool succ = which == "SUCC";
    if (const TPSValueData* data = asConstant(operand.get())) {
        // x + 1 folded in x's own type and width.
        int64_t v = 0;
        ordinalOf(*data->ConstValue, v);
        // The copy keeps x's type, so the step wraps in that width: the successor of the U8
        // constant 255 is computed as 256 and stored as 0.
        auto result = DuplicateConstValue(*data->ConstValue);
        storeOrdinal(*result, succ ? v + 1 : v - 1);
        return constant(std::move(result), at);
    }
    // Built by hand instead of through binary(), which would take the type ResultTypeOfBinaryOp
    // chooses. This way the result keeps x's own type, for example its enumeration.
    auto one = NewConstValue(model_.FindBaseType(BaseTypeS32));
    one->S32 = 1;
    ValuePtr right = constant(std::move(one), at);
    if (!right || !countNode()) return nullptr;
    auto op = std::make_unique<TPSBinValueOp>();
    at.apply(*op);
    op->LeftOperand = std::move(operand);
    op->RightOperand = std::move(right);
    op->Operator = succ ? otAdd : otSub;
    op->ResultType = type;
    return op;
}

// ------------------------------------------------------------- operators

ValuePtr ExpressionReader::unary(ValuePtr operand, TPSUnOperatorType op, TPSType* type, const Position& at) {
    // The value returned need not be a unary node: over a constant operand, folding puts the
    // computed constant in its place.
    if (!countNode()) return nullptr;
    auto node = std::make_unique<TPSUnValueOp>();
    at.apply(*node);
    node->Operand = std::move(operand);
    node->Operator = op;
    node->ResultType = type;
    ValuePtr result = std::move(node);
    if (!c_.FoldConstants(block_, result)) return nullptr;
    return result;
}

// Builds the node for one operator from two finished operands. In "2 * 3 + x" the first call
// returns the constant 6, which then arrives as the left operand of the second. Type errors are
// reported at the operator.
ValuePtr ExpressionReader::binary(ValuePtr left, ValuePtr right, TPSBinOperatorType op, const Position& at, bool slash) {
    if (op == otIn) {
        // x in [a, b]: the constructor becomes a set of x's type.
        if (auto* array = dynamic_cast<TPSValueArray*>(right.get())) {
            TPSType* elementType = typeOf(left.get());
            const uint8_t k = kindOf(elementType);
            TPSType* setElement = nullptr;
            // Enumerations, AChar and U8 serve as element types directly. Other integer kinds use
            // a set of U8, so an S32 x is tested against a set of bytes. An enumeration whose
            // highest value does not fit in MaxSetBits is refused below.
            if (k == BaseTypeEnum || k == BaseTypeAChar || k == BaseTypeU8) setElement = elementType;
            else if (IsIntegerKind(k)) setElement = model_.FindBaseType(BaseTypeU8);
            const auto* enumType = TypeAs<TPSEnumType>(elementType);
            if (!setElement || (enumType && enumType->HighestValue >= MaxSetBits))
                return failAt(ecTypeMismatch, at);
            // A new set type is made for each such constructor and handed to the model, which owns
            // it from then on, so the raw pointer stays usable for the nodes.
            auto set = std::make_unique<TPSSetType>();
            set->BaseKind = BaseTypeSet;
            set->ElementType = setElement;
            TPSSetType* setType = model_.AddType(std::move(set));
            (void)array;
            // Has to happen before the result type is asked for, because for "in"
            // ResultTypeOfBinaryOp accepts nothing but a set type on the right.
            if (!c_.PrepareOperand(block_, right, setType)) return nullptr;
        }
    }
    // Needs both operands in place, so it comes before they are moved into the node. It also gives
    // the warnings about constant Boolean operands.
    TPSType* type = c_.ResultTypeOfBinaryOp(block_, left.get(), right.get(), op);
    if (!type) return failAt(ecTypeMismatch, at);
    if (!countNode()) return nullptr;
    auto node = std::make_unique<TPSBinValueOp>();
    at.apply(*node);
    node->LeftOperand = std::move(left);
    node->RightOperand = std::move(right);
    node->Operator = op;
    node->ResultType = type;
    // Set before folding, which treats an integer "/" differently from "div".
    node->WrittenAsSlash = slash;
    ValuePtr result = std::move(node);
    if (!c_.FoldConstants(block_, result)) return nullptr;
    return result;
}

// ------------------------------------------------------------- arguments

bool ExpressionReader::readArguments(TPSParameters& arguments) {
    // A call without parentheses is valid and gives an empty list, the same as "()". Neither the
    // number of arguments nor their types are looked at here; the callers check those with
    // ValidateCallArguments.
    if (parser_.TokenId != CSTI_OpenRound) return true;
    parser_.NextToken();
    if (parser_.TokenId == CSTI_CloseRound) {
        parser_.NextToken();
        return true;
    }
    while (true) {
        // After a comma an argument must follow: in "(1, )" this call meets the closing
        // parenthesis and fails with a syntax error.
        ValuePtr argument = expression();
        if (!argument) return false;
        arguments.AddArgument()->ArgumentValue = std::move(argument);
        if (parser_.TokenId == CSTI_CloseRound) {
            parser_.NextToken();
            return true;
        }
        if (!expect(CSTI_Comma, ecCommaExpected)) return false;
    }
}

// Reads and checks a call whose routine name has just been passed. The parameter header comes from
// the script routine itself or from the registered routine behind an external one; without either
// the call cannot be checked and ends as an internal error.
ValuePtr ExpressionReader::callOf(uint32_t procNo, const Position& at) {
    TPSProcedure* proc = model_.ProcedureAt(procNo);
    TPSParametersDecl* header = nullptr;
    if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc)) {
        // Marked before the arguments are read, so the routine counts as used even when the call
        // turns out to be faulty.
        internal->MarkProcUsed();
        header = internal->ParamHeader.get();
    } else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc); external && external->RegProc) {
        header = external->RegProc->ParamHeader.get();
    }
    if (!header) return fail(ecInternalError, "call");
    if (!countNode()) return nullptr;
    auto call = std::make_unique<TPSValueProcNo>();
    at.apply(*call);
    call->ProcIndex = procNo;
    if (!readArguments(*call->Arguments) || !c_.ValidateCallArguments(&block_, *call->Arguments, *header)) return nullptr;
    // Null for a routine without a result, in which case the call node has no type.
    call->ResultType = header->ResultType;
    return call;
}

// ---------------------------------------------------------- access paths

ValuePtr ExpressionReader::accessPath(TPSPascalCompiler::TPSAccessPathMode mode) {
    // Resolves a name by trying the numbered scopes in order and stops at the first that knows it,
    // so a parameter hides a local or global variable, and a global hides a type, routine or
    // constant. apVariable skips the with members and refuses types and routines; constants are
    // accepted only in apExpression.
    if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
    const Position at(parser_);
    // Both spellings are copied because the token text changes once the parser moves on, while
    // later error messages still need the name.
    const std::string name = parser_.TokenText;
    const std::string written = parser_.RawTokenText;
    const uint32_t hash = ComputeNameHash(name);
    TPSInternalProcedure* proc = block_.BlockProc;
    const bool hasResult = proc && proc->ParamHeader && proc->ParamHeader->ResultType;
    // Tells the OnUseVariable callback, if one is set, what the name was resolved to. The number
    // counts within its kind; for parameters it is the shifted index that includes the Result
    // slot.
    const auto used = [&](TPSVariableType kind, uint32_t number) {
        if (c_.OnUseVariable)
            c_.OnUseVariable(c_, kind, int32_t(number), int32_t(block_.BlockProcIndex), at.Pos, std::string());
    };
    // Charged for the path itself. Constants and calls found on the way add their own nodes to
    // this.
    if (!countNode()) return nullptr;

    // 1. Members of the records and objects of the enclosing with statements.
    if (mode != TPSPascalCompiler::apVariable) {
        // Innermost first: from this block out through its owners, and within a block from the
        // last with entry to the first, so "with a, b do" looks in b before a.
        for (TPSBlockInfo* b = &block_; b; b = b->OwnerBlock) {
            for (size_t i = b->WithList.size(); i-- > 0;) {
                const auto* entry = dynamic_cast<const TPSValueReplace*>(b->WithList[i].get());
                const auto* base = entry ? dynamic_cast<const TPSValueVar*>(entry->ReplacementValue) : nullptr;
                // Works on a copy because memberStep adds the member to the variable it is given;
                // the with entry itself has to stay as it is for the next name.
                ValuePtr value = base ? CopyVariable(*base, true) : nullptr;
                if (!value) continue;
                at.apply(*value);
                bool found = false;
                // False means an error was already reported and ends the search. True with found
                // unset only means that this entry has no such member, so the next one is tried.
                if (!memberStep(value, name, written, at, true, found)) return nullptr;
                if (!found) continue;
                if (!postfix(value, mode)) return nullptr;
                return value;
            }
        }
    }
    ValuePtr value;
    // 2. to 5. Result, parameters, locals, globals.
    if (name == "RESULT") {
        // In a routine without a result the name is an error at once; parameters and variables
        // called the same are not searched.
        if (!hasResult) return fail(ecUnknownIdentifier, written);
        proc->MarkResultUsed();
        auto param = std::make_unique<TPSValueParamVar>();
        param->ParamIndex = 0;
        value = std::move(param);
        used(ivtParam, 0);
    }
    if (!value && proc && proc->ParamHeader) {
        const TPSParametersDecl& header = *proc->ParamHeader;
        for (uint32_t i = 0; i < header.ParamCount(); ++i) {
            if (header.ParamAt(i)->KeyName != name) continue;
            auto param = std::make_unique<TPSValueParamVar>();
            // With a result, slot 0 belongs to Result and the first declared parameter gets index
            // 1. Without one, the first parameter has index 0.
            param->ParamIndex = i + (hasResult ? 1 : 0);
            used(ivtParam, param->ParamIndex);
            value = std::move(param);
            break;
        }
    }
    if (!value && proc) {
        for (uint32_t i = 0; i < proc->LocalVarCount(); ++i) {
            TPSProcVar* local = proc->LocalVarAt(i);
            // The hash comparison rejects most other names cheaply; the name itself still decides,
            // since two names can share a hash.
            if (local->KeyHash != hash || local->KeyName != name) continue;
            local->MarkProcVarUsed();
            auto var = std::make_unique<TPSValueLocalVar>();
            var->LocalVarIndex = i;
            value = std::move(var);
            used(ivtVariable, i);
            break;
        }
    }
    if (!value) {
        for (uint32_t i = 0; i < model_.VarList.size(); ++i) {
            TPSVar* global = model_.VarList[i].get();
            if (global->KeyHash != hash || global->KeyName != name) continue;
            global->MarkVarUsed();
            auto var = std::make_unique<TPSValueGlobalVar>();
            var->GlobalVarIndex = i;
            value = std::move(var);
            used(ivtGlobal, i);
            break;
        }
    }
    // Shared end of the variable cases. Up to this point the parser still stands on the name, so
    // postfix starts at the token behind it.
    if (value) {
        at.apply(*value);
        parser_.NextToken();
        if (!postfix(value, mode)) return nullptr;
        return value;
    }
    // 6. A type.
    if (TPSType* type = c_.LookupType(name)) {
        if (mode == TPSPascalCompiler::apVariable) return fail(ecVariableExpected, written);
        parser_.NextToken();
        value = typeForm(type, at);
        if (!value || !postfix(value, mode)) return nullptr;
        return value;
    }
    // 7. A routine.
    if (const int32_t procNo = c_.FindProc(name); procNo >= 0) {
        if (mode == TPSPascalCompiler::apVariable) return fail(ecVariableExpected, written);
        parser_.NextToken();
        value = callOf(uint32_t(procNo), at);
        if (!value || !postfix(value, mode)) return nullptr;
        return value;
    }
    // 8. A constant.
    for (const auto& declared : model_.ConstantList) {
        if (declared->KeyHash != hash || declared->KeyName != name) continue;
        // A constant has no storage to assign to or pass by reference, so the other modes report
        // that a variable is expected.
        if (mode != TPSPascalCompiler::apExpression) return fail(ecVariableExpected, written);
        parser_.NextToken();
        model_.MarkTypeUsed(declared->ConstValue->ValueType);
        // A copy is essential: folding writes its result into the left operand's value, so with K
        // = 5 the expression "K + 1" would otherwise turn the declared K into 6.
        return constant(DuplicateConstValue(*declared->ConstValue), at);
    }
    return fail(ecUnknownIdentifier, written);
}

// Covers the three uses of a type name, chosen by the token after it: "T(x)" is a cast,
// "T.Name(...)" a constructor call, and a bare name a type reference constant as used by "is" and
// "as".
ValuePtr ExpressionReader::typeForm(TPSType* type, const Position& at) {
    type = resolved(type);
    if (parser_.TokenId == CSTI_OpenRound) {
        parser_.NextToken();
        ValuePtr operand = expression();
        if (!operand) return nullptr;
        if (!expect(CSTI_CloseRound, ecCloseRoundExpected)) return nullptr;
        TPSType* source = typeOf(operand.get());
        const uint8_t sk = kindOf(source), tk = kindOf(type);
        const bool objects = (sk == BaseTypeClass || sk == BaseTypeInterface) && (tk == BaseTypeClass || tk == BaseTypeInterface);
        // Casts between different class or interface types become a call of the source type's cast
        // routine with two arguments, the object and the number of the target type. A cast to the
        // same type takes the ordinary way below.
        if (objects && source != type) {
            int32_t procNo = -1;
            bool found = false;
            if (auto* cls = TypeAs<TPSClassType>(source); cls && cls->ScriptClass) found = cls->ScriptClass->CastProc(type, procNo);
            if (auto* intf = TypeAs<TPSInterfaceType>(source); intf && intf->ScriptInterface)
                found = intf->ScriptInterface->InterfaceCastProc(type, procNo);
            // The source type offers no routine for this target, or has no script class or
            // interface attached that could be asked.
            if (!found) return fail(ecTypeMismatch);
            if (!countNode()) return nullptr;
            auto call = std::make_unique<TPSValueProcNo>();
            at.apply(*call);
            call->ProcIndex = uint32_t(procNo);
            call->ResultType = type;
            TPSParameter* value = call->Arguments->AddArgument();
            value->ArgumentValue = std::move(operand);
            value->ExpectedType = source;
            TPSParameter* number = call->Arguments->AddArgument();
            // The number is taken from the type MarkTypeUsed returns, so the target is marked as
            // used before its number is read.
            number->ArgumentValue = constant(u32Constant(model_.MarkTypeUsed(type)->ImageTypeNumber), at);
            if (!number->ArgumentValue) return nullptr;
            number->ExpectedType = model_.FindBaseType(BaseTypeU32);
            return call;
        }
        // The remaining casts become a unary node. Over a constant it folds at once, so 300 cast
        // to a U8 type gives 44; a constant that foldCast does not accept is reported as a type
        // mismatch.
        if (!IsCompatibleType(type, source, true)) return fail(ecTypeMismatch);
        return unary(std::move(operand), otCast, type, at);
    }
    if (parser_.TokenId == CSTI_Period) {
        auto* classType = TypeAs<TPSClassType>(type);
        if (!classType || !classType->ScriptClass) return fail(ecClassTypeExpected);
        parser_.NextToken();
        if (parser_.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
        TPSCompileTimeClass& cls = *classType->ScriptClass;
        TPSNativeClassItem* item = nullptr;
        int32_t procNo = -1;
        // The name must be a constructor and also have a routine that can be called; either one
        // missing counts as an unknown identifier.
        if (!cls.FindConstructor(parser_.TokenText, item) || !cls.ConstructorCallProc(*item, procNo))
            return fail(ecUnknownIdentifier, parser_.RawTokenText);
        parser_.NextToken();
        TPSParametersDecl header;
        cls.ItemParamHeader(*item, header);
        if (!countNode()) return nullptr;
        auto call = std::make_unique<TPSValueProcNo>();
        at.apply(*call);
        call->ProcIndex = uint32_t(procNo);
        if (!readArguments(*call->Arguments) || !c_.ValidateCallArguments(&block_, *call->Arguments, header)) return nullptr;
        // A constructor's value has the type it was called on, whatever the header says.
        call->ResultType = type;
        // Goes in front only after ValidateCallArguments, which compares the written arguments
        // with a header that does not list this one. For a constructor it is the number of the
        // class type, since there is no object yet.
        auto self = std::make_unique<TPSParameter>();
        self->ArgumentValue = constant(u32Constant(model_.MarkTypeUsed(type)->ImageTypeNumber), at);
        if (!self->ArgumentValue) return nullptr;
        self->ExpectedType = model_.FindBaseType(BaseTypeU32);
        call->Arguments->ArgumentList.insert(call->Arguments->ArgumentList.begin(), std::move(self));
        return call;
    }
    // The type itself travels in TypeValue, which is where ResultTypeOfBinaryOp finds the target
    // of "as".
    auto value = NewConstValue(model_.FindBaseType(BaseTypeTypeRef, false));
    value->TypeValue = type;
    return constant(std::move(value), at);
}

// One member step on a record or object value. implicit: the member name
// is the current token itself (a with statement's member), and a name that
// is no member is not an error (found stays false).
bool ExpressionReader::memberStep(ValuePtr& value, const std::string& upperName, const std::string& displayName,
                                  const Position& at, bool implicit, bool& found) {
    // There are three outcomes: false for a reported error, true with found set when value now
    // stands for the member, and true with found unset when nothing matched and no token was
    // consumed.
    found = false;
    TPSType* type = typeOf(value.get());
    if (auto* record = TypeAs<TPSRecordType>(type)) {
        const uint32_t hash = ComputeNameHash(upperName);
        for (uint32_t i = 0; i < record->RecordFieldCount(); ++i) {
            const TPSRecordFieldTypeDef* field = record->RecordFieldAt(i);
            if (field->KeyHash != hash || field->KeyName != upperName) continue;
            // Fields are reached by extending a variable's path, so a record that is not a
            // variable, such as a function's result, is refused.
            auto* var = dynamic_cast<TPSValueVar*>(value.get());
            if (!var) {
                c_.MakeError(ecVariableExpected);
                return false;
            }
            // The field is appended by index and no new value node is made. For "r.p.y", with p
            // the first field of r and y the second field of p, the variable ends up with the
            // steps 0 and 1.
            auto step = std::make_unique<TPSSubNumber>();
            step->SubIndex = i;
            step->ItemType = field->FieldType;
            var->AddSubItem(std::move(step));
            parser_.NextToken();
            found = true;
            return true;
        }
        if (implicit) return true;
        c_.MakeError(ecUnknownIdentifier, upperName);
        return false;
    }
    auto* classType = TypeAs<TPSClassType>(type);
    // No script class to ask, so nothing is found and nothing reported. Within a with statement
    // the search goes on; postfix turns it into an unknown identifier.
    if (!classType || !classType->ScriptClass) return true;
    TPSCompileTimeClass& cls = *classType->ScriptClass;
    TPSNativeClassItem* item = nullptr;
    int32_t procNo = -1;
    // Methods are tried before properties. A method for which no call routine can be had falls
    // through to the property lookup.
    if (cls.FindMethod(upperName, item) && cls.MethodCallProc(*item, procNo)) {
        parser_.NextToken();
        found = true;
        TPSParametersDecl header;
        cls.ItemParamHeader(*item, header);
        if (!countNode()) return false;
        auto call = std::make_unique<TPSValueProcNo>();
        at.apply(*call);
        call->ProcIndex = uint32_t(procNo);
        if (!readArguments(*call->Arguments) || !c_.ValidateCallArguments(&block_, *call->Arguments, header)) return false;
        call->ResultType = header.ResultType;
        // The object becomes the first argument only after the written ones were validated,
        // because the header does not count it. It is moved out of value before value is replaced
        // by the call.
        auto self = std::make_unique<TPSParameter>();
        self->ExpectedType = type;
        self->ArgumentValue = std::move(value);
        call->Arguments->ArgumentList.insert(call->Arguments->ArgumentList.begin(), std::move(self));
        value = std::move(call);
        return true;
    }
    if (cls.FindProperty(upperName, item)) {
        parser_.NextToken();
        found = true;
        return propertyAccess(value, cls, *item, at);
    }
    if (implicit) return true;
    c_.MakeError(ecUnknownIdentifier, displayName);
    return false;
}

// Turns a property into a call of its read or write routine. Which of the two is settled by
// whether ":=" follows the indexes, so an assignment to a property is complete here and leaves
// none for the caller.
bool ExpressionReader::propertyAccess(ValuePtr& value, TPSCompileTimeClass& cls, TPSNativeClassItem& item,
                                      const Position& at) {
    // Fetched now because value is moved into the argument list at the end.
    TPSType* selfType = typeOf(value.get());
    TPSParametersDecl header;
    cls.ItemParamHeader(item, header);
    if (!countNode()) return false;
    auto call = std::make_unique<TPSValueProcNo>();
    at.apply(*call);
    // A property with parameters must be given its indexes in brackets; "P[1, 2]" adds two
    // arguments.
    if (header.ParamCount() > 0) {
        if (!expect(CSTI_OpenBlock, ecOpenBlockExpected)) return false;
        while (true) {
            ValuePtr index = expression();
            if (!index) return false;
            call->Arguments->AddArgument()->ArgumentValue = std::move(index);
            if (parser_.TokenId == CSTI_Comma) {
                parser_.NextToken();
                continue;
            }
            if (!expect(CSTI_CloseBlock, ecCloseBlockExpected)) return false;
            break;
        }
    }
    int32_t procNo = -1;
    TPSType* propertyType = header.ResultType;
    // For "obj.P[2] := x" the arguments are collected as 2 and x and checked against the index
    // parameter plus one added for the value. With the object put in front, the routine receives
    // obj, 2, x.
    if (parser_.TokenId == CSTI_Assignment) {
        if (!cls.PropertyWriteProc(item, procNo)) {
            c_.MakeError(ecReadOnlyProperty);
            return false;
        }
        parser_.NextToken();
        ValuePtr written = expression();
        if (!written) return false;
        call->Arguments->AddArgument()->ArgumentValue = std::move(written);
        // header is filled for this call alone, so it can be extended with the value parameter and
        // stripped of its result without affecting the property's declaration.
        TPSParameterDecl* last = header.AddParam();
        last->ParamType = propertyType;
        last->ParamMode = pmIn;
        header.ResultType = nullptr;
    } else if (!cls.PropertyReadProc(item, procNo)) {
        c_.MakeError(ecWriteOnlyProperty);
        return false;
    }
    call->ProcIndex = uint32_t(procNo);
    if (!c_.ValidateCallArguments(&block_, *call->Arguments, header)) return false;
    call->ResultType = header.ResultType;
    auto self = std::make_unique<TPSParameter>();
    self->ExpectedType = selfType;
    self->ArgumentValue = std::move(value);
    call->Arguments->ArgumentList.insert(call->Arguments->ArgumentList.begin(), std::move(self));
    value = std::move(call);
    return true;
}

// Applies suffixes to value until a token turns up that is none, replacing or extending it in
// place each time. "a.b[3].c" takes three rounds, each working on what the one before left.
bool ExpressionReader::postfix(ValuePtr& value, TPSPascalCompiler::TPSAccessPathMode mode) {
    (void)mode;
    // A notification variable is read and written through the host.
    if (auto* global = dynamic_cast<TPSValueGlobalVar*>(value.get()); global && global->SubItemCount() == 0) {
        // Only the bare variable is handled this way. It is named to the host by a string
        // constant, so the call passes the variable's name and not its storage.
        TPSVar* var = model_.VarList[global->GlobalVarIndex].get();
        if (kindOf(resolved(var->VarType)) == BaseTypeNotificationVariant) {
            const Position at(parser_);
            auto nameValue = NewConstValue(model_.FindBaseType(BaseTypeAString));
            nameValue->Text = HString(var->DisplayName);
            ValuePtr name = constant(std::move(nameValue), at);
            if (!name || !countNode()) return false;
            auto call = std::make_unique<TPSValueProcNo>();
            copyPosition(*call, *value);
            TPSParameter* first = call->Arguments->AddArgument();
            first->ArgumentValue = std::move(name);
            first->ExpectedType = model_.FindBaseType(BaseTypeAString);
            int32_t procNo;
            // An assignment is taken whole, with its right side as the second argument. Otherwise
            // the call is a read and yields a Variant.
            if (parser_.TokenId == CSTI_Assignment) {
                parser_.NextToken();
                ValuePtr written = expression();
                if (!written) return false;
                TPSParameter* second = call->Arguments->AddArgument();
                second->ArgumentValue = std::move(written);
                second->ExpectedType = model_.FindBaseType(BaseTypeVariant);
                procNo = c_.FindProc("!NOTIFICATIONVARIANTSET");
            } else {
                procNo = c_.FindProc("!NOTIFICATIONVARIANTGET");
                call->ResultType = model_.FindBaseType(BaseTypeVariant);
            }
            if (procNo < 0) {
                c_.MakeError(ecInternalError, "!NOTIFICATIONVARIANT");
                return false;
            }
            call->ProcIndex = uint32_t(procNo);
            value = std::move(call);
            // Leaves without entering the loop below, so no suffix is read after a notification
            // variable.
            return true;
        }
    }
    while (true) {
        // Asked anew in each round, since a step changes the type the next suffix applies to.
        TPSType* type = typeOf(value.get());
        const uint8_t k = kindOf(type);
        const Position at(parser_);
        if (parser_.TokenId == CSTI_Period) {
            // A value of this type has no members, so the path should have ended before the
            // period; hence the message about a semicolon.
            if (k != BaseTypeRecord && k != BaseTypeClass) {
                c_.MakeError(ecSemicolonExpected);
                return false;
            }
            parser_.NextToken();
            if (parser_.TokenId != CSTI_Identifier) {
                c_.MakeError(ecIdentifierExpected);
                return false;
            }
            bool found = false;
            if (!memberStep(value, parser_.TokenText, parser_.RawTokenText, at, false, found)) return false;
            if (!found) {
                c_.MakeError(ecUnknownIdentifier, parser_.RawTokenText);
                return false;
            }
            continue;
        }
        if (parser_.TokenId == CSTI_OpenBlock) {
            // Brackets directly on an object go to one of its properties. The bracket is not
            // consumed here, because propertyAccess expects to find it as the current token.
            if (k == BaseTypeClass) {
                auto* classType = TypeAs<TPSClassType>(type);
                TPSNativeClassItem* item = nullptr;
                if (!classType || !classType->ScriptClass || !classType->ScriptClass->FindProperty("", item)) {
                    c_.MakeError(ecPeriodExpected);
                    return false;
                }
                if (!propertyAccess(value, *classType->ScriptClass, *item, at)) return false;
                continue;
            }
            if (k != BaseTypeDynamicArray && k != BaseTypeStaticArray && k != BaseTypeAString) {
                c_.MakeError(ecSemicolonExpected);
                return false;
            }
            parser_.NextToken();
            ValuePtr index = expression();
            if (!index) return false;
            if (!IsIntegerKind(kindOf(typeOf(index.get())))) {
                c_.MakeError(ecTypeMismatch);
                return false;
            }
            // The index is complete here; for a string, the token that follows decides between
            // reading and writing a character.
            if (!expect(CSTI_CloseBlock, ecCloseBlockExpected)) return false;
            if (k == BaseTypeAString) {
                if (!countNode()) return false;
                auto call = std::make_unique<TPSValueProcNo>();
                copyPosition(*call, *value);
                int32_t procNo;
                // Strings are indexed through routines: reading passes the string and the index to
                // STRGET, writing passes the character, the index and the string to STRSET, in
                // that order.
                const bool writing = parser_.TokenId == CSTI_Assignment;
                if (writing) {
                    parser_.NextToken();
                    ValuePtr written = expression();
                    if (!written) return false;
                    if (kindOf(typeOf(written.get())) != BaseTypeAChar) {
                        c_.MakeError(ecTypeMismatch);
                        return false;
                    }
                    call->Arguments->AddArgument()->ArgumentValue = std::move(written);
                    call->Arguments->AddArgument()->ArgumentValue = std::move(index);
                    call->Arguments->AddArgument()->ArgumentValue = std::move(value);
                    procNo = c_.FindProc("STRSET");
                } else {
                    call->Arguments->AddArgument()->ArgumentValue = std::move(value);
                    call->Arguments->AddArgument()->ArgumentValue = std::move(index);
                    // A string that is not a variable (a function's result,
                    // say) is read from a copy of its own.
                    procNo = c_.FindProc("STRGET");
                }
                // The header needed for checking belongs to the registered routine, so a lookup
                // that yields anything but an external procedure with one is an internal error.
                auto* external = procNo >= 0 ? dynamic_cast<TPSExternalProcedure*>(model_.ProcedureAt(uint32_t(procNo))) : nullptr;
                if (!external || !external->RegProc) {
                    c_.MakeError(ecInternalError, "STRGET");
                    return false;
                }
                call->ProcIndex = uint32_t(procNo);
                // The flag is true for reading only. A character is written into the string
                // itself, where a copy would lose the change.
                if (!c_.ValidateCallArguments(&block_, *call->Arguments, *external->RegProc->ParamHeader, !writing))
                    return false;
                call->ResultType = external->RegProc->ParamHeader->ResultType;
                value = std::move(call);
                continue;
            }
            // Array elements extend a variable's path just as record fields do, so the array must
            // be a variable.
            auto* var = dynamic_cast<TPSValueVar*>(value.get());
            if (!var) {
                c_.MakeError(ecVariableExpected);
                return false;
            }
            auto* array = TypeAs<TPSArrayType>(type);
            const auto* staticArray = TypeAs<TPSStaticArrayType>(type);
            // Steps count from 0, while a static array may begin elsewhere: in an array[5..9]
            // element 7 is step 2. Dynamic arrays have no offset.
            const int32_t low = staticArray ? staticArray->LowBound : 0;
            if (const TPSValueData* data = asConstant(index.get())) {
                int64_t v = 0;
                ordinalOf(*data->ConstValue, v);
                auto step = std::make_unique<TPSSubNumber>();
                step->SubIndex = uint32_t(v - low);
                step->ItemType = array ? array->ElementType : nullptr;
                var->AddSubItem(std::move(step));
            } else {
                // With an index known only at run time, the shift becomes a subtraction node: for
                // an array[5..9], "a[i]" is stored with the index "i - 5".
                if (staticArray) {
                    auto lowValue = NewConstValue(model_.FindBaseType(BaseTypeS32));
                    lowValue->S32 = low;
                    ValuePtr lowConstant = constant(std::move(lowValue), at);
                    if (!lowConstant || !countNode()) return false;
                    auto shifted = std::make_unique<TPSBinValueOp>();
                    // Has to precede the move of index into the node, which leaves the pointer
                    // null.
                    copyPosition(*shifted, *index);
                    shifted->LeftOperand = std::move(index);
                    shifted->RightOperand = std::move(lowConstant);
                    shifted->Operator = otSub;
                    shifted->ResultType = model_.FindBaseType(BaseTypeS32);
                    index = std::move(shifted);
                }
                auto step = std::make_unique<TPSSubValue>();
                step->IndexValue = std::move(index);
                step->ItemType = array ? array->ElementType : nullptr;
                var->AddSubItem(std::move(step));
            }
            continue;
        }
        // A procedural value is called only when "(" or "^" follows, and "p^" alone calls it
        // without arguments. Otherwise the value itself is kept, so it can be assigned or passed
        // on.
        if (k == BaseTypeProcPtr && (parser_.TokenId == CSTI_OpenRound || parser_.TokenId == CSTI_Dereference)) {
            if (parser_.TokenId == CSTI_Dereference) parser_.NextToken();
            auto* procType = TypeAs<TPSProceduralType>(type);
            if (!procType || !countNode()) {
                // Only the missing type needs a message here, since countNode has reported its own
                // failure.
                if (!procType) c_.MakeError(ecTypeMismatch);
                return false;
            }
            auto call = std::make_unique<TPSValueProcVal>();
            copyPosition(*call, *value);
            call->ProcValue = std::move(value);
            if (!readArguments(*call->Arguments) ||
                !c_.ValidateCallArguments(&block_, *call->Arguments, *procType->ProcHeader))
                return false;
            call->ResultType = procType->ProcHeader->ResultType;
            value = std::move(call);
            continue;
        }
        if (parser_.TokenId == CSTI_Dereference) {
            c_.MakeError(ecTypeMismatch);
            return false;
        }
        // The token belongs to the caller. For a plain variable that includes ":=", which is
        // consumed here only for properties, string characters and notification variables.
        return true;
    }
}

// ------------------------------------------------------------------ folding

bool foldCast(TPSCompileModel& model, TIfRVariant& value, TPSType* target, TIfRVariantPtr& out) {
    // Converts an ordinal constant to an ordinal type. False means the cast cannot be done on
    // constants, which FoldConstants reports as a type mismatch.
    const uint8_t sk = kindOf(resolved(value.ValueType));
    const uint8_t tk = kindOf(target);
    const bool integerSource = IsIntegerKind(sk) || sk == BaseTypeEnum;
    // A WChar constant can be cast to an integer type but not to AChar.
    const bool accepted = tk == BaseTypeAChar ? (integerSource || sk == BaseTypeAChar)
                                              : (integerSource || sk == BaseTypeAChar || sk == BaseTypeWChar);
    // A range test, which relies on the order in which the base kinds are numbered; S64 is
    // therefore tested apart.
    const bool integerTarget = tk >= BaseTypeU8 && tk <= BaseTypeS32;
    if (!accepted || !(integerTarget || tk == BaseTypeS64 || tk == BaseTypeAChar)) return false;
    int64_t v = 0;
    if (!ordinalOf(value, v)) return false;
    // Created in the target type first, because storeOrdinal takes the width from the value it
    // writes to: an S32 of -1 becomes 255 as U8 and stays -1 as S64.
    out = NewConstValue(model.MarkTypeUsed(target));
    storeOrdinal(*out, v);
    return true;
}

}  // namespace

// ======================================================= compiler methods

std::unique_ptr<TPSValue> TPSPascalCompiler::ReadExpression(TPSBlockInfo& block) {
    // Only the outermost read starts a new count. When called while a factor is still being read,
    // the new reader goes on with the count of the expression around it.
    if (ExpressionNesting == 0) ExpressionNodes = 0;
    ExpressionReader reader(*this, block);
    ValuePtr value = reader.expression();
    if (value && !FoldConstants(block, value)) return nullptr;
    return value;
}

std::unique_ptr<TPSValue> TPSPascalCompiler::ReadAccessPath(TPSBlockInfo& block, TPSAccessPathMode mode) {
    if (ExpressionNesting == 0) ExpressionNodes = 0;
    ExpressionReader reader(*this, block);
    // Returned without a folding pass of its own; operators inside indexes and arguments were
    // folded while they were read.
    return reader.accessPath(mode);
}

// Works from the leaves up and replaces an operator node by a constant when its operands are
// constant. A value that cannot be folded stays in place and still returns true; false means an
// error. Calls, arrays and variable paths are not entered.
bool TPSPascalCompiler::FoldConstants(TPSBlockInfo& block, std::unique_ptr<TPSValue>& value) {
    TPSCompileModel& model = CompileModel();
    if (auto* bin = dynamic_cast<TPSBinValueOp*>(value.get())) {
        if (!FoldConstants(block, bin->LeftOperand) || !FoldConstants(block, bin->RightOperand)) return false;
        auto* left = dynamic_cast<TPSValueData*>(bin->LeftOperand.get());
        const auto* right = dynamic_cast<const TPSValueData*>(bin->RightOperand.get());
        if (!left || !right || !left->ConstValue || !right->ConstValue) return true;
        if (bin->IsIntegerSlashDivision()) {
            // Which quotient is meant depends on where it goes; only an
            // exact one is the same either way. Division by zero is
            // reported all the same.
            TIfRVariantPtr remainder = DuplicateConstValue(*left->ConstValue);
            if (!FoldBinaryOperation(model, false, *remainder, *right->ConstValue, otMod)) return false;
            bool ok = true;
            // 6 / 2 leaves no remainder and folds to 3, while 7 / 2 leaves 1 and stays an operator
            // node.
            if (ConstValueAsInt64(*remainder, ok) != 0 || !ok) return true;
        }
        if (!FoldBinaryOperation(model, true, *left->ConstValue, *right->ConstValue, bin->Operator)) return false;
        // The left operand now holds the result. It is moved out and given the operator's position
        // before value is overwritten, since that assignment destroys the operator node and all it
        // still owns.
        ValuePtr result = std::move(bin->LeftOperand);
        copyPosition(*result, *value);
        value = std::move(result);
        return true;
    }
    if (auto* un = dynamic_cast<TPSUnValueOp*>(value.get())) {
        if (!FoldConstants(block, un->Operand)) return false;
        auto* operand = dynamic_cast<TPSValueData*>(un->Operand.get());
        if (!operand || !operand->ConstValue) return true;
        if (un->Operator == otCast) {
            TIfRVariantPtr cast;
            if (!foldCast(model, *operand->ConstValue, resolved(un->ResultType), cast)) {
                MakeError(ecTypeMismatch);
                return false;
            }
            // The cast constant replaces the operand's value, because its type and width differ;
            // the other unary operators change the value in place.
            operand->ConstValue = std::move(cast);
        } else if (!FoldUnaryOperation(model, true, *operand->ConstValue, un->Operator)) {
            return false;
        }
        ValuePtr result = std::move(un->Operand);
        copyPosition(*result, *value);
        value = std::move(result);
    }
    return true;
}

// Gives the type of an operator's result, or null when the operator is not defined for the
// operands; the reader reports that as a type mismatch. The order of the tests matters, as several
// conditions overlap and the first match wins.
TPSType* TPSPascalCompiler::ResultTypeOfBinaryOp(TPSBlockInfo& block, const TPSValue* left, const TPSValue* right,
                                                 TPSBinOperatorType op) {
    TPSCompileModel& model = CompileModel();
    TPSType* L = ResolveTypeLink(GetValueType(&block, left));
    TPSType* R = ResolveTypeLink(GetValueType(&block, right));
    TPSType* boolean = model.BooleanType;
    if (!L || !R) {
        // other is the side that has a type and the remaining one is checked for nil. When neither
        // has a type, other is null and no case fits.
        const TPSType* other = L ? L : R;
        const bool nilSide = dynamic_cast<const TPSValueNil*>(L ? right : left) != nullptr;
        const uint8_t k = kindOf(other);
        if (other && nilSide && (k == BaseTypePChar || k == BaseTypeAString || k == BaseTypeClass ||
                                 k == BaseTypeInterface || k == BaseTypeProcPtr))
            return boolean;
        return nullptr;
    }
    const uint8_t l = L->BaseKind, r = R->BaseKind;
    const bool lV = isVariantKind(l), rV = isVariantKind(r);
    const bool bothI = IsIntegerKind(l) && IsIntegerKind(r);
    const bool bothN = IsNumericKind(l) && IsNumericKind(r);
    // Set types match by identity, so two separately declared sets over the same elements do not
    // count as the same type.
    const bool sameSet = l == BaseTypeSet && L == R;
    const auto promoted = [&] { return model.FindBaseType(PromotedIntegerKind(l, r)); };
    const auto addable = [](uint8_t k) {
        return isVariantKind(k) || k == BaseTypeAString || k == BaseTypeWString || k == BaseTypeWChar ||
               k == BaseTypePChar || k == BaseTypeAChar || IsNumericKind(k);
    };
    const auto comparable = [](uint8_t k) {
        return isVariantKind(k) || k == BaseTypeAString || k == BaseTypePChar || k == BaseTypeAChar || IsNumericKind(k);
    };
    switch (op) {
    case otAdd:
        // A Variant on either side makes the result a Variant; with two, the left one's type is
        // used.
        if (lV && addable(r)) return L;
        if (rV && addable(l)) return R;
        if (sameSet) return L;
        if (bothI) return promoted();
        // Must stay behind the integer test, since it takes the right type whenever the left is
        // not real: an integer plus a real is typed as the real.
        if (bothN) return IsRealKind(l) ? L : R;
        if (l == BaseTypeSet && isVariantArrayType(R)) return L;
        if (r == BaseTypeSet && isVariantArrayType(L)) return R;
        // The narrow test comes first because the wide group includes the narrow kinds. Two AChar
        // values give an AString, while an AString and a WChar give a WString.
        if (isStringGroup(l) && isStringGroup(r)) return model.FindBaseType(BaseTypeAString);
        if (isWideGroup(l) && isWideGroup(r)) return model.FindBaseType(BaseTypeWString);
        return nullptr;
    case otSub:
    case otMul:
    case otDiv:
        if (lV && (rV || IsNumericKind(r))) return L;
        // "-" and "*" work on sets, as difference and intersection; division is ruled out for them
        // here and in the two lines below.
        if (sameSet && op != otDiv) return L;
        if (l == BaseTypeSet && isVariantArrayType(R) && op != otDiv) return L;
        if (r == BaseTypeSet && isVariantArrayType(L) && op != otDiv) return R;
        if (rV && (lV || IsNumericKind(l))) return R;
        if (bothI) return promoted();
        if (bothN) return IsRealKind(l) ? L : R;
        return nullptr;
    case otMod:
    case otShl:
    case otShr:
    case otAnd:
    case otOr:
    case otXor: {
        if (lV && (rV || IsIntegerKind(r))) return L;
        if (rV && (lV || IsIntegerKind(l))) return R;
        // A shift takes its type from the left operand alone, so an S64 shift count does not widen
        // an S32 value. The other operators promote both sides together.
        if (bothI) return model.FindBaseType(op == otShl || op == otShr ? PromotedIntegerKind(l) : PromotedIntegerKind(l, r));
        // Logical use requires the same Boolean type on both sides. Constant operands only lead to
        // warnings below; the result type stays the same.
        if ((op == otAnd || op == otOr || op == otXor) && IsBooleanType(L) && L == R) {
            if (op == otXor) return L;
            const TPSValueData* lc = asConstant(left);
            const TPSValueData* rc = asConstant(right);
            const auto warn = [&](TPSPascalCompilerWarningType kind, const char* text) {
                // Placed at the start of the left operand, also when the right one is the
                // constant.
                MakeWarning(kind, text).SetSourcePosition(left->SourcePos, left->SourceRow, left->SourceCol);
            };
            const auto isTrue = [](const TPSValueData* c) { return c->ConstValue->U32 != 0; };
            if (op == otAnd) {
                // For "and", True is superfluous and False settles the result. For "or" it is the
                // other way round, so "x or False" warns that the False is not needed.
                if (lc && isTrue(lc)) warn(ewIsNotNeeded, "\"True and\"");
                if (rc && isTrue(rc)) warn(ewIsNotNeeded, "\"and True\"");
                if ((lc && !isTrue(lc)) || (rc && !isTrue(rc))) warn(ewCalculationAlwaysEvaluatesTo, "False");
            } else {
                if ((lc && isTrue(lc)) || (rc && isTrue(rc))) warn(ewCalculationAlwaysEvaluatesTo, "True");
                if (lc && !isTrue(lc)) warn(ewIsNotNeeded, "\"False or\"");
                if (rc && !isTrue(rc)) warn(ewIsNotNeeded, "\"or False\"");
            }
            return L;
        }
        return nullptr;
    }
    case otAs: {
        const TPSValueData* rc = asConstant(right);
        // The result has the very type named on the right, which must therefore be a constant type
        // reference; nothing else tells the compiler the type.
        if (r == BaseTypeTypeRef && rc) return model.MarkTypeUsed(rc->ConstValue->TypeValue);
        return nullptr;
    }
    case otGreaterEqual:
    case otLessEqual:
    case otGreater:
    case otLess:
        if ((lV && comparable(r)) || (rV && comparable(l))) return boolean;
        // On sets these two mean superset and subset, which is why "<" and ">" are not accepted
        // for them.
        if (sameSet && (op == otGreaterEqual || op == otLessEqual)) return boolean;
        if (bothI || bothN) return boolean;
        // Narrow and wide text may be mixed in a comparison, as long as neither side is a PChar.
        if (isTextKind(l) && isTextKind(r)) return boolean;
        if (lV || rV) return boolean;
        return nullptr;
    case otEqual:
    case otNotEqual:
        if ((lV && comparable(r)) || (rV && comparable(l))) return boolean;
        if (sameSet || bothI || bothN) return boolean;
        if (isTextKind(l) && isTextKind(r)) return boolean;
        if ((l == BaseTypeSet && isVariantArrayType(R)) || (r == BaseTypeSet && isVariantArrayType(L))) return boolean;
        // Enumeration values compare as equal or not only within one enumeration, tested by
        // identity of the type.
        if (l == BaseTypeEnum && L == R) return boolean;
        if (l == BaseTypeClass && r == BaseTypeClass) return boolean;
        if (lV || rV) return boolean;
        return nullptr;
    case otIs: return r == BaseTypeTypeRef ? boolean : nullptr;
    case otIn: {
        // A bracket list on the right has been turned into a set by binary() before this is asked,
        // so anything that is not a set here is refused.
        const auto* set = TypeAs<TPSSetType>(R);
        if (!set) return nullptr;
        const TPSType* element = resolved(set->ElementType);
        // Integers of any width match a set of integers, so an S32 value can be tested against a
        // set of U8. Other elements need exactly the set's element type.
        if (element == L || (IsIntegerKind(l) && IsIntegerKind(kindOf(element)))) return boolean;
        return nullptr;
    }
    }
    return nullptr;
}
