#include "script/vm/image_format.h"

#include <algorithm>

namespace {

using K = TypeKindData;
using A = AttrValueKind;

// Indexed by BaseTypeCode 0..26.
constexpr ImageBaseTypeInfo BaseTypeTable[] = {
    {"ReturnAddress", K::NotAllowed, {A::NotAllowed, 0}},
    {"U8", K::None, {A::Fixed, 1}},
    {"S8", K::None, {A::Fixed, 1}},
    {"U16", K::None, {A::Fixed, 2}},
    {"S16", K::None, {A::Fixed, 2}},
    {"U32", K::None, {A::Fixed, 4}},
    {"S32", K::None, {A::Fixed, 4}},
    {"Single", K::None, {A::Fixed, 4}},
    {"Double", K::None, {A::Fixed, 8}},
    {"Extended", K::None, {A::Fixed, 10}},
    {"AString", K::None, {A::CountedString, 0}},
    {"Record", K::FieldList, {A::NotAllowed, 0}},
    {"DynamicArray", K::ElementType, {A::NotAllowed, 0}},
    {"Pointer", K::None, {A::NotAllowed, 0}},
    {"PChar", K::None, {A::CountedString, 0}},
    {"Reserved", K::NotAllowed, {A::NotAllowed, 0}},
    {"Variant", K::None, {A::NotAllowed, 0}},
    {"S64", K::None, {A::Fixed, 8}},
    {"AChar", K::None, {A::Fixed, 1}},
    {"WString", K::None, {A::WideString, 0}},
    {"WChar", K::None, {A::Fixed, 2}},
    {"ProcPtr", K::ParamModeText, {A::Fixed, 4}},
    {"StaticArray", K::ElementAndCount, {A::NotAllowed, 0}},
    {"Set", K::SetBits, {A::SetBytes, 0}},
    {"Currency", K::None, {A::Fixed, 8}},
    {"Class", K::ClassName, {A::NotAllowed, 0}},
    {"Interface", K::Guid, {A::NotAllowed, 0}},
};
static_assert(std::size(BaseTypeTable) == MaxImageBaseType + 1);

constexpr ImageBaseTypeInfo NotAllowedRow = {"(not allowed)", K::NotAllowed, {A::NotAllowed, 0}};

// Reads a UInt32 length and that many bytes; the length is checked against
// maxLength and then against what is left before the string is allocated.
enum class LengthCheck { Ok, Missing, TooLong };
LengthCheck readLimitedString(ByteReader& in, uint32_t maxLength, std::string& out) {
    uint32_t n;
    if (!in.ReadUInt32(n)) return LengthCheck::Missing;
    if (n > maxLength) return LengthCheck::TooLong;
    if (!in.ReadBytes(n, out)) return LengthCheck::Missing;
    return LengthCheck::Ok;
}

bool attributeValueFits(const ImageAttributeValue& v) {
    AttrValueEncoding enc = AttrValueEncodingOf(v.BaseType);
    switch (enc.Kind) {
    case A::NotAllowed: return false;
    case A::Fixed: return v.Bytes.size() == enc.Size;
    case A::CountedString: return v.Bytes.size() <= UINT32_MAX;
    case A::WideString: return v.Bytes.size() % 2 == 0 && v.Bytes.size() / 2 <= UINT32_MAX;
    case A::SetBytes: return v.Bytes.size() <= SetByteCount(MaxSetBits);
    }
    return false;
}

bool attributesFit(std::span<const ImageAttribute> attributes) {
    for (const auto& a : attributes)
        for (const auto& v : a.Values)
            if (!attributeValueFits(v)) return false;
    return true;
}

// Reserving by a count read from the image is limited by what each item
// needs at least, so a forged count cannot make a large allocation.
template <class T> void reserveChecked(std::vector<T>& v, uint32_t count, size_t remaining, size_t minItemBytes) {
    v.reserve(std::min<size_t>(count, remaining / minItemBytes));
}

}  // namespace

const ImageBaseTypeInfo& ImageBaseTypeInfoOf(uint8_t code) {
    return code <= MaxImageBaseType ? BaseTypeTable[code] : NotAllowedRow;
}

const char* ImageFaultName(ImageFault fault) {
    switch (fault) {
    case ImageFault::None: return "none";
    case ImageFault::InvalidHeader: return "invalid header";
    case ImageFault::UnexpectedEof: return "unexpected end of image";
    case ImageFault::InvalidType: return "invalid type";
    case ImageFault::TypeMismatch: return "type mismatch";
    case ImageFault::OutOfRange: return "out of range";
    case ImageFault::NoMainProc: return "no main procedure";
    }
    return "?";
}

ImageProcEntry ImageProcEntry::ScriptProc(std::string name, std::string declaration,
                                          std::vector<ImageAttribute> attributes) {
    ImageProcEntry p;
    p.Flags = uint8_t(ProcFlagExport | (attributes.empty() ? 0 : ProcFlagAttributes));
    p.Name = std::move(name);
    p.Declaration = std::move(declaration);
    p.Attributes = std::move(attributes);
    return p;
}

ImageProcEntry ImageProcEntry::NativeWithDeclaration(std::string name, std::string declaration,
                                                     std::vector<ImageAttribute> attributes) {
    ImageProcEntry p = ScriptProc(std::move(name), std::move(declaration), std::move(attributes));
    p.Flags |= ProcFlagExternal;
    return p;
}

ImageProcEntry ImageProcEntry::NativeByName(std::string name, std::vector<ImageAttribute> attributes) {
    ImageProcEntry p;
    p.Flags = uint8_t(ProcFlagExternal | (attributes.empty() ? 0 : ProcFlagAttributes));
    p.Name = std::move(name);
    p.Attributes = std::move(attributes);
    return p;
}

// ---- Reading ----------------------------------------------------------------

ImageFault ReadImageHeader(ByteReader& in, TPSHeader& h) {
    if (in.Remaining() < ImageHeaderSize) return ImageFault::InvalidHeader;
    uint32_t* fields[] = {&h.Magic, &h.BuildNumber, &h.TypeCount, &h.ProcCount,
                          &h.VarCount, &h.MainProcNumber, &h.ImportSize};
    for (uint32_t* f : fields) in.ReadUInt32(*f);
    if (h.Magic != PSValidHeader || h.BuildNumber < PSLowBuildSupport || h.BuildNumber > PSCurrentBuildNo)
        return ImageFault::InvalidHeader;
    return ImageFault::None;
}

ImageFault ReadAttributeBlock(ByteReader& in, std::span<const ImageTypeEntry> types,
                              std::vector<ImageAttribute>& attributes) {
    attributes.clear();
    uint32_t count;
    if (!in.ReadUInt32(count)) return ImageFault::OutOfRange;
    reserveChecked(attributes, count, in.Remaining(), 8);  // name length + field count
    for (uint32_t i = 0; i < count; ++i) {
        ImageAttribute& a = attributes.emplace_back();
        if (!in.ReadCountedString(a.TypeName)) return ImageFault::OutOfRange;
        uint32_t fieldCount;
        if (!in.ReadUInt32(fieldCount)) return ImageFault::OutOfRange;
        reserveChecked(a.Values, fieldCount, in.Remaining(), 4);  // type number
        for (uint32_t f = 0; f < fieldCount; ++f) {
            ImageAttributeValue& v = a.Values.emplace_back();
            if (!in.ReadUInt32(v.TypeNumber) || v.TypeNumber >= types.size()) return ImageFault::OutOfRange;
            const ImageTypeEntry& t = types[v.TypeNumber];
            v.BaseType = t.BaseType;
            AttrValueEncoding enc = AttrValueEncodingOf(t.BaseType);
            bool ok = false;
            switch (enc.Kind) {
            case A::NotAllowed: return ImageFault::InvalidType;
            case A::Fixed: ok = in.ReadBytes(enc.Size, v.Bytes); break;
            case A::CountedString: ok = in.ReadCountedString(v.Bytes); break;
            case A::WideString: {
                uint32_t chars;
                ok = in.ReadUInt32(chars) && chars <= in.Remaining() / 2 && in.ReadBytes(size_t(chars) * 2, v.Bytes);
                break;
            }
            case A::SetBytes: ok = in.ReadBytes(SetByteCount(t.SetBits), v.Bytes); break;
            }
            if (!ok) return ImageFault::OutOfRange;
        }
    }
    return ImageFault::None;
}

ImageFault ReadTypeEntryHead(ByteReader& in, size_t loaded, ImageTypeEntry& e) {
    e = ImageTypeEntry{};
    uint8_t code;
    if (!in.ReadByte(code)) return ImageFault::UnexpectedEof;
    e.Exported = (code & TypeFlagExportName) != 0;
    e.BaseType = code & TypeCodeMask;
    switch (TypeKindDataOf(e.BaseType)) {
    case K::NotAllowed: return ImageFault::InvalidType;
    case K::None: break;
    case K::ClassName:
    case K::ParamModeText:
        if (readLimitedString(in, MaxImageShortText, e.Text) != LengthCheck::Ok) return ImageFault::UnexpectedEof;
        break;
    case K::Guid:
        if (!in.ReadBytes(e.Guid.data(), e.Guid.size())) return ImageFault::UnexpectedEof;
        break;
    case K::SetBits:
        if (!in.ReadUInt32(e.SetBits)) return ImageFault::UnexpectedEof;
        if (e.SetBits > MaxSetBits) return ImageFault::TypeMismatch;
        break;
    case K::ElementType:
    case K::ElementAndCount:
        if (!in.ReadUInt32(e.ElementType)) return ImageFault::UnexpectedEof;
        if (e.ElementType >= loaded) return ImageFault::TypeMismatch;
        if (TypeKindDataOf(e.BaseType) == K::ElementAndCount &&
            (!in.ReadUInt32(e.ElementCount) || e.ElementCount > MaxStaticArrayCount))
            return ImageFault::UnexpectedEof;
        break;
    case K::FieldList: {
        uint32_t count;
        if (!in.ReadUInt32(count) || count == 0) return ImageFault::UnexpectedEof;
        reserveChecked(e.FieldTypes, count, in.Remaining(), 4);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t t;
            if (!in.ReadUInt32(t)) return ImageFault::UnexpectedEof;
            if (t >= loaded) return ImageFault::OutOfRange;
            e.FieldTypes.push_back(t);
        }
        break;
    }
    }
    if (e.Exported) {
        switch (readLimitedString(in, MaxImageNameLength, e.ExportName)) {
        case LengthCheck::Ok: break;
        case LengthCheck::Missing: return ImageFault::UnexpectedEof;
        case LengthCheck::TooLong: return ImageFault::InvalidType;
        }
    }
    return ImageFault::None;
}

ImageFault ReadTypeEntry(ByteReader& in, uint32_t buildNumber, std::vector<ImageTypeEntry>& types) {
    ImageTypeEntry e;
    ImageFault head = ReadTypeEntryHead(in, types.size(), e);
    if (head != ImageFault::None) return head;
    types.push_back(std::move(e));
    if (buildNumber >= PSFirstTypeAttributeBuild) {
        ImageFault f = ReadAttributeBlock(in, types, types.back().Attributes);
        if (f != ImageFault::None) {
            types.pop_back();
            return f;
        }
    }
    return ImageFault::None;
}

ImageFault ReadProcEntryHead(ByteReader& in, ImageProcEntry& p) {
    p = ImageProcEntry{};
    if (!in.ReadByte(p.Flags)) return ImageFault::UnexpectedEof;
    if (p.IsExternal()) {
        if (!in.ReadShortString(p.Name)) return ImageFault::UnexpectedEof;
        if ((p.Flags & (ProcFlagExternal | ProcFlagExport)) == (ProcFlagExternal | ProcFlagExport) &&
            !in.ReadCountedString(p.Declaration))
            return ImageFault::UnexpectedEof;
    } else {
        if (!in.ReadUInt32(p.CodeOffset) || !in.ReadUInt32(p.CodeLength)) return ImageFault::UnexpectedEof;
        // The body must lie wholly inside the image and hold at least one byte.
        const uint64_t size = in.Size();
        if (int32_t(p.CodeOffset) < 0 || p.CodeOffset >= size || uint64_t(p.CodeOffset) + p.CodeLength > size ||
            p.CodeLength == 0)
            return ImageFault::UnexpectedEof;
        if ((p.Flags & ProcFlagExport) &&
            (readLimitedString(in, MaxImageNameLength, p.Name) != LengthCheck::Ok ||
             readLimitedString(in, MaxImageNameLength, p.Declaration) != LengthCheck::Ok))
            return ImageFault::UnexpectedEof;
    }
    return ImageFault::None;
}

ImageFault ReadProcEntry(ByteReader& in, std::span<const ImageTypeEntry> types, ImageProcEntry& p) {
    ImageFault head = ReadProcEntryHead(in, p);
    if (head != ImageFault::None) return head;
    if (p.Flags & ProcFlagAttributes) return ReadAttributeBlock(in, types, p.Attributes);
    return ImageFault::None;
}

ImageFault ReadVarEntry(ByteReader& in, uint32_t typeCount, ImageVarEntry& v) {
    v = ImageVarEntry{};
    uint8_t flags;
    if (in.Remaining() < 5) return ImageFault::UnexpectedEof;
    in.ReadUInt32(v.TypeNumber);
    in.ReadByte(flags);
    if (v.TypeNumber >= typeCount) return ImageFault::InvalidType;
    v.Exported = (flags & VarFlagExportName) != 0;
    if (v.Exported && !in.ReadCountedString(v.Name)) return ImageFault::UnexpectedEof;
    return ImageFault::None;
}

ImageFault CheckMainProcNumber(const TPSHeader& h) {
    return h.MainProcNumber < h.ProcCount || h.MainProcNumber == PSNoMainProc ? ImageFault::None
                                                                              : ImageFault::NoMainProc;
}

ImageDecodeResult DecodeImage(std::string_view image, DecodedImage& out) {
    out = DecodedImage{};
    ByteReader in(image);
    auto fail = [&](ImageFault f) { return ImageDecodeResult{f, in.Position()}; };
    ImageFault f = ReadImageHeader(in, out.Header);
    if (f != ImageFault::None) return fail(f);
    const TPSHeader& h = out.Header;

    reserveChecked(out.Types, h.TypeCount, in.Remaining(), 1);
    for (uint32_t i = 0; i < h.TypeCount; ++i)
        if ((f = ReadTypeEntry(in, h.BuildNumber, out.Types)) != ImageFault::None) return fail(f);

    reserveChecked(out.Procs, h.ProcCount, in.Remaining(), 2);
    for (uint32_t i = 0; i < h.ProcCount; ++i)
        if ((f = ReadProcEntry(in, out.Types, out.Procs.emplace_back())) != ImageFault::None) return fail(f);

    reserveChecked(out.Vars, h.VarCount, in.Remaining(), 5);
    for (uint32_t i = 0; i < h.VarCount; ++i)
        if ((f = ReadVarEntry(in, uint32_t(out.Types.size()), out.Vars.emplace_back())) != ImageFault::None)
            return fail(f);

    if ((f = CheckMainProcNumber(h)) != ImageFault::None) return fail(f);
    return {};
}

std::string_view ProcBody(std::string_view image, const ImageProcEntry& proc) {
    std::string_view body;
    if (proc.IsExternal() || !ByteReader(image).BytesAt(proc.CodeOffset, proc.CodeLength, body)) return {};
    return body;
}

// ---- Writing ----------------------------------------------------------------

void WriteImageHeader(ByteWriter& out, const TPSHeader& h) {
    for (uint32_t f : {h.Magic, h.BuildNumber, h.TypeCount, h.ProcCount, h.VarCount, h.MainProcNumber, h.ImportSize})
        out.WriteUInt32(f);
}

bool WriteAttributeBlock(ByteWriter& out, std::span<const ImageAttribute> attributes) {
    if (!attributesFit(attributes) || attributes.size() > UINT32_MAX) return false;
    out.WriteUInt32(uint32_t(attributes.size()));
    for (const auto& a : attributes) {
        out.WriteCountedString(a.TypeName);
        out.WriteUInt32(uint32_t(a.Values.size()));
        for (const auto& v : a.Values) {
            out.WriteUInt32(v.TypeNumber);
            switch (AttrValueEncodingOf(v.BaseType).Kind) {
            case A::CountedString: out.WriteUInt32(uint32_t(v.Bytes.size())); break;
            case A::WideString: out.WriteUInt32(uint32_t(v.Bytes.size() / 2)); break;
            default: break;
            }
            out.WriteBytes(v.Bytes);
        }
    }
    return true;
}

bool WriteTypeEntry(ByteWriter& out, const ImageTypeEntry& t, uint32_t buildNumber) {
    const TypeKindData kind = TypeKindDataOf(t.BaseType);
    const bool withAttributes = buildNumber >= PSFirstTypeAttributeBuild;
    bool fits = kind != K::NotAllowed && t.ExportName.size() <= MaxImageNameLength &&
                (withAttributes ? attributesFit(t.Attributes) : t.Attributes.empty());
    switch (kind) {
    case K::ClassName:
    case K::ParamModeText: fits = fits && t.Text.size() <= MaxImageShortText; break;
    case K::SetBits: fits = fits && t.SetBits <= MaxSetBits; break;
    case K::ElementAndCount: fits = fits && t.ElementCount <= MaxStaticArrayCount; break;
    case K::FieldList: fits = fits && !t.FieldTypes.empty() && t.FieldTypes.size() <= UINT32_MAX; break;
    default: break;
    }
    if (!fits) return false;

    out.WriteByte(uint8_t(t.BaseType | (t.Exported ? TypeFlagExportName : 0)));
    switch (kind) {
    case K::NotAllowed:
    case K::None: break;
    case K::ClassName:
    case K::ParamModeText: out.WriteCountedString(t.Text); break;
    case K::Guid: out.WriteBytes(t.Guid.data(), t.Guid.size()); break;
    case K::SetBits: out.WriteUInt32(t.SetBits); break;
    case K::ElementType: out.WriteUInt32(t.ElementType); break;
    case K::ElementAndCount:
        out.WriteUInt32(t.ElementType);
        out.WriteUInt32(t.ElementCount);
        break;
    case K::FieldList:
        out.WriteUInt32(uint32_t(t.FieldTypes.size()));
        for (uint32_t f : t.FieldTypes) out.WriteUInt32(f);
        break;
    }
    if (t.Exported) out.WriteCountedString(t.ExportName);
    if (withAttributes) WriteAttributeBlock(out, t.Attributes);
    return true;
}

bool WriteProcEntry(ByteWriter& out, const ImageProcEntry& p) {
    const bool withAttributes = (p.Flags & ProcFlagAttributes) != 0;
    const bool withDeclaration = p.IsExternal() ? (p.Flags & ProcFlagExport) != 0 : false;
    bool fits = withAttributes ? attributesFit(p.Attributes) : p.Attributes.empty();
    if (p.IsExternal())
        fits = fits && p.Name.size() <= 255 && (!withDeclaration || p.Declaration.size() <= UINT32_MAX);
    else if (p.Flags & ProcFlagExport)
        fits = fits && p.Name.size() <= MaxImageNameLength && p.Declaration.size() <= MaxImageNameLength;
    if (!fits) return false;

    out.WriteByte(p.Flags);
    if (p.IsExternal()) {
        out.WriteShortString(p.Name);
        if (withDeclaration) out.WriteCountedString(p.Declaration);
    } else {
        out.WriteUInt32(p.CodeOffset);
        out.WriteUInt32(p.CodeLength);
        if (p.Flags & ProcFlagExport) {
            out.WriteCountedString(p.Name);
            out.WriteCountedString(p.Declaration);
        }
    }
    if (withAttributes) WriteAttributeBlock(out, p.Attributes);
    return true;
}

bool WriteVarEntry(ByteWriter& out, const ImageVarEntry& v) {
    if (v.Name.size() > UINT32_MAX) return false;
    out.WriteUInt32(v.TypeNumber);
    out.WriteByte(v.Exported ? VarFlagExportName : 0);
    if (v.Exported) out.WriteCountedString(v.Name);
    return true;
}

// ---- Declaration texts ------------------------------------------------------

std::string BuildParamModeText(bool hasResult, std::span<const bool> varParams) {
    std::string s(1, char(hasResult ? 1 : 0));
    for (bool isVar : varParams) s.push_back(char(isVar ? 1 : 0));
    return s;
}

bool IsValidParamModeText(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == 0 || c == 1; });
}

std::string FormatProcDeclarationText(const ProcDeclaration& d) {
    std::string s = std::to_string(d.ResultType < 0 ? -1 : d.ResultType);
    for (const auto& p : d.Params) {
        s += p.IsVar ? " !" : " @";
        s += std::to_string(p.TypeNumber);
    }
    return s;
}

namespace {
// Decimal digits to a 32-bit number; at least one digit, no overflow.
bool parseNumber(std::string_view text, size_t& pos, uint32_t& value) {
    uint64_t v = 0;
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + uint64_t(text[pos++] - '0');
        if (v > UINT32_MAX) return false;
    }
    value = uint32_t(v);
    return pos > start;
}
}  // namespace

bool ParseProcDeclarationText(std::string_view text, ProcDeclaration& d) {
    d = ProcDeclaration{};
    size_t pos = 0;
    if (text.substr(0, 2) == "-1") {
        pos = 2;
    } else {
        uint32_t r;
        if (!parseNumber(text, pos, r)) return false;
        d.ResultType = r;
    }
    while (pos < text.size()) {
        if (text[pos] != ' ' || pos + 1 >= text.size() || (text[pos + 1] != '@' && text[pos + 1] != '!'))
            return false;
        ProcDeclParam p;
        p.IsVar = text[pos + 1] == '!';
        pos += 2;
        if (!parseNumber(text, pos, p.TypeNumber)) return false;
        d.Params.push_back(p);
    }
    return true;
}
