/*
 * Gives the procedure, variable, constant and block objects their behaviour. Named objects go
 * through one helper that sets key and hash together, while parameters derive only an upper-case
 * key from their display name. Parameter and local lists hold their entries by unique_ptr, so a
 * pointer handed out by an add method stays valid while the list grows. The constant setters share
 * one path: checkedValue insists on a typed value, then a switch on its BaseKind picks the storage
 * field or raises a mismatch.
 */
#include "script/compiler/compile_procs.h"

#include "core/ps_utils.h"
#include "script/compiler/compile_classes.h"
#include "script/compiler/compile_values.h"
#include "script/compiler/compiler_messages.h"

#include <cmath>

namespace {
// Sets name and hash in one step so that they cannot disagree. The name is stored as given, so the
// caller must have upper-cased it.
template <class T>
void setKey(T& item, std::string_view upperName) {
    item.KeyName = std::string(upperName);
    item.KeyHash = ComputeNameHash(upperName);
}
}  // namespace

void TPSParameterDecl::SetParamDisplayName(std::string_view name) {
    DisplayName = std::string(name);
    KeyName = AsciiUpperCase(name);
}

TPSParameterDecl* TPSParametersDecl::AddParam() {
    ParamList.push_back(std::make_unique<TPSParameterDecl>());
    return ParamList.back().get();
}

void TPSParametersDecl::DeleteParam(uint32_t index) {
    if (index < ParamList.size()) ParamList.erase(ParamList.begin() + index);
}

// The self test must come first: clearing the list would otherwise destroy the parameters about to
// be copied.
void TPSParametersDecl::AssignParamHeader(const TPSParametersDecl& source) {
    if (&source == this) return;
    while (!ParamList.empty()) ParamList.pop_back();
    ResultType = source.ResultType;
    for (const auto& from : source.ParamList) {
        TPSParameterDecl* to = AddParam();
        // Only the display name is passed on; the setter derives KeyName from it again.
        to->SetParamDisplayName(from->DisplayName);
        to->ParamMode = from->ParamMode;
        to->ParamType = from->ParamType;
        to->SourcePos = from->SourcePos;
        to->SourceRow = from->SourceRow;
        to->SourceCol = from->SourceCol;
    }
}

bool TPSParametersDecl::SameParamHeader(const TPSParametersDecl* other) const {
    // Types are compared by pointer without following links, so an alias object and its target
    // count as different here.
    if (!other || other->ParamList.size() != ParamList.size() || other->ResultType != ResultType) return false;
    for (size_t i = 0; i < ParamList.size(); ++i) {
        if (ParamList[i]->ParamMode != other->ParamList[i]->ParamMode ||
            ParamList[i]->ParamType != other->ParamList[i]->ParamType)
            return false;
    }
    return true;
}

// The header exists from construction on, so callers can fill it in without creating it first.
TPSRegProc::TPSRegProc() : ParamHeader(std::make_unique<TPSParametersDecl>()) {}
TPSRegProc::~TPSRegProc() = default;
void TPSRegProc::SetRegProcName(std::string_view upperName) { setKey(*this, upperName); }

TPSProcedure::TPSProcedure() : AttributeList(std::make_unique<TPSAttributes>()) {}
TPSProcedure::~TPSProcedure() = default;

TPSInternalProcedure::TPSInternalProcedure() : ParamHeader(std::make_unique<TPSParametersDecl>()) {}
// Frees the locals from the last to the first; a vector's own destructor does not promise an
// order.
TPSInternalProcedure::~TPSInternalProcedure() {
    while (!LocalVars.empty()) LocalVars.pop_back();
}

void TPSInternalProcedure::SetProcName(std::string_view upperName) { setKey(*this, upperName); }

TPSProcVar* TPSInternalProcedure::AddLocalVar() {
    LocalVars.push_back(std::make_unique<TPSProcVar>());
    return LocalVars.back().get();
}

// Removes whatever local is last, without checking which one the caller means.
// ~TPSValueAllocatedStackVar relies on this, so its temporary must be the last local at that
// moment.
void TPSInternalProcedure::DeleteLastLocalVar() {
    if (!LocalVars.empty()) LocalVars.pop_back();
}

void TPSVar::SetVarName(std::string_view upperName) { setKey(*this, upperName); }
void TPSProcVar::SetProcVarName(std::string_view upperName) { setKey(*this, upperName); }
void TPSConstant::SetConstantName(std::string_view upperName) { setKey(*this, upperName); }

// ------------------------------------------------------- constant setters

TIfRVariant& TPSConstant::checkedValue() {
    // Both tests are needed because every setter goes on to read ValueType->BaseKind.
    if (!ConstValue || !ConstValue->ValueType) throw EPSCompilerException(TPSCompilerText::rps_constantvaluenotassigned);
    return *ConstValue;
}

namespace {

[[noreturn]] void mismatch() { throw EPSCompilerException(TPSCompilerText::rps_constantvaluemismatch); }

// Stores an integer by the value's kind: narrow kinds keep the low bits,
// floats get the converted value, Currency the value times 10000.
// asUnsigned reads the bits of a 32-bit argument as unsigned.
void storeInteger(TIfRVariant& v, int64_t value, bool is64) {
    // Signed and unsigned kinds of one width share a case because the stored bits are the same:
    // 300 in an 8-bit kind leaves 44, and -1 in a 32-bit kind leaves 0xFFFFFFFF. Character, text
    // and set kinds end in the mismatch.
    switch (v.ValueType->BaseKind) {
    case BaseTypeU8:
    case BaseTypeS8: v.U8 = uint8_t(value); break;
    case BaseTypeU16:
    case BaseTypeS16: v.U16 = uint16_t(value); break;
    case BaseTypeU32:
    case BaseTypeS32:
    case BaseTypeEnum: v.U32 = uint32_t(value); break;
    case BaseTypeSingle: v.Single = float(value); break;
    case BaseTypeDouble: v.Double = double(value); break;
    case BaseTypeExtended: v.Extended = (long double)value; break;
    case BaseTypeS64: v.S64 = value; break;
    case BaseTypeCurrency: {
        // A 32-bit value times 10000 always fits; a 64-bit one may not.
        int64_t amount = 0;
        // 5 is stored as 50000. For 64-bit input the largest magnitude that passes is
        // 922337203685477; beyond it the exception leaves the old value in place.
        if (!is64) amount = value * CurrencyScale;
        else if (__builtin_mul_overflow(value, CurrencyScale, &amount)) throw EMathError("Currency overflow");
        v.S64 = amount;
        break;
    }
    default: mismatch();
    }
}

}  // namespace

void TPSConstant::SetIntegerValue(int32_t value) { storeInteger(checkedValue(), value, false); }
// Widening to int64_t before the call keeps the value positive: 4294967295 reaches a Double or S64
// constant as 4294967295, not as -1.
void TPSConstant::SetUnsignedValue(uint32_t value) { storeInteger(checkedValue(), int64_t(value), false); }
void TPSConstant::SetInt64Value(int64_t value) { storeInteger(checkedValue(), value, true); }

void TPSConstant::SetExtendedValue(long double value) {
    TIfRVariant& v = checkedValue();
    switch (v.ValueType->BaseKind) {
    case BaseTypeSingle: v.Single = float(value); break;
    case BaseTypeDouble: v.Double = double(value); break;
    case BaseTypeExtended: v.Extended = value; break;
    case BaseTypeCurrency: {
        int64_t amount = 0;
        // The scaled amount must fit 64 bits: 1.5 becomes 15000. On failure nothing has been
        // stored yet.
        if (!RoundHalfEven(value * CurrencyScale, amount)) throw EMathError("Currency overflow");
        v.S64 = amount;
        break;
    }
    default: mismatch();
    }
}

void TPSConstant::SetStringValue(std::string_view value) {
    TIfRVariant& v = checkedValue();
    switch (v.ValueType->BaseKind) {
    case BaseTypeAString: v.Text = HString(value); break;
    // A Char constant takes the first byte and ignores the rest; empty text gives character 0.
    case BaseTypeAChar: v.U8 = value.empty() ? 0 : uint8_t(value[0]); break;
    case BaseTypeWString:
        v.WideText.clear();
        // Each byte becomes one UTF-16 unit, with no decoding. The loop variable is unsigned so
        // that byte 0xE9 widens to 0x00E9 and not, where char is signed, to 0xFFE9.
        for (unsigned char c : value) v.WideText.push_back(char16_t(c));
        break;
    default: mismatch();
    }
}

void TPSConstant::SetWideStringValue(std::u16string_view value) {
    TIfRVariant& v = checkedValue();
    switch (v.ValueType->BaseKind) {
    case BaseTypeAString: {
        std::string s;
        // Units below 256 keep their value as one byte and others become a question mark: 0x00E9
        // is stored as 0xE9, 0x20AC as '?'. A surrogate pair therefore yields two question marks.
        for (char16_t c : value) s.push_back(c < 256 ? char(c) : '?');
        v.Text = HString(s);
        break;
    }
    case BaseTypeWString: v.WideText = std::u16string(value); break;
    default: mismatch();
    }
}

void TPSConstant::SetCharValue(uint8_t value) {
    TIfRVariant& v = checkedValue();
    switch (v.ValueType->BaseKind) {
    // The count-and-character constructor makes a string of length 1 even when value is 0.
    case BaseTypeAString: v.Text = HString(std::string(1, char(value))); break;
    case BaseTypeAChar: v.U8 = value; break;
    case BaseTypeWString: v.WideText = std::u16string(1, char16_t(value)); break;
    default: mismatch();
    }
}

void TPSConstant::SetWideCharValue(char16_t value) {
    TIfRVariant& v = checkedValue();
    switch (v.ValueType->BaseKind) {
    case BaseTypeAString: v.Text = HString(std::string(1, char(value & 0xFF))); break;
    case BaseTypeWString: v.WideText = std::u16string(1, value); break;
    case BaseTypeWChar: v.U16 = value; break;
    default: mismatch();
    }
}

void TPSConstant::SetSetValue(const uint8_t* data) {
    TIfRVariant& v = checkedValue();
    if (v.ValueType->BaseKind != BaseTypeSet) mismatch();
    // data must hold at least n bytes: an enumeration with HighestValue 9 has 10 bits and needs 2.
    // When n is 0, data is not read at all.
    const uint32_t n = SetByteSize(v.ValueType);
    v.Text = n ? HString(std::string_view(reinterpret_cast<const char*>(data), n)) : HString();
}

// ------------------------------------------------------------ block records

TPSBlockInfo::TPSBlockInfo(TPSBlockInfo* owner) : OwnerBlock(owner) {
    if (owner) {
        BlockProcIndex = owner->BlockProcIndex;
        BlockProc = owner->BlockProc;
    }
}

TPSBlockInfo::~TPSBlockInfo() { ClearWithList(); }

// The reverse order matters when with values are stack temporaries, since destroying one removes
// the last local of its procedure. That procedure must still exist at this point.
void TPSBlockInfo::ClearWithList() {
    while (!WithList.empty()) WithList.pop_back();
}
