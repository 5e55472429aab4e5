/*
 * Reads constant expressions in two passes: a recursive-descent reader turns tokens into a tree,
 * then EvaluateConstTree folds that tree into one value. Each precedence level of the reader calls
 * the next tighter one, and all share the parser's position and the limits on nesting and node
 * count. Null travels up through both passes as failure. ReadConstExpression joins the passes, and
 * ReadAttributeList uses it for the values of a bracketed attribute, checking the punctuation
 * around them itself.
 */
#include "script/compiler/const_expressions.h"

#include "script/compiler/compiler.h"
#include "script/compiler/const_folding.h"

namespace {

using NodePtr = std::unique_ptr<TConstOperation>;

// The operator a token stands for at one level; false when it is none.
bool comparisonOperator(TPSPasToken token, TPSBinOperatorType& op) {
    switch (token) {
    case CSTI_Equal: op = otEqual; return true;
    case CSTI_NotEqual: op = otNotEqual; return true;
    case CSTI_Greater: op = otGreater; return true;
    case CSTI_GreaterEqual: op = otGreaterEqual; return true;
    case CSTI_Less: op = otLess; return true;
    case CSTI_LessEqual: op = otLessEqual; return true;
    default: return false;
    }
}

bool sumOperator(TPSPasToken token, TPSBinOperatorType& op) {
    // or and xor rank with plus and minus, so they bind tighter than comparisons: a = b or c reads
    // as a = (b or c).
    switch (token) {
    case CSTI_Plus: op = otAdd; return true;
    case CSTI_Minus: op = otSub; return true;
    case CSTII_or: op = otOr; return true;
    case CSTII_xor: op = otXor; return true;
    default: return false;
    }
}

bool termOperator(TPSPasToken token, TPSBinOperatorType& op) {
    switch (token) {
    case CSTI_Multiply: op = otMul; return true;
    case CSTI_Divide:
    // Both division tokens give otDiv, so the tree does not record which one was written.
    case CSTII_div: op = otDiv; return true;
    case CSTII_mod: op = otMod; return true;
    case CSTII_and: op = otAnd; return true;
    case CSTII_shl: op = otShl; return true;
    case CSTII_shr: op = otShr; return true;
    default: return false;
    }
}

// Good for one expression: the counters only make sense from a fresh start, so a new reader is
// made for each parse. The levels from loosest to tightest are comparison, sum, term and factor.
class ConstReader {
public:
    ConstReader(TPSPascalCompiler& compiler, TPSPascalParser& parser)
        : compiler_(compiler), model_(compiler.CompileModel()), parser_(parser) {}

    NodePtr comparison() { return binaryLevel(&ConstReader::sum, comparisonOperator); }

private:
    using Level = NodePtr (ConstReader::*)();

    // Shared loop of the three binary levels, given the next tighter level and the test for its
    // own operators. op is read only after isOperator has set it.
    NodePtr binaryLevel(Level operand, bool (*isOperator)(TPSPasToken, TPSBinOperatorType&)) {
        NodePtr tree = (this->*operand)();
        if (!tree) return nullptr;
        TPSBinOperatorType op;
        while (isOperator(parser_.TokenId, op)) {
            parser_.NextToken();
            NodePtr right = (this->*operand)();
            if (!right) return nullptr;  // frees the tree built so far
            auto node = std::make_unique<TBinConstOperation>();
            node->Operator = op;
            // The tree so far becomes the left operand, which makes operators of one level group
            // to the left: 10 - 3 - 2 becomes (10 - 3) - 2 and gives 5.
            node->LeftOperand = std::move(tree);
            node->RightOperand = std::move(right);
            tree = std::move(node);
            if (!countNode()) return nullptr;
        }
        return tree;
    }

    NodePtr sum() { return binaryLevel(&ConstReader::term, sumOperator); }
    NodePtr term() { return binaryLevel(&ConstReader::factor, termOperator); }

    NodePtr factor() {
        // Parentheses, minus and not all recurse through here, so this one counter bounds the
        // depth of the recursion. A refusal ends the whole read, so the count need not be
        // restored.
        if (++depth_ > MaxConstExpressionNesting) return tooComplex();
        NodePtr result = readFactor();
        --depth_;
        return result;
    }

    NodePtr readFactor() {
        switch (parser_.TokenId) {
        case CSTI_Identifier: return leaf([this](auto& data) { return readIdentifier(data); });
        case CSTI_Integer:
        case CSTI_HexInt:
            return leaf([this](auto& data) {
                data.ConstValue = ReadIntegerLiteral(model_, parser_.TokenText);
                // The parser moves on only after the conversion, because TokenText belongs to the
                // current token.
                if (data.ConstValue) parser_.NextToken();
                return data.ConstValue != nullptr;
            });
        case CSTI_Real:
            return leaf([this](auto& data) {
                data.ConstValue = ReadRealLiteral(model_, parser_.TokenText);
                if (data.ConstValue) parser_.NextToken();
                return data.ConstValue != nullptr;
            });
        case CSTI_String:
        case CSTI_Char:
            return leaf([this](auto& data) {
                // ReadStringLiteral consumes all pieces of the literal itself, so no NextToken
                // follows here.
                data.ConstValue = compiler_.ReadStringLiteral(parser_);
                return data.ConstValue != nullptr;
            });
        case CSTI_OpenRound: {
            parser_.NextToken();
            // Starts again at the loosest level, so any operator may appear inside. Parentheses
            // add no node; they only shape the tree.
            NodePtr inner = comparison();
            if (!inner) return nullptr;
            if (parser_.TokenId != CSTI_CloseRound) {
                compiler_.MakeError(ecCloseRoundExpected);
                return nullptr;
            }
            parser_.NextToken();
            return inner;
        }
        case CSTI_Minus: {
            parser_.NextToken();
            // Minus takes the whole term after it: -2 * 3 is -(2 * 3), while -2 + 3 is (-2) + 3,
            // since plus belongs to the looser level.
            return unary(otMinus, term());
        }
        case CSTII_not: {
            parser_.NextToken();
            // not takes a single factor, unlike minus: not a and b is (not a) and b.
            return unary(otNot, factor());
        }
        default: compiler_.MakeError(ecSyntaxError); return nullptr;
        }
    }

    // A leaf placed at its token, filled by read; nil when read fails.
    template <class Read>
    NodePtr leaf(Read read) {
        auto data = std::make_unique<TConstData>();
        // The position must be taken before read, which moves the parser past the leaf.
        data->SetConstOperationPosition(parser_);
        if (!read(*data) || !countNode()) return nullptr;
        return data;
    }

    bool readIdentifier(TConstData& data) {
        const std::string& name = parser_.TokenText;
        const uint32_t hash = ComputeNameHash(name);
        const auto& constants = model_.ConstantList;
        // Searches from the end, so the constant added last wins when a name occurs twice.
        for (size_t i = constants.size(); i-- > 0;) {
            const TPSConstant& constant = *constants[i];
            // The hash is compared first to avoid most string comparisons; the name still decides,
            // since different names can share a hash. Entries without a value are passed over.
            if (constant.KeyHash != hash || constant.KeyName != name || !constant.ConstValue) continue;
            data.ConstValue = NewConstValue(constant.ConstValue->ValueType);
            // The leaf gets its own copy and does not depend on the model's entry afterwards.
            CopyConstValueData(*constant.ConstValue, *data.ConstValue);
            parser_.NextToken();
            return true;
        }
        compiler_.MakeError(ecUnknownIdentifier);  // also for variables, types and routines
        return false;
    }

    NodePtr unary(TPSUnOperatorType op, NodePtr operand) {
        // Lets callers pass a parse result straight in: a failed operand simply stays a failure.
        if (!operand) return nullptr;
        auto node = std::make_unique<TUnConstOperation>();
        node->Operator = op;
        node->Operand = std::move(operand);
        if (!countNode()) return nullptr;
        return node;
    }

    bool countNode() {
        // Leaves, unary and binary nodes each count as one, so 1 + 2 uses three. Unlike nesting,
        // this also limits long flat chains of operators.
        if (++nodes_ <= MaxConstExpressionNodes) return true;
        tooComplex();
        return false;
    }

    NodePtr tooComplex() {
        // Reported once: the failure then only travels up.
        if (!complained_) compiler_.MakeError(ecCustomError, "Constant expression too complex");
        complained_ = true;
        return nullptr;
    }

    TPSPascalCompiler& compiler_;
    TPSCompileModel& model_;
    TPSPascalParser& parser_;
    uint32_t depth_ = 0;
    uint32_t nodes_ = 0;
    bool complained_ = false;
};

}  // namespace

std::unique_ptr<TConstOperation> ParseConstExpression(TPSPascalCompiler& compiler, TPSPascalParser& parser) {
    // Stops at the first token that cannot continue the expression and does not judge it. Checking
    // what follows is up to the caller.
    return ConstReader(compiler, parser).comparison();
}

// Works from the leaves up and returns a new value, leaving the tree unchanged. For 2 + 3 * 4 the
// right side folds to 12 first, then 2 + 12 gives 14.
TIfRVariantPtr EvaluateConstTree(TPSCompileModel& model, const TConstOperation& node) {
    if (const auto* bin = dynamic_cast<const TBinConstOperation*>(&node)) {
        if (!bin->LeftOperand || !bin->RightOperand) return nullptr;
        TIfRVariantPtr left = EvaluateConstTree(model, *bin->LeftOperand);
        if (!left) return nullptr;
        TIfRVariantPtr right = EvaluateConstTree(model, *bin->RightOperand);
        if (!right) return nullptr;
        // The fold leaves its result in left, which is then returned; right is only read from and
        // freed on return.
        if (!FoldBinaryOperation(model, false, *left, *right, bin->Operator)) return nullptr;
        return left;
    }
    if (const auto* un = dynamic_cast<const TUnConstOperation*>(&node)) {
        if (!un->Operand) return nullptr;
        TIfRVariantPtr value = EvaluateConstTree(model, *un->Operand);
        if (!value) return nullptr;
        if (un->Operator == otCast) return nullptr;  // never built by the reader
        if (!FoldUnaryOperation(model, false, *value, un->Operator)) return nullptr;
        return value;
    }
    if (const auto* data = dynamic_cast<const TConstData*>(&node)) {
        const TIfRVariant* held = data->ConstValue.get();
        if (!held) return nullptr;
        if (held->ValueType && held->ValueType->BaseKind == BaseTypeAString && held->Text.size() == 1) {
            // A one-character string is a Char wherever it is used again.
            auto ch = NewConstValue(model.FindBaseType(BaseTypeAChar, false));
            ch->U8 = uint8_t(held->Text.view()[0]);
            return ch;
        }
        // A copy is required because folding overwrites its operand, while the tree is const here.
        auto copy = NewConstValue(held->ValueType);
        CopyConstValueData(*held, *copy);
        return copy;
    }
    return nullptr;
}

TIfRVariantPtr TPSPascalCompiler::ReadConstExpression(TPSPascalParser& parser, TPSPasToken /*stopToken*/) {
    std::unique_ptr<TConstOperation> tree = ParseConstExpression(*this, parser);
    if (!tree) return nullptr;
    // The value shares nothing with the tree's leaves, so it stays valid when the tree is freed on
    // return.
    return EvaluateConstTree(CompileModel(), *tree);
}

bool TPSPascalCompiler::ReadAttributeList(TPSAttributes& attributes) {
    // Attributes are optional: without an opening bracket nothing is consumed and the result is
    // still true. Otherwise one attribute of the form [Name(value, value)] is read.
    if (Parser.TokenId != CSTI_OpenBlock) return true;
    Parser.NextToken();
    if (Parser.TokenId != CSTI_Identifier) {
        MakeError(ecIdentifierExpected);
        return false;
    }
    TPSCompileModel& model = CompileModel();
    TPSAttributeType* type = model.LookupAttributeType(Parser.TokenText);
    if (!type) {
        MakeError(ecUnknownIdentifier);
        return false;
    }
    Parser.NextToken();
    TPSAttribute* attribute = attributes.AddAttribute(type);

    const uint32_t fieldCount = type->AttributeFieldCount();
    // i is shared with skipHidden, which captures it by reference and advances it, so values are
    // added in field order, hidden fields included.
    uint32_t i = 0;
    // Hidden fields are not written: each gets an empty value of its type.
    auto skipHidden = [&] {
        for (; i < fieldCount && type->AttributeFieldAt(i)->IsHidden; ++i)
            attribute->AddAttributeValue(NewConstValue(model.MarkTypeUsed(type->AttributeFieldAt(i)->FieldType)));
    };
    // Leading hidden fields are filled before the loop, so that i rests on a field that is written
    // or on fieldCount. With only hidden fields the source reads [Name()].
    skipHidden();
    if (Parser.TokenId != CSTI_OpenRound) {
        MakeError(ecOpenRoundExpected);
        return false;
    }
    Parser.NextToken();
    while (i < fieldCount) {
        TIfRVariantPtr value = ReadConstExpression(Parser, CSTI_CloseRound);
        if (!value) return false;
        // The value keeps its own type; it only has to be assignable.
        const TPSType* valueType = ResolveTypeLink(value->ValueType);
        // valueType was taken beforehand because value is empty after the move.
        attribute->AddAttributeValue(std::move(value));
        if (!IsCompatibleType(ResolveTypeLink(type->AttributeFieldAt(i)->FieldType), valueType, false)) {
            MakeError(ecTypeMismatch);
            return false;
        }
        ++i;
        skipHidden();
        // A comma is required only if a written field remains. With fields shown, hidden, shown,
        // the source (1, 2) stores 1, an empty value and 2, with no comma for the hidden one.
        if (i < fieldCount) {
            if (Parser.TokenId != CSTI_Comma) {
                MakeError(ecCommaExpected);
                return false;
            }
            Parser.NextToken();
        }
    }
    if (Parser.TokenId != CSTI_CloseRound) {
        MakeError(ecCloseRoundExpected);
        return false;
    }
    Parser.NextToken();
    if (Parser.TokenId != CSTI_CloseBlock) {
        MakeError(ecCloseBlockExpected);
        return false;
    }
    Parser.NextToken();
    return true;
}
