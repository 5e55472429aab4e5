/*
 * Implements helpers the compiler stages share: little-endian emission into a routine's code,
 * comparison of variable accesses, and turning string tokens into text. The Emit functions append
 * to block.BlockProc->Code, so BlockProc must be set and the order of calls is the order of the
 * bytes. The compiler methods find the type behind a value node and use it to check call
 * arguments, noting on each matched argument the type and mode expected of it. ReadStringLiteral
 * combines the unquoting and UTF-8 helpers with the parser, and on success leaves it on the first
 * token after the literal.
 */
#include "script/compiler/compiler_support.h"

#include "core/ps_utils.h"
#include "script/compiler/compiler.h"
#include "script/compiler/const_folding.h"

#include <cstring>
#include <typeinfo>

// ---------------------------------------------------------------- code buffer

void EmitByte(TPSBlockInfo& block, uint8_t value) { block.BlockProc->Code.push_back(char(value)); }

void EmitBytes(TPSBlockInfo& block, const void* data, uint32_t count) {
    block.BlockProc->Code.append(static_cast<const char*>(data), count);
}

std::string Int32Bytes(uint32_t value) {
    // Built by shifts, so the order does not depend on the host: 0x01020304 gives 04 03 02 01.
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return std::string(bytes, 4);
}

void EmitInt32(TPSBlockInfo& block, uint32_t value) { block.BlockProc->Code += Int32Bytes(value); }

uint32_t EnumValueByteSize(uint32_t highestValue) {
    if (highestValue <= 0xFF) return 1;
    if (highestValue <= 0xFFFF) return 2;
    return 4;
}

BaseTypeCode EnumImageBaseType(uint32_t highestValue) {
    // Derived from the byte size instead of testing the ranges again, so width and type cannot
    // drift apart: a highest value of 300 needs 2 bytes and gives U16.
    switch (EnumValueByteSize(highestValue)) {
    case 1: return BaseTypeU8;
    case 2: return BaseTypeU16;
    default: return BaseTypeU32;
    }
}

namespace {

void emitLittleEndian(TPSBlockInfo& block, uint64_t value, uint32_t size) {
    // Room for 8 bytes, so size must not exceed 8. With size 2, 0x1234 is written as 34 12 and any
    // higher bits are dropped.
    char bytes[8];
    for (uint32_t i = 0; i < size; ++i) bytes[i] = char(value >> (8 * i));
    EmitBytes(block, bytes, size);
}

}  // namespace

void EmitConstant(TPSBlockInfo& block, const TIfRVariant& value) {
    const TPSType* type = value.ValueType;
    EmitInt32(block, type ? type->ImageTypeNumber : NoImageTypeNumber);
    // A value without a type is written as NoImageTypeNumber alone, with no data after it.
    if (!type) return;
    // Kinds are grouped by width, not by meaning: signed, character and floating kinds go out as
    // the bits held in the field of that size, without conversion.
    switch (type->BaseKind) {
    case BaseTypeU8:
    case BaseTypeS8:
    case BaseTypeAChar: EmitByte(block, value.U8); break;
    case BaseTypeU16:
    case BaseTypeS16:
    case BaseTypeWChar: emitLittleEndian(block, value.U16, 2); break;
    case BaseTypeU32:
    case BaseTypeS32:
    case BaseTypeSingle:
    case BaseTypeProcPtr: emitLittleEndian(block, value.U32, 4); break;
    case BaseTypeDouble:
    case BaseTypeS64:
    case BaseTypeCurrency: emitLittleEndian(block, uint64_t(value.S64), 8); break;
    case BaseTypeExtended: EmitBytes(block, value.Raw, 10); break;  // the x87 80-bit layout
    case BaseTypeAString: {
        const std::string_view text = value.Text.view();
        EmitInt32(block, uint32_t(text.size()));
        EmitBytes(block, text.data(), uint32_t(text.size()));
        break;
    }
    case BaseTypeWString:
        EmitInt32(block, uint32_t(value.WideText.size()));
        for (char16_t c : value.WideText) emitLittleEndian(block, c, 2);
        break;
    case BaseTypeSet: {
        // Exactly the set's byte size, whatever the value holds.
        std::string bytes(value.Text.view());
        // Pads with zero bytes or cuts off the excess. The data carries no count, so a reader can
        // only find its end from the type: if the set takes 4 bytes and the value holds 2, two
        // zero bytes follow.
        bytes.resize(SetByteSize(type), '\0');
        EmitBytes(block, bytes.data(), uint32_t(bytes.size()));
        break;
    }
    case BaseTypeEnum: {
        const auto* e = TypeAs<TPSEnumType>(type);
        // If the type turns out not to be a TPSEnumType, UINT32_MAX stands in for the highest
        // value and selects the widest form, 4 bytes.
        emitLittleEndian(block, value.U32, EnumValueByteSize(e ? e->HighestValue : UINT32_MAX));
        break;
    }
    case BaseTypeTypeRef:
        EmitInt32(block, value.TypeValue ? value.TypeValue->ImageTypeNumber : NoImageTypeNumber);
        break;
    default: break;
    }
}

// ------------------------------------------------------------------ variables

namespace {

// The variable number of a variable access, by its class.
bool variableNumber(const TPSValue& value, uint32_t& number) {
    // number is set only when the result is true. Global, local and parameter numbers are separate
    // series, so two numbers mean the same variable only after the classes have been found equal,
    // as SameVariable checks first.
    if (const auto* g = dynamic_cast<const TPSValueGlobalVar*>(&value)) number = g->GlobalVarIndex;
    else if (const auto* l = dynamic_cast<const TPSValueLocalVar*>(&value)) number = l->LocalVarIndex;
    else if (const auto* p = dynamic_cast<const TPSValueParamVar*>(&value)) number = p->ParamIndex;
    else return false;
    return true;
}

}  // namespace

bool SubItemsDiffer(const TPSSubItem* a, const TPSSubItem* b) {
    // A missing step equals only another missing step.
    if (!a || !b) return a != b;
    // Exact class equality comes first because the static_casts below rely on b having the class
    // found for a.
    if (typeid(*a) != typeid(*b)) return true;
    if (const auto* na = dynamic_cast<const TPSSubNumber*>(a))
        return na->SubIndex != static_cast<const TPSSubNumber*>(b)->SubIndex;
    if (const auto* va = dynamic_cast<const TPSSubValue*>(a)) {
        const TPSValue* x = va->IndexValue.get();
        const TPSValue* y = static_cast<const TPSSubValue*>(b)->IndexValue.get();
        // One shared index node counts as equal whatever it is. Two separate nodes must pass
        // SameVariable, which calls back into this function for their own steps, so a[b[1]]
        // compared with a[b[1]] is followed down to the constant 1.
        return x != y && !SameVariable(x, y);
    }
    return false;
}

bool SameVariable(const TPSValue* a, const TPSValue* b) {
    // Null never matches, not even another null. A node that is no variable fails below, even when
    // compared with itself.
    if (!a || !b || typeid(*a) != typeid(*b)) return false;
    const auto* va = dynamic_cast<const TPSValueVar*>(a);
    const auto* vb = dynamic_cast<const TPSValueVar*>(b);
    if (!va || !vb) return false;
    uint32_t na = 0, nb = 0;
    if (!variableNumber(*a, na) || !variableNumber(*b, nb) || na != nb) return false;
    // Checked before the loop so that it can index both chains by one counter. An access to r and
    // one to r.x stop here, with 0 and 1 steps.
    if (va->SubItemCount() != vb->SubItemCount()) return false;
    for (uint32_t i = 0; i < va->SubItemCount(); ++i) {
        if (SubItemsDiffer(va->SubItemAt(i), vb->SubItemAt(i))) return false;
    }
    return true;
}

// ------------------------------------------------------------ string literals

std::string UnquoteStringToken(std::string_view text) {
    // Too short to hold both quotes, so there is no text to return. The first and last characters
    // are dropped without checking what they are.
    if (text.size() < 2) return {};
    text = text.substr(1, text.size() - 2);
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        result.push_back(text[i]);
        // Steps over the second quote of a pair after keeping the first. The token '''' loses its
        // outer quotes, leaving two, and yields a single quote.
        if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
    }
    return result;
}

std::u16string DecodeUtf8Literal(std::string_view bytes) {
    std::u16string out;
    // Enough for any input: a sequence of up to 3 bytes yields one unit and one of 4 bytes yields
    // two, so the output never has more units than the input has bytes.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = uint8_t(bytes[i]);
        // length stays 1 for ASCII as well as for bytes that cannot lead a sequence (0x80 to 0xC1,
        // 0xF5 and up). Both then take the single-byte path below.
        uint32_t code = b0, length = 1, minimum = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) code = b0 & 0x1F, length = 2, minimum = 0x80;
        else if (b0 >= 0xE0 && b0 <= 0xEF) code = b0 & 0x0F, length = 3, minimum = 0x800;
        else if (b0 >= 0xF0 && b0 <= 0xF4) code = b0 & 0x07, length = 4, minimum = 0x10000;
        // The length test keeps the loop from reading past the end when a sequence is cut short.
        bool valid = length > 1 && i + length <= bytes.size();
        for (uint32_t k = 1; valid && k < length; ++k) {
            const auto b = uint8_t(bytes[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            else code = (code << 6) | (b & 0x3F);
        }
        // Refuses codes written in more bytes than they need, such as E0 80 80 with code 0 below
        // the minimum 0x800, and also surrogate codes and values beyond Unicode's range.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(char16_t(b0));  // a stray byte stands for itself
            // Only the lead byte is consumed, so the bytes after it are tried again as possible
            // starts of their own sequences.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair. U+1F600 leaves 0xF600, whose upper bits 0x3D
            // give D83D and whose lower ten bits 0x200 give DE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        i += length;
    }
    return out;
}

// ------------------------------------------------------ compiler operations

int32_t TPSPascalCompiler::FindProc(std::string_view upperName) { return CompileModel().FindProc(upperName); }

TPSType* TPSPascalCompiler::ParamTypeOf(TPSBlockInfo* block, uint32_t index) {
    if (!block || !block->BlockProc || !block->BlockProc->ParamHeader) return nullptr;
    const TPSParametersDecl& header = *block->BlockProc->ParamHeader;
    // In a function, index 0 is the result and the parameters follow from 1. For a function with
    // parameters a and b, index 2 becomes 1 and finds b; in a procedure, index 1 finds b directly.
    if (header.ResultType) {
        if (index == 0) return header.ResultType;
        --index;
    }
    const TPSParameterDecl* param = header.ParamAt(index);
    return param ? param->ParamType : nullptr;
}

// Returns null when no type can be found, for instance for an index out of range or an untyped
// parameter. Parameters and locals need block; globals do not.
TPSType* TPSPascalCompiler::GetValueType(TPSBlockInfo* block, const TPSValue* value) {
    if (!value) return nullptr;
    const std::type_info& cls = typeid(*value);
    if (cls == typeid(TPSUnValueOp)) return static_cast<const TPSUnValueOp*>(value)->ResultType;
    if (cls == typeid(TPSBinValueOp)) return static_cast<const TPSBinValueOp*>(value)->ResultType;
    if (cls == typeid(TPSValueArray)) return CompileModel().MarkTypeUsed(LookupType("TVariantArray"));
    if (cls == typeid(TPSValueData)) {
        const auto& data = static_cast<const TPSValueData&>(*value);
        return data.ConstValue ? data.ConstValue->ValueType : nullptr;
    }
    if (const auto* proc = dynamic_cast<const TPSValueProc*>(value)) return proc->ResultType;
    // Must come before the tests by kind of variable: once an access has steps, its type is that
    // of the last step. For r.x that is the type of x, not of the record r.
    if (const auto* var = dynamic_cast<const TPSValueVar*>(value); var && var->SubItemCount() > 0)
        return var->SubItemAt(var->SubItemCount() - 1)->ItemType;
    if (cls == typeid(TPSValueGlobalVar)) {
        const uint32_t index = static_cast<const TPSValueGlobalVar*>(value)->GlobalVarIndex;
        const auto& vars = CompileModel().VarList;
        return index < vars.size() ? vars[index]->VarType : nullptr;
    }
    if (cls == typeid(TPSValueParamVar)) return ParamTypeOf(block, static_cast<const TPSValueParamVar*>(value)->ParamIndex);
    if (const auto* local = dynamic_cast<const TPSValueLocalVar*>(value)) {
        if (!block || !block->BlockProc) return nullptr;
        const TPSProcVar* slot = block->BlockProc->LocalVarAt(local->LocalVarIndex);
        return slot ? slot->VarType : nullptr;
    }
    // A replacement node has no type of its own, so the question passes to the value it refers to.
    if (cls == typeid(TPSValueReplace)) return GetValueType(block, static_cast<const TPSValueReplace*>(value)->ReplacementValue);
    return nullptr;
}

void TPSPascalCompiler::MarkDeclarationTypesUsed(TPSParametersDecl& decl) {
    TPSCompileModel& model = CompileModel();
    // The result of MarkTypeUsed is stored back, so later reads of the declaration see the type it
    // returned.
    decl.ResultType = model.MarkTypeUsed(decl.ResultType);
    for (auto& param : decl.ParamList) param->ParamType = model.MarkTypeUsed(param->ParamType);
}

// Pairs arguments with parameters in order and reports the first mismatch. It also fills
// ExpectedType and ParamMode, and on failure the arguments handled so far keep what was written.
// For pmIn parameters no types are compared here.
bool TPSPascalCompiler::ValidateCallArguments(TPSBlockInfo* block, TPSParameters& arguments, TPSParametersDecl& decl,
                                              bool valuesByReference) {
    MarkDeclarationTypesUsed(decl);
    // j runs over arguments and i over parameters. They can drift apart because arguments without
    // a value are skipped: x, an empty one and y satisfy two parameters.
    uint32_t j = 0;
    for (uint32_t i = 0; i < decl.ParamCount(); ++i) {
        const TPSParameterDecl& param = *decl.ParamAt(i);
        while (j < arguments.ArgumentCount() && !arguments.ArgumentAt(j)->ArgumentValue) ++j;
        if (j >= arguments.ArgumentCount()) {
            MakeError(ecInvalidnumberOfParameters);
            return false;
        }
        TPSParameter& argument = *arguments.ArgumentAt(j);
        argument.ExpectedType = param.ParamType;
        argument.ParamMode = param.ParamMode;
        if (param.ParamMode != pmIn) {
            const TPSValue& value = *argument.ArgumentValue;
            // A parameter that is not pmIn needs a variable to refer to, unless the caller permits
            // other values with valuesByReference.
            if (!valuesByReference && !dynamic_cast<const TPSValueVar*>(&value)) {
                MakeError(ecVariableExpected).SetSourcePosition(value.SourcePos, value.SourceRow, value.SourceCol);
                return false;
            }
            TPSType* expected = param.ParamType;
            TPSType* actual = GetValueType(block, &value);
            const auto* expectedArray = TypeAs<TPSArrayType>(ResolveTypeLink(expected));
            const auto* actualArray = TypeAs<TPSArrayType>(ResolveTypeLink(actual));
            // The links were resolved above, so a type that is an alias of a dynamic array is
            // recognised too.
            const bool expectedDynamic = expectedArray && expectedArray->BaseKind == BaseTypeDynamicArray;
            const bool actualDynamic = actualArray && actualArray->BaseKind == BaseTypeDynamicArray;
            if (!expected || (expectedDynamic && !expectedArray->ElementType && actualDynamic)) {
                // An untyped parameter, or "any array" of a registered
                // heading, takes the argument's own type.
                argument.ExpectedType = actual;
            } else if (expectedDynamic && actualDynamic) {
                // Two dynamic arrays match by element type alone, so separately declared array
                // types with the same element type are accepted.
                if (expectedArray->ElementType != actualArray->ElementType) {
                    MakeError(ecTypeMismatch);
                    return false;
                }
            } else if (TypesDiffer(expected, actual)) {
                MakeError(ecTypeMismatch);
                return false;
            }
        }
        ++j;
    }
    // Whatever is left over may only be empty arguments; one with a value means too many were
    // passed.
    for (; j < arguments.ArgumentCount(); ++j) {
        if (arguments.ArgumentAt(j)->ArgumentValue) {
            MakeError(ecInvalidnumberOfParameters);
            return false;
        }
    }
    return true;
}

TIfRVariantPtr TPSPascalCompiler::ReadIntegerLiteral(std::string_view text) {
    // The :: is needed: without it the name would find this method, which takes no model, instead
    // of the free function.
    return ::ReadIntegerLiteral(CompileModel(), text);
}

TIfRVariantPtr TPSPascalCompiler::ReadRealLiteral(std::string_view text) {
    return ::ReadRealLiteral(CompileModel(), text);
}

// Joins adjacent strings and character codes, such as 'ab'#13'cd', into one value. A single
// character becomes a character type and any other length, including zero, a string type.
TIfRVariantPtr TPSPascalCompiler::ReadStringLiteral(TPSPascalParser& parser) {
    TPSCompileModel& model = CompileModel();
    std::u16string text;
    bool wide = false;
    while (parser.TokenId == CSTI_String || parser.TokenId == CSTI_Char) {
        if (parser.TokenId == CSTI_String) {
            const std::string bytes = UnquoteStringToken(parser.TokenText);
            if (Utf8Literals) {
                text += DecodeUtf8Literal(bytes);
                // Any quoted piece makes the whole literal wide under Utf8Literals, even plain
                // ASCII, so 'a' becomes a WideChar. A lone #65 stays narrow.
                wide = true;
            } else {
                // The unsigned loop variable matters: where char is signed, byte 0xE9 would
                // otherwise widen to 0xFFE9.
                for (unsigned char c : bytes) text.push_back(char16_t(c));
            }
            parser.NextToken();
            // 'ab' 'cd' is no literal: two strings need a character code
            // or an operator between them.
            if (parser.TokenId == CSTI_String) {
                MakeError(ecSyntaxError);
                return nullptr;
            }
        } else {
            uint32_t code = 0;
            if (!CharCodeOf(parser.TokenText, code)) {
                MakeError(ecSyntaxError);
                return nullptr;
            }
            // One code above 255 makes the whole literal wide: #233 still fits a Char, #8364 does
            // not.
            if (code > 0xFF) wide = true;
            text.push_back(char16_t(code));
            parser.NextToken();
        }
    }
    TIfRVariantPtr value;
    if (wide) {
        // Counts UTF-16 units, so a character that needs a surrogate pair becomes a WideString.
        if (text.size() == 1) {
            value = NewConstValue(model.FindBaseType(BaseTypeWChar));
            value->U16 = text[0];
        } else {
            value = NewConstValue(model.FindBaseType(BaseTypeWString));
            value->WideText = std::move(text);
        }
    } else {
        std::string narrow;
        narrow.reserve(text.size());
        for (char16_t c : text) narrow.push_back(char(c));  // every code is below 256 here
        if (narrow.size() == 1) {
            value = NewConstValue(model.FindBaseType(BaseTypeAChar));
            value->U8 = uint8_t(narrow[0]);
        } else {
            value = NewConstValue(model.FindBaseType(BaseTypeAString));
            value->Text = HString(narrow);
        }
    }
    return value;
}

bool TPSPascalCompiler::CheckProcSignature(const TPSInternalProcedure& proc, std::span<const uint8_t> baseKinds,
                                           std::span<const uint8_t> modes) const {
    // baseKinds holds the result kind first and then one kind per parameter, hence one entry more
    // than modes. A function with two parameters passes three kinds and two modes.
    if (baseKinds.size() != modes.size() + 1 || !proc.ParamHeader) return false;
    const TPSParametersDecl& header = *proc.ParamHeader;
    if (header.ParamCount() != modes.size()) return false;
    const TPSType* result = ResolveTypeLink(header.ResultType);
    // A routine without a result is asked for with kind 0.
    if ((result ? result->BaseKind : 0) != baseKinds[0]) return false;
    for (uint32_t i = 0; i < header.ParamCount(); ++i) {
        const TPSParameterDecl& param = *header.ParamAt(i);
        const TPSType* type = ResolveTypeLink(param.ParamType);
        if (param.ParamMode != modes[i] || !type || type->BaseKind != baseKinds[i + 1]) return false;
    }
    return true;
}

TPSParametersDecl* TPSPascalCompiler::GetNativeProcHeader(std::string_view name) {
    // FindProc expects the name in upper case. Its negative result must be caught before the cast
    // to unsigned below.
    const int32_t number = FindProc(AsciiUpperCase(name));
    if (number < 0) return nullptr;
    auto* external = dynamic_cast<TPSExternalProcedure*>(CompileModel().ProcedureAt(uint32_t(number)));
    // Procedures of another class than TPSExternalProcedure, or without a registration, give null.
    // The header still belongs to RegProc, so the caller must not free it.
    return external && external->RegProc ? external->RegProc->ParamHeader.get() : nullptr;
}

void TPSPascalCompiler::SetVarExportedName(TPSVar* var, std::string_view name) {
    // The name is copied, so the caller's text need not outlive the call. A null var is ignored.
    if (var) var->ExportedName = std::string(name);
}
