/*
 * Collects types, procedures and variables in three vectors and turns them into one byte string in
 * Build(). An entry's position in its vector is the number handed back to the caller; nothing is
 * removed or reordered, so these numbers stay valid. The typed Add methods fill in an entry and
 * pass it to AddType or AddProc, while the raw ones store finished bytes that Build() copies
 * unchanged. Build() leaves the builder as it was, so a test can change a setting and build again.
 */
#include "tests/script/vm/image_builder.h"

#include <stdexcept>

// The four bytes must exist before PutUInt32LE writes into them. U32(22) gives the hex bytes 16 00
// 00 00.
std::string U32(uint32_t v) {
    std::string s(4, '\0');
    PutUInt32LE(s.data(), v);
    return s;
}

ImageAttributeValue AttrU8(uint32_t type, uint8_t v) { return {type, 0, std::string(1, char(v))}; }
ImageAttributeValue AttrU32(uint32_t type, uint32_t v) { return {type, 0, U32(v)}; }
ImageAttributeValue AttrBytes(uint32_t type, std::string bytes) { return {type, 0, std::move(bytes)}; }

namespace {
ImageTypeEntry named(uint8_t baseType, std::string exportName) {
    ImageTypeEntry e;
    e.BaseType = baseType;
    // Read before the name is moved away. An empty name means the type is not exported.
    e.Exported = !exportName.empty();
    e.ExportName = std::move(exportName);
    return e;
}
}  // namespace

uint32_t ImageBuilder::AddType(ImageTypeEntry entry) {
    types_.push_back({std::move(entry), std::nullopt});
    return uint32_t(types_.size() - 1);
}

uint32_t ImageBuilder::AddType(uint8_t baseType, std::string exportName) {
    return AddType(named(baseType, std::move(exportName)));
}

// The field type numbers are not checked here. An empty list makes Build() throw, because the
// writer refuses a record without fields.
uint32_t ImageBuilder::AddRecord(std::vector<uint32_t> fieldTypes, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeRecord, std::move(exportName));
    e.FieldTypes = std::move(fieldTypes);
    return AddType(std::move(e));
}

uint32_t ImageBuilder::AddDynArray(uint32_t elementType, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeDynamicArray, std::move(exportName));
    e.ElementType = elementType;
    return AddType(std::move(e));
}

// A count above 0x1FFFFFFF is stored as given, but the writer refuses it and Build() throws.
uint32_t ImageBuilder::AddStaticArray(uint32_t elementType, uint32_t count, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeStaticArray, std::move(exportName));
    e.ElementType = elementType;
    e.ElementCount = count;
    return AddType(std::move(e));
}

// The writer takes up to 256 bits; 257 is stored here and fails only in Build().
uint32_t ImageBuilder::AddSet(uint32_t bits, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeSet, std::move(exportName));
    e.SetBits = bits;
    return AddType(std::move(e));
}

// The class name goes into Text and is separate from the export name, which may differ or be
// empty. A class name of 256 characters makes Build() throw.
uint32_t ImageBuilder::AddClass(std::string className, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeClass, std::move(exportName));
    e.Text = std::move(className);
    return AddType(std::move(e));
}

uint32_t ImageBuilder::AddInterface(const std::array<uint8_t, 16>& guid, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeInterface, std::move(exportName));
    e.Guid = guid;
    return AddType(std::move(e));
}

uint32_t ImageBuilder::AddProcPtr(std::string paramModeText, std::string exportName) {
    ImageTypeEntry e = named(BaseTypeProcPtr, std::move(exportName));
    e.Text = std::move(paramModeText);
    return AddType(std::move(e));
}

void ImageBuilder::AddTypeAttribute(uint32_t type, ImageAttribute attribute) {
    // at() throws std::out_of_range for a number not added yet. An attribute put on a raw type is
    // not written, since Build() copies only the raw bytes of such a type.
    types_.at(type).Entry.Attributes.push_back(std::move(attribute));
}

uint32_t ImageBuilder::AddRawType(std::string bytes) {
    // The default entry is a filler that keeps the numbering in step; the set Raw member is what
    // Build() looks at.
    types_.push_back({ImageTypeEntry{}, std::move(bytes)});
    return uint32_t(types_.size() - 1);
}

uint32_t ImageBuilder::AddScriptProc(std::string name, std::string declaration, std::string code,
                                     std::vector<ImageAttribute> attributes) {
    return AddProc(ImageProcEntry::ScriptProc(std::move(name), std::move(declaration), std::move(attributes)),
                   std::move(code));
}

uint32_t ImageBuilder::AddNativeProc(std::string name, std::string declaration,
                                     std::vector<ImageAttribute> attributes) {
    return AddProc(ImageProcEntry::NativeWithDeclaration(std::move(name), std::move(declaration),
                                                         std::move(attributes)));
}

uint32_t ImageBuilder::AddNativeProcByName(std::string name, std::vector<ImageAttribute> attributes) {
    return AddProc(ImageProcEntry::NativeByName(std::move(name), std::move(attributes)));
}

// Code matters for script procedures only: Build() writes no body for an external entry, so code
// given with one is ignored.
uint32_t ImageBuilder::AddProc(ImageProcEntry entry, std::string code) {
    procs_.push_back({std::move(entry), std::move(code), std::nullopt});
    return uint32_t(procs_.size() - 1);
}

// Build() neither patches these bytes nor adds a body for them, so a raw script entry must carry
// its own code offset and length. The body bytes can come from AppendTrailer.
uint32_t ImageBuilder::AddRawProc(std::string bytes) {
    procs_.push_back({ImageProcEntry{}, {}, std::move(bytes)});
    return uint32_t(procs_.size() - 1);
}

uint32_t ImageBuilder::AddVar(uint32_t type, std::string exportName) {
    ImageVarEntry v;
    v.TypeNumber = type;
    v.Exported = !exportName.empty();
    v.Name = std::move(exportName);
    vars_.push_back({std::move(v), std::nullopt});
    return uint32_t(vars_.size() - 1);
}

uint32_t ImageBuilder::AddRawVar(std::string bytes) {
    vars_.push_back({ImageVarEntry{}, std::move(bytes)});
    return uint32_t(vars_.size() - 1);
}

// Each call replaces all three overrides; std::nullopt brings back the real count for that
// section.
void ImageBuilder::OverrideCounts(std::optional<uint32_t> types, std::optional<uint32_t> procs,
                                  std::optional<uint32_t> vars) {
    typeCount_ = types;
    procCount_ = procs;
    varCount_ = vars;
}

// A value whose type number is unknown or belongs to a raw type keeps the BaseType it came with,
// as there is no entry to take one from.
void ImageBuilder::fillBaseTypes(std::vector<ImageAttribute>& attributes) const {
    for (auto& a : attributes)
        for (auto& v : a.Values)
            if (v.TypeNumber < types_.size() && !types_[v.TypeNumber].Raw) v.BaseType = types_[v.TypeNumber].Entry.BaseType;
}

std::string ImageBuilder::Build() const {
    std::string image;
    ByteWriter out(image);
    TPSHeader h = header_;
    h.TypeCount = typeCount_.value_or(uint32_t(types_.size()));
    h.ProcCount = procCount_.value_or(uint32_t(procs_.size()));
    h.VarCount = varCount_.value_or(uint32_t(vars_.size()));
    WriteImageHeader(out, h);

    for (const auto& t : types_) {
        if (t.Raw) {
            out.WriteBytes(*t.Raw);
            continue;
        }
        // Works on a copy, because Build() is const and the base types are filled in only for
        // writing.
        ImageTypeEntry e = t.Entry;
        fillBaseTypes(e.Attributes);
        if (!WriteTypeEntry(out, e, h.BuildNumber)) throw std::logic_error("ImageBuilder: type entry cannot be encoded");
    }

    // Remember where each script procedure's entry starts, to patch its body.
    std::vector<size_t> entryStart(procs_.size(), SIZE_MAX);
    for (size_t i = 0; i < procs_.size(); ++i) {
        const Proc& p = procs_[i];
        if (p.Raw) {
            out.WriteBytes(*p.Raw);
            continue;
        }
        ImageProcEntry e = p.Entry;
        fillBaseTypes(e.Attributes);
        // Taken before the entry is written, so that it marks the entry's first byte. Raw and
        // external entries keep SIZE_MAX and are skipped when the bodies are placed.
        if (!e.IsExternal()) entryStart[i] = out.Size();
        if (!WriteProcEntry(out, e)) throw std::logic_error("ImageBuilder: procedure entry cannot be encoded");
    }

    for (const auto& v : vars_) {
        if (v.Raw)
            out.WriteBytes(*v.Raw);
        else if (!WriteVarEntry(out, v.Entry))
            throw std::logic_error("ImageBuilder: variable entry cannot be encoded");
    }

    for (size_t i = 0; i < procs_.size(); ++i) {
        if (entryStart[i] == SIZE_MAX) continue;
        // The reader refuses a code length of zero, so a procedure without code gets the one-byte
        // empty body.
        std::string code = procs_[i].Code.empty() ? std::string(1, char(EmptyProcBody)) : procs_[i].Code;
        // out.Size() is where the body is about to go, so the offset must be patched before the
        // body is written. If the variables end at 81, bodies of 2 and 1 bytes get offsets 81 and
        // 83.
        out.PatchUInt32(entryStart[i] + ProcEntryCodeOffsetField, uint32_t(out.Size()));
        out.PatchUInt32(entryStart[i] + ProcEntryCodeLengthField, uint32_t(code.size()));
        out.WriteBytes(code);
    }
    out.WriteBytes(trailer_);
    return image;
}
