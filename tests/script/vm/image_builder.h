// Builds byte-code images section by section for tests, before (and
// independently of) the compiler: types with names and attributes, script
// and native procedures, variables and bodies. It writes through the same
// entry writers the compiler uses, places the bodies after the variable
// section and patches each script procedure's code offset and length.
//
//   ImageBuilder b;
//   uint32_t s32 = b.AddType(BaseTypeS32);
//   uint32_t rec = b.AddRecord({s32, s32}, "POINT");
//   uint32_t main = b.AddScriptProc("!MAIN", "-1", {OpReturn});
//   b.AddVar(rec, "ORIGIN");
//   b.SetMainProc(main);
//   std::string image = b.Build();
//
// Raw* members and the header overrides let a test build images the writer
// would never produce.
#pragma once

#include "script/vm/image_format.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class ImageBuilder {
public:
    // ---- types (each returns the new type number) ----
    uint32_t AddType(ImageTypeEntry entry);
    uint32_t AddType(uint8_t baseType, std::string exportName = {});
    uint32_t AddRecord(std::vector<uint32_t> fieldTypes, std::string exportName = {});
    uint32_t AddDynArray(uint32_t elementType, std::string exportName = {});
    uint32_t AddStaticArray(uint32_t elementType, uint32_t count, std::string exportName = {});
    uint32_t AddSet(uint32_t bits, std::string exportName = {});
    uint32_t AddClass(std::string className, std::string exportName = {});
    uint32_t AddInterface(const std::array<uint8_t, 16>& guid, std::string exportName = {});
    uint32_t AddProcPtr(std::string paramModeText, std::string exportName = {});
    // Attaches an attribute to a type added before.
    void AddTypeAttribute(uint32_t type, ImageAttribute attribute);
    // Bytes written as a whole type entry (counted as one type).
    uint32_t AddRawType(std::string bytes);

    // ---- procedures (each returns the new procedure number) ----
    uint32_t AddScriptProc(std::string name, std::string declaration, std::string code,
                           std::vector<ImageAttribute> attributes = {});
    // Bound by its declaration text (flags 3): a ParamModeText with the
    // routine's name, or a "class:" / "intf:" text with an empty name.
    uint32_t AddNativeProc(std::string name, std::string declaration, std::vector<ImageAttribute> attributes = {});
    // Bound by its name alone (flags 1).
    uint32_t AddNativeProcByName(std::string name, std::vector<ImageAttribute> attributes = {});
    uint32_t AddProc(ImageProcEntry entry, std::string code = {});
    uint32_t AddRawProc(std::string bytes);

    // ---- variables ----
    uint32_t AddVar(uint32_t type, std::string exportName = {});
    uint32_t AddRawVar(std::string bytes);

    // ---- header ----
    void SetMainProc(uint32_t procNumber) { header_.MainProcNumber = procNumber; }
    void SetBuildNumber(uint32_t build) { header_.BuildNumber = build; }
    void SetMagic(uint32_t magic) { header_.Magic = magic; }
    // Counts written instead of the real ones.
    void OverrideCounts(std::optional<uint32_t> types, std::optional<uint32_t> procs, std::optional<uint32_t> vars);
    // Bytes appended after the last body.
    void AppendTrailer(std::string bytes) { trailer_ += std::move(bytes); }

    // The image; throws std::logic_error when an entry cannot be encoded
    // (a fault in the test itself).
    std::string Build() const;

private:
    struct Type { ImageTypeEntry Entry; std::optional<std::string> Raw; };
    struct Proc { ImageProcEntry Entry; std::string Code; std::optional<std::string> Raw; };
    struct Var { ImageVarEntry Entry; std::optional<std::string> Raw; };

    void fillBaseTypes(std::vector<ImageAttribute>& attributes) const;

    TPSHeader header_;
    std::optional<uint32_t> typeCount_, procCount_, varCount_;
    std::vector<Type> types_;
    std::vector<Proc> procs_;
    std::vector<Var> vars_;
    std::string trailer_;
};

// Helpers for attribute values: the bytes as the image stores them.
// Build() fills in each value's BaseType from the builder's type table.
ImageAttributeValue AttrU8(uint32_t type, uint8_t v);
ImageAttributeValue AttrU32(uint32_t type, uint32_t v);
ImageAttributeValue AttrBytes(uint32_t type, std::string bytes);

// A little-endian UInt32 as four bytes, for hand-made raw entries.
std::string U32(uint32_t v);
