/*
 * Builds, encodes, decodes and prints single byte-code instructions, driven by the row that
 * OpcodeInfoOf gives for an opcode. The row's field list sets the order of the bytes after the
 * opcode: operand fields come from Operands in turn, all other fields from Words in turn. Encoder,
 * decoder, JumpFieldOffset and formatter each walk that list with their own two counters, so they
 * must agree on which fields use up a word. Constants travel as raw image bytes in Data, and their
 * length can only be found through the type table when decoding. Disassemble ties decoding and
 * formatting together over a whole body.
 */
#include "script/vm/instruction_set.h"

#include "script/vm/base_type_code.h"
#include "script/vm/image_format.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

// ---- Operands -------------------------------------------------------------------

InstrOperand VarOperand(uint32_t varNo) { return {OperandVariable, varNo, 0, {}}; }
// Index is a literal element index here but a variable number in VarIndexOperand. Both have the
// same 9-byte layout, so only the kind byte tells them apart.
InstrOperand IndexOperand(uint32_t varNo, uint32_t index) { return {OperandConstantIndex, varNo, index, {}}; }
InstrOperand VarIndexOperand(uint32_t varNo, uint32_t indexVarNo) {
    return {OperandVariableIndex, varNo, indexVarNo, {}};
}
// For a constant, Number is the type number. The data must already be in the encoded form that the
// ConstData functions make, because it is later written out unchanged.
InstrOperand ConstOperand(uint32_t typeNo, std::string data) { return {OperandConstant, typeNo, 0, std::move(data)}; }

std::string ConstDataU32(uint32_t value) { return ConstDataFixed(value, 4); }

// Lowest byte first: 0x1234 in 2 bytes gives 34 12, and higher bytes of the value are dropped. The
// limit of 8 keeps the shift below the width of a 64-bit value, so a larger size still yields 8
// bytes.
std::string ConstDataFixed(uint64_t value, size_t bytes) {
    std::string s;
    for (size_t i = 0; i < bytes && i < 8; ++i) s.push_back(char(uint8_t(value >> (8 * i))));
    return s;
}

std::string ConstDataFloat(long double value, uint8_t baseType) {
    char buf[16] = {};
    switch (baseType) {
        case BaseTypeSingle: {
            float f = float(value);
            std::memcpy(buf, &f, 4);
            return std::string(buf, 4);
        }
        case BaseTypeDouble: {
            double d = double(value);
            std::memcpy(buf, &d, 8);
            return std::string(buf, 8);
        }
        // Takes the first 10 bytes of the long double, which is the whole value where long double
        // is the x87 80-bit format; the padding behind it must not reach the image.
        default:
            std::memcpy(buf, &value, 10);
            return std::string(buf, 10);
    }
}

// The count is part of the data, unlike in ImageAttributeValue, whose bytes leave it out. "ab"
// becomes 02 00 00 00 61 62.
std::string ConstDataString(std::string_view text) {
    std::string s = ConstDataU32(uint32_t(text.size()));
    s.append(text);
    return s;
}

// The count is in 16-bit units, not bytes: two characters give a count of 2 and 8 bytes in all.
std::string ConstDataWideString(std::u16string_view text) {
    std::string s = ConstDataU32(uint32_t(text.size()));
    for (char16_t c : text) {
        s.push_back(char(uint8_t(c)));
        s.push_back(char(uint8_t(c >> 8)));
    }
    return s;
}

// ---- Encoding -------------------------------------------------------------------------

size_t EncodedOperandSize(const InstrOperand& o) {
    // The 5 is the kind byte plus the UInt32 number; the indexed kinds add a second UInt32. This
    // must stay in step with EncodeOperand, since JumpFieldOffset relies on it to locate the jump
    // field.
    switch (o.Kind) {
        case OperandVariable: return 5;
        case OperandConstant: return 5 + o.Data.size();
        case OperandConstantIndex:
        case OperandVariableIndex: return 9;
    }
    return 0;
}

// The kind is checked before the first byte goes out, so a refused operand leaves the output
// untouched. There is no type table here, so the length of a constant's data is not compared with
// its type.
bool EncodeOperand(ByteWriter& out, const InstrOperand& o) {
    if (o.Kind > OperandVariableIndex) return false;
    out.WriteByte(o.Kind);
    out.WriteUInt32(o.Number);
    if (o.Kind == OperandConstant)
        out.WriteBytes(o.Data);
    else if (o.Kind != OperandVariable)
        out.WriteUInt32(o.Index);
    return true;
}

namespace {

// Checks everything that could stop an encoding, so that EncodeInstruction can write without
// having to undo anything. The word counter skips operand fields because they take no slot in
// Words.
bool matchesRow(const Instruction& in) {
    const OpcodeInfo& info = OpcodeInfoOf(in.Op);
    if (!info.Valid() || in.Operands.size() != info.OperandCount) return false;
    size_t word = 0;
    for (size_t i = 0; i < info.FieldCount; ++i) {
        OpField f = info.Fields[i];
        if (f == FldOperand) continue;
        // A byte field holding 0x100 would be cut to 0 by the cast in EncodeInstruction, so it is
        // refused instead.
        if (OpFieldSize(f) == 1 && in.Words[word] > 0xFF) return false;
        ++word;
    }
    for (const auto& o : in.Operands)
        if (o.Kind > OperandVariableIndex) return false;
    return true;
}

}  // namespace

// Only operands vary in length, so the row's fixed size has to cover the opcode byte and all other
// fields. The instruction is not checked against its row here.
size_t EncodedInstructionSize(const Instruction& in) {
    size_t n = OpcodeInfoOf(in.Op).FixedSize;
    for (const auto& o : in.Operands) n += EncodedOperandSize(o);
    return n;
}

bool EncodeInstruction(ByteWriter& out, const Instruction& in) {
    // After this check the operand kinds are known to be valid, which is why the result of
    // EncodeOperand is ignored below.
    if (!matchesRow(in)) return false;
    const OpcodeInfo& info = OpcodeInfoOf(in.Op);
    out.WriteByte(in.Op);
    size_t word = 0, operand = 0;
    for (size_t i = 0; i < info.FieldCount; ++i) {
        OpField f = info.Fields[i];
        if (f == FldOperand)
            EncodeOperand(out, in.Operands[operand++]);
        else if (OpFieldSize(f) == 1)
            out.WriteByte(uint8_t(in.Words[word++]));
        else
            out.WriteUInt32(in.Words[word++]);
    }
    return true;
}

// Gives the jump field's distance from the opcode byte, for example 1 + 5 = 6 when a single
// variable operand comes before it. A result of 0 means there is no jump field, which is
// unambiguous because offset 0 is the opcode itself. Operands must already hold an entry for each
// operand field ahead of the jump.
size_t JumpFieldOffset(const Instruction& in) {
    const OpcodeInfo& info = OpcodeInfoOf(in.Op);
    size_t offset = 1, operand = 0;
    for (size_t i = 0; i < info.FieldCount; ++i) {
        OpField f = info.Fields[i];
        if (f == FldJump) return offset;
        offset += f == FldOperand ? EncodedOperandSize(in.Operands[operand++]) : OpFieldSize(f);
    }
    return 0;
}

// ---- Decoding ----------------------------------------------------------------------------

TPSError DecodeOperandBytes(ByteReader& in, std::span<const CodeTypeInfo> types, InstrOperand& o) {
    o = InstrOperand{};
    uint8_t kind;
    // Both parts are read before the kind is judged, so a truncated operand reports ErOutOfRange
    // even if its kind byte is also bad.
    if (!in.ReadByte(kind) || !in.ReadUInt32(o.Number)) return ErOutOfRange;
    if (kind > OperandVariableIndex) return erInvalidOpcodeParameter;
    o.Kind = TPSOperandKind(kind);
    switch (o.Kind) {
        case OperandVariable: return ErNoError;
        case OperandConstantIndex:
        case OperandVariableIndex: return in.ReadUInt32(o.Index) ? ErNoError : ErOutOfRange;
        case OperandConstant: break;
    }
    // The bytes of a constant carry no length of their own except for strings, so without a known
    // type the end of the operand, and of the instruction, cannot be found.
    if (o.Number >= types.size()) return erInvalidType;
    const CodeTypeInfo& t = types[o.Number];
    const AttrValueEncoding enc = AttrValueEncodingOf(t.BaseType);
    const size_t start = in.Position();
    size_t length = 0;
    switch (enc.Kind) {
        case AttrValueKind::NotAllowed: return erInvalidType;
        case AttrValueKind::Fixed: length = enc.Size; break;
        // The size of a set depends on the particular type, not on its base type, so it comes from
        // the type table entry.
        case AttrValueKind::SetBytes: length = t.SetBytes; break;
        case AttrValueKind::CountedString:
        case AttrValueKind::WideString: {
            uint32_t count;
            if (!in.ReadUInt32(count)) return ErOutOfRange;
            // Doubled in 64 bits: a count of 0x80000000 wide characters would wrap to 0 in 32 bits
            // and pass the bounds check below.
            uint64_t bytes = enc.Kind == AttrValueKind::WideString ? uint64_t(count) * 2 : count;
            if (bytes > in.Remaining()) return ErOutOfRange;
            length = 4 + size_t(bytes);
            // Goes back to the count so that ReadBytes copies it along with the characters; Data
            // then has the same form as ConstDataString and ConstDataWideString produce.
            in.Seek(start);
            break;
        }
    }
    if (!in.ReadBytes(length, o.Data)) return ErOutOfRange;
    return ErNoError;
}

// The position moves past the instruction only on success. On a fault it stays at the opcode,
// while the output may be partly filled and must not be used. A position at the end of the body
// gives ErOutOfRange, as there is no opcode to read.
TPSError DecodeInstruction(std::string_view body, size_t& pos, std::span<const CodeTypeInfo> types,
                           Instruction& out) {
    out = Instruction{};
    ByteReader in(body);
    if (!in.Seek(pos)) return ErOutOfRange;
    uint8_t op;
    if (!in.ReadByte(op)) return ErOutOfRange;
    const OpcodeInfo& info = OpcodeInfoOf(op);
    if (!info.Valid()) return erInvalidOpcode;
    out.Op = TPSOpcode(op);
    size_t word = 0;
    for (size_t i = 0; i < info.FieldCount; ++i) {
        OpField f = info.Fields[i];
        if (f == FldOperand) {
            InstrOperand& o = out.Operands.emplace_back();
            TPSError e = DecodeOperandBytes(in, types, o);
            if (e != ErNoError) return e;
        } else if (OpFieldSize(f) == 1) {
            uint8_t b;
            if (!in.ReadByte(b)) return ErOutOfRange;
            out.Words[word++] = b;
        } else {
            if (!in.ReadUInt32(out.Words[word++])) return ErOutOfRange;
        }
    }
    pos = in.Position();
    return ErNoError;
}

// ---- Disassembly ---------------------------------------------------------------------------

const char* CalcOperatorName(uint8_t op) {
    // The operator code is the index, so the order is fixed by the byte code: 0 is add, 10 is as.
    // A new operator needs its name here before the count is raised.
    static const char* const names[] = {"add", "sub", "mul", "div", "mod", "shl",
                                        "shr", "and", "or",  "xor", "as"};
    return op < CalcOperatorCount ? names[op] : "?";
}

const char* CompareOperatorName(uint8_t op) {
    static const char* const names[] = {">=", "<=", ">", "<", "<>", "=", "in", "is"};
    return op < CompareOperatorCount ? names[op] : "?";
}

const char* HandlerSubKindName(uint8_t kind) {
    static const char* const names[] = {"try", "finally", "except", "finally2"};
    return kind < 4 ? names[kind] : "?";
}

namespace {

// Locals count up from the stack base and parameters count down from it. With base B, B+1 is L0
// and B+2 is L1, while B-1 is P0 and B-2 is P1. Globals must be tested first, or they would be
// printed as parameters.
std::string varName(uint32_t n) {
    if (IsGlobalVarNumber(n)) return "G" + std::to_string(n);
    if (n == StackBaseVarNumber) return "RA";
    if (n > StackBaseVarNumber) return "L" + std::to_string(n - StackBaseVarNumber - 1);
    return "P" + std::to_string(StackBaseVarNumber - 1 - n);
}

std::string position(uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04" PRIX32, p);
    return buf;
}

// Starts at the last byte, so 34 12 gives 0x1234. No bytes give 0.
uint64_t littleEndian(std::string_view bytes) {
    uint64_t v = 0;
    for (size_t i = bytes.size(); i-- > 0;) v = v << 8 | uint8_t(bytes[i]);
    return v;
}

// Pascal-style quoting: printable bytes inside quotes, others as #n.
template <class Char>
std::string quoted(const Char* chars, size_t count) {
    std::string s;
    bool open = false;
    for (size_t i = 0; i < count; ++i) {
        // The mask undoes sign extension where char is signed: byte 0xE9 must print as #233, not
        // as a huge number.
        uint32_t c = uint32_t(chars[i]) & (sizeof(Char) == 1 ? 0xFF : 0xFFFF);
        if (c >= 32 && c < 127) {
            if (!open) s += '\'';
            open = true;
            // A quote inside the text is doubled, so the characters a, quote, b, line feed come
            // out as 'a''b'#10.
            if (c == '\'') s += '\'';
            s += char(c);
        } else {
            if (open) s += '\'';
            open = false;
            s += '#' + std::to_string(c);
        }
    }
    if (open) s += '\'';
    return s.empty() ? "''" : s;
}

// Data must have the length its base type calls for, such as 4 bytes for a Single or at least the
// 4-byte count for a string, as the cases read it without measuring it. DecodeOperandBytes takes
// the length from the same base type.
std::string constantText(const InstrOperand& o, uint8_t baseType) {
    const std::string& d = o.Data;
    char buf[64];
    switch (baseType) {
        case BaseTypeU8: case BaseTypeU16: case BaseTypeU32:
            return std::to_string(littleEndian(d));
        // Narrowing to the signed type restores the sign: the byte FF is read as 255 and becomes
        // -1.
        case BaseTypeS8: return std::to_string(int8_t(littleEndian(d)));
        case BaseTypeS16: return std::to_string(int16_t(littleEndian(d)));
        case BaseTypeS32: return std::to_string(int32_t(littleEndian(d)));
        case BaseTypeS64: return std::to_string(int64_t(littleEndian(d)));
        case BaseTypeAChar: return quoted(d.data(), 1);
        case BaseTypeWChar: {
            char16_t c = char16_t(littleEndian(d));
            return quoted(&c, 1);
        }
        case BaseTypeCurrency: {
            int64_t v = int64_t(littleEndian(d));
            // The magnitude is formed in unsigned arithmetic because negating the lowest Int64
            // would overflow. The sign is printed separately so that small negative values keep
            // it: -5 gives -0.0005, although its whole part is 0.
            uint64_t a = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
            std::snprintf(buf, sizeof buf, "%s%" PRIu64 ".%04" PRIu64, v < 0 ? "-" : "", a / 10000, a % 10000);
            return buf;
        }
        case BaseTypeSingle: {
            float f;
            std::memcpy(&f, d.data(), 4);
            // Nine significant digits are enough to tell any two Single values apart; the Double
            // and Extended cases use 17 and 21 for the same reason.
            std::snprintf(buf, sizeof buf, "%.9g", double(f));
            return buf;
        }
        case BaseTypeDouble: {
            double v;
            std::memcpy(&v, d.data(), 8);
            std::snprintf(buf, sizeof buf, "%.17g", v);
            return buf;
        }
        case BaseTypeExtended: {
            // Cleared first because only 10 bytes are copied in and a long double usually takes up
            // more.
            long double v = 0;
            std::memcpy(&v, d.data(), 10);
            std::snprintf(buf, sizeof buf, "%.21Lg", v);
            return buf;
        }
        case BaseTypeAString: case BaseTypePChar:
            return quoted(d.data() + 4, d.size() - 4);
        case BaseTypeWString: {
            // Leaves out the 4-byte count and halves the rest: 8 bytes of data are 2 characters.
            std::u16string w((d.size() - 4) / 2, u'\0');
            for (size_t i = 0; i < w.size(); ++i)
                w[i] = char16_t(uint8_t(d[4 + 2 * i]) | uint8_t(d[5 + 2 * i]) << 8);
            return quoted(w.data(), w.size());
        }
        case BaseTypeProcPtr: return "proc " + std::to_string(littleEndian(d));
        case BaseTypeSet: {
            // Bytes appear in stored order, so 01 80 prints as [0180], with the lowest elements in
            // the first byte.
            std::string s = "[";
            for (unsigned char c : d) {
                std::snprintf(buf, sizeof buf, "%02X", c);
                s += buf;
            }
            return s + "]";
        }
        default: return "?";
    }
}

}  // namespace

std::string FormatOperand(const InstrOperand& o, std::span<const CodeTypeInfo> types) {
    switch (o.Kind) {
        case OperandVariable: return varName(o.Number);
        case OperandConstantIndex: return varName(o.Number) + "[" + std::to_string(o.Index) + "]";
        case OperandVariableIndex: return varName(o.Number) + "[" + varName(o.Index) + "]";
        case OperandConstant: {
            // A type number outside the table still prints, with ? for the value, so a listing can
            // be made with an incomplete table.
            uint8_t base = o.Number < types.size() ? types[o.Number].BaseType : uint8_t(BaseTypeReserved);
            return constantText(o, base) + ":T" + std::to_string(o.Number);
        }
    }
    return "?";
}

// The end position is that of the following instruction and is what JumpTarget works from; passing
// the start would print wrong targets. Operands and Words must match the row, as they do after a
// successful DecodeInstruction.
std::string FormatInstruction(const Instruction& in, uint32_t instructionEnd, std::span<const CodeTypeInfo> types) {
    const OpcodeInfo& info = OpcodeInfoOf(in.Op);
    if (!info.Valid()) return "??";
    std::string s = info.Mnemonic;
    size_t word = 0, operand = 0;
    bool first = true;
    // The first item follows the mnemonic after a space and later ones after a comma. Operator and
    // handler names add their own space and leave the flag alone, so an item behind them is still
    // treated as the first.
    auto sep = [&] {
        s += first ? " " : ", ";
        first = false;
    };
    for (size_t i = 0; i < info.FieldCount; ++i) {
        OpField f = info.Fields[i];
        if (f == FldOperand) {
            sep();
            s += FormatOperand(in.Operands[operand++], types);
            continue;
        }
        uint32_t w = in.Words[word++];
        switch (f) {
            case FldCalcOp:
                s += ' ';
                s += CalcOperatorName(uint8_t(w));
                break;
            case FldCompareOp:
                s += ' ';
                s += CompareOperatorName(uint8_t(w));
                break;
            case FldHandlerKind:
                s += ' ';
                s += HandlerSubKindName(uint8_t(w));
                break;
            case FldInvert:
                if (w) s += ", invert";
                break;
            case FldProcNumber:
                sep();
                s += "proc " + std::to_string(w);
                break;
            case FldTypeNumber:
                sep();
                s += "T" + std::to_string(w);
                break;
            case FldJump: {
                sep();
                int32_t off = int32_t(w);
                // to_string supplies a minus sign but no plus, so the plus is added to make clear
                // that the number is relative.
                s += (off >= 0 ? "+" : "") + std::to_string(off) + " -> " + position(JumpTarget(instructionEnd, w));
                break;
            }
            case FldHandlerPos:
                sep();
                // The marker for a missing handler is tested first, since JumpTarget would turn it
                // into an address that looks real.
                s += w == NoHandlerPosition ? std::string("-") : position(JumpTarget(instructionEnd, w));
                break;
            case FldOperand: break;
        }
    }
    return s;
}

std::string Disassemble(std::string_view body, std::span<const CodeTypeInfo> types) {
    std::string out;
    size_t pos = 0;
    while (pos < body.size()) {
        Instruction in;
        // Kept because a successful decode moves pos to the end of the instruction, and the line
        // needs both: the start as its label, the end for jump targets.
        size_t start = pos;
        TPSError e = DecodeInstruction(body, pos, types, in);
        out += position(uint32_t(start)) + "  ";
        if (e != ErNoError) {
            out += "?? " + ErrorText(e, "") + "\n";
            // The length of a faulty instruction is unknown, so there is no place to resume. As
            // pos has not moved either, going on would repeat the same line forever.
            break;
        }
        out += FormatInstruction(in, uint32_t(pos), types) + "\n";
    }
    return out;
}
