// The byte-code image: the compiled form of one script, a single byte string
// that the compiler's image writer builds and the executer's loader reads.
// This file is the one definition of its layout; the writer and the loader
// both use the entry readers and writers below.
//
//   header            TPSHeader, 28 bytes
//   type section      TypeCount type entries
//   procedure section ProcCount procedure entries
//   variable section  VarCount variable entries
//   procedure bodies  the byte code of every byte-code procedure, back to back
//
// All integers are little-endian; there is no alignment and no padding. An
// entry's number is its 0-based position in its section. A reader can only
// find where an entry ends by decoding it, so the sections are read strictly
// front to back; the procedure bodies are the only part reached by offset.
// Names are stored upper-cased; names the compiler makes itself begin with
// "!" ("!MAIN" is the main routine).
#pragma once

#include "script/vm/base_type_code.h"
#include "script/vm/byte_cursor.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Header ---------------------------------------------------------------

constexpr uint32_t PSValidHeader = 0x43424D51;  // the bytes "QMBC"
constexpr uint32_t PSCurrentBuildNo = 22;       // what the writer puts
constexpr uint32_t PSLowBuildSupport = 12;      // oldest revision the loader takes
constexpr uint32_t PSFirstTypeAttributeBuild = 21;  // type entries carry an attribute block from here on
constexpr uint32_t PSNoMainProc = 0xFFFFFFFF;   // MainProcNumber of a script without a main block
constexpr size_t ImageHeaderSize = 28;

struct TPSHeader {
    uint32_t Magic = PSValidHeader;
    uint32_t BuildNumber = PSCurrentBuildNo;
    uint32_t TypeCount = 0;
    uint32_t ProcCount = 0;
    uint32_t VarCount = 0;
    uint32_t MainProcNumber = PSNoMainProc;
    uint32_t ImportSize = 0;  // written as 0; read and ignored
};
static_assert(sizeof(TPSHeader) == ImageHeaderSize);

// ---- Flags ----------------------------------------------------------------

// Type entry code byte: bits 0-6 the BaseTypeCode, bit 7 "a name follows".
constexpr uint8_t TypeFlagExportName = 0x80;
constexpr uint8_t TypeCodeMask = 0x7F;

// Procedure entry flag byte.
constexpr uint8_t ProcFlagExternal = 1;    // native routine bound at load time
constexpr uint8_t ProcFlagExport = 2;      // byte code: name and declaration follow; native: declaration follows
constexpr uint8_t ProcFlagAttributes = 4;  // an attribute block ends the entry

// Variable entry flag byte.
constexpr uint8_t VarFlagExportName = 1;

// ---- Limits ---------------------------------------------------------------

// Class names and procedural parameter-mode texts are short names of the
// original format even though they are stored as counted strings.
constexpr uint32_t MaxImageShortText = 255;
// Element count of a static array: keeps count x element size of the small
// types within 32 bits.
constexpr uint32_t MaxStaticArrayCount = 0x1FFFFFFF;
// Longest exported type, procedure or declaration name the loader takes.
constexpr uint32_t MaxImageNameLength = 0x40000000;

// Byte offsets, from the start of a byte-code procedure entry, of the two
// fields the writer fills in once the bodies are placed.
constexpr size_t ProcEntryCodeOffsetField = 1;
constexpr size_t ProcEntryCodeLengthField = 5;

// OpReturn: the one-byte body of a routine whose code would be empty.
constexpr uint8_t EmptyProcBody = 9;

// ---- What each base type carries -------------------------------------------

// Kind data that follows the code byte of a type entry.
enum class TypeKindData : uint8_t {
    NotAllowed,      // 0 (the executer makes return addresses itself), 15, 27..127
    None,
    FieldList,       // record: UInt32 field count (>= 1), one UInt32 type number per field
    ElementType,     // dynamic array: UInt32 element type number
    ElementAndCount, // static array: UInt32 element type number, UInt32 element count
    ParamModeText,   // procedural type: counted string, at most 255 bytes
    SetBits,         // set: UInt32 number of bits, at most 256
    ClassName,       // class: counted string, at most 255 bytes
    Guid,            // interface: 16 bytes, the GUID as stored in memory
};

// Encoding of an attribute value, by the base type of the value's type.
enum class AttrValueKind : uint8_t {
    NotAllowed,
    Fixed,          // Size bytes (a procedural value is its UInt32 procedure number, 0 = none)
    CountedString,  // UInt32 length, then the bytes
    WideString,     // UInt32 character count, then 2 bytes per character
    SetBytes,       // exactly the set type's byte count, no count
};
struct AttrValueEncoding {
    AttrValueKind Kind;
    uint8_t Size;  // for Fixed
};

// One row per image base type: the single table the readers, the writers and
// the test builder derive their behaviour from.
struct ImageBaseTypeInfo {
    const char* Name;
    TypeKindData KindData;
    AttrValueEncoding AttrValue;
};
const ImageBaseTypeInfo& ImageBaseTypeInfoOf(uint8_t code);  // codes above 26 give a NotAllowed row
inline TypeKindData TypeKindDataOf(uint8_t code) { return ImageBaseTypeInfoOf(code).KindData; }
inline AttrValueEncoding AttrValueEncodingOf(uint8_t code) { return ImageBaseTypeInfoOf(code).AttrValue; }

// Bytes of a set of n bits: n div 8, plus one for a partial byte.
constexpr uint32_t SetByteCount(uint32_t bits) { return bits / 8 + (bits % 8 != 0 ? 1 : 0); }

// ---- Entries --------------------------------------------------------------

// One attribute value: the type number and the value bytes exactly as the
// image holds them after the type number, without any count: the
// little-endian bytes of a fixed-size value, the characters of a string,
// 2 bytes per character of a wide string, the bytes of a set. BaseType is
// filled in by the reader from the type table and used by the writer to
// check the value's size.
struct ImageAttributeValue {
    uint32_t TypeNumber = 0;
    uint8_t BaseType = 0;
    std::string Bytes;
    bool operator==(const ImageAttributeValue&) const = default;
};

// AttributeBlock: UInt32 count; per attribute a counted type name, a UInt32
// field count and per field the UInt32 type number and the value.
struct ImageAttribute {
    std::string TypeName;
    std::vector<ImageAttributeValue> Values;
    bool operator==(const ImageAttribute&) const = default;
};

// Type entry: code byte, kind data, counted name when exported, and (build
// 21 and later) an attribute block. Only the fields of the entry's kind data
// are used.
struct ImageTypeEntry {
    uint8_t BaseType = BaseTypeU8;
    bool Exported = false;
    std::string ExportName;
    std::vector<uint32_t> FieldTypes;  // record
    uint32_t ElementType = 0;          // dynamic and static array
    uint32_t ElementCount = 0;         // static array
    uint32_t SetBits = 0;              // set
    std::string Text;                  // class name or ParamModeText
    std::array<uint8_t, 16> Guid{};    // interface
    std::vector<ImageAttribute> Attributes;
    bool operator==(const ImageTypeEntry&) const = default;
};

// What a loaded program's type records were made from: the image's bytes
// up to the end of its type entries and the decoded entries. Valid only
// after a whole load of types without attributes (attributes are data a
// host may change, and are checked against its attribute types): a load
// of an image that begins with the same bytes would make the same records
// again, and takes over the ones kept instead.
struct TPSTypeSource {
    bool Valid = false;
    std::string Image;
    std::vector<ImageTypeEntry> Entries;
};

// Procedure entry. Byte-code routine (ProcFlagExternal clear): UInt32 code
// offset from the start of the image, UInt32 code length (not 0), and with
// ProcFlagExport the counted name and counted ProcDeclarationText. Native
// routine: short-string name (may be empty) and, when the flags hold both 1
// and 2, the counted declaration text it is bound by (its ParamModeText, or
// a "class:" / "intf:" text with an empty name). ProcFlagAttributes: an
// attribute block ends the entry.
struct ImageProcEntry {
    uint8_t Flags = ProcFlagExport;
    uint32_t CodeOffset = 0;
    uint32_t CodeLength = 0;
    std::string Name;
    std::string Declaration;
    std::vector<ImageAttribute> Attributes;
    bool IsExternal() const { return (Flags & ProcFlagExternal) != 0; }
    bool operator==(const ImageProcEntry&) const = default;

    // The entries the compiler writes: a script routine (always exported),
    // a native routine bound by a declaration text, and one bound by name.
    static ImageProcEntry ScriptProc(std::string name, std::string declaration,
                                     std::vector<ImageAttribute> attributes = {});
    static ImageProcEntry NativeWithDeclaration(std::string name, std::string declaration,
                                                std::vector<ImageAttribute> attributes = {});
    static ImageProcEntry NativeByName(std::string name, std::vector<ImageAttribute> attributes = {});
};

// Variable entry: UInt32 type number, flag byte, counted name when exported.
struct ImageVarEntry {
    uint32_t TypeNumber = 0;
    bool Exported = false;
    std::string Name;
    bool operator==(const ImageVarEntry&) const = default;
};

// ---- Reading --------------------------------------------------------------

// Why an image was refused. The loader records the matching run-time error:
// InvalidHeader -> erInvalidHeader, UnexpectedEof -> erUnexpectedEof,
// InvalidType -> erInvalidType, TypeMismatch -> ErTypeMismatch,
// OutOfRange -> ErOutOfRange, NoMainProc -> erNoMainProc.
enum class ImageFault : uint8_t {
    None,
    InvalidHeader,  // short header, wrong magic, build outside 12..22
    UnexpectedEof,  // an entry runs past the end, or a length / count / body is out of bounds
    InvalidType,    // type code not allowed, exported name too long, bad variable type, value kind without encoding
    TypeMismatch,   // set above 256 bits, array element type not yet defined
    OutOfRange,     // record field type not yet defined, any other fault inside an attribute block
    NoMainProc,     // MainProcNumber neither a procedure nor 0xFFFFFFFF
};
const char* ImageFaultName(ImageFault fault);

// Each reader consumes one item at the reader's position. On a fault the
// output is unspecified and the image must be refused.
ImageFault ReadImageHeader(ByteReader& in, TPSHeader& header);
// Reads the entry of type number types.size() and appends it to types
// (entries may refer only to earlier numbers; the entry's own attribute
// block may use its own number). On a fault types is left as it was.
ImageFault ReadTypeEntry(ByteReader& in, uint32_t buildNumber, std::vector<ImageTypeEntry>& types);
// For a byte-code routine also checks that its body lies inside the image.
ImageFault ReadProcEntry(ByteReader& in, std::span<const ImageTypeEntry> types, ImageProcEntry& proc);
ImageFault ReadVarEntry(ByteReader& in, uint32_t typeCount, ImageVarEntry& var);
// The same entries without their attribute blocks, for a reader that acts
// on an entry before it reads the block that follows it (the loader builds
// and sizes a type record, or binds a native routine, first). loadedTypes
// is the number of the type being read.
ImageFault ReadTypeEntryHead(ByteReader& in, size_t loadedTypes, ImageTypeEntry& type);
ImageFault ReadProcEntryHead(ByteReader& in, ImageProcEntry& proc);
ImageFault ReadAttributeBlock(ByteReader& in, std::span<const ImageTypeEntry> types,
                              std::vector<ImageAttribute>& attributes);
ImageFault CheckMainProcNumber(const TPSHeader& header);

// The whole image, decoded and checked as far as the format allows (binding
// native routines and attribute handlers is the loader's work).
struct DecodedImage {
    TPSHeader Header;
    std::vector<ImageTypeEntry> Types;
    std::vector<ImageProcEntry> Procs;
    std::vector<ImageVarEntry> Vars;
};
struct ImageDecodeResult {
    ImageFault Fault = ImageFault::None;
    size_t Position = 0;  // read position when the fault was found
    explicit operator bool() const { return Fault == ImageFault::None; }
};
ImageDecodeResult DecodeImage(std::string_view image, DecodedImage& out);
// The code of a byte-code routine that ReadProcEntry accepted for this image.
std::string_view ProcBody(std::string_view image, const ImageProcEntry& proc);

// ---- Writing --------------------------------------------------------------

// Each writer checks its entry first and writes nothing when the entry cannot
// be encoded (a text over its limit, a record without fields, a set over 256
// bits, a value whose size does not match its type, a code that no image may
// hold); the caller must then not use the image.
void WriteImageHeader(ByteWriter& out, const TPSHeader& header);
bool WriteTypeEntry(ByteWriter& out, const ImageTypeEntry& type, uint32_t buildNumber = PSCurrentBuildNo);
// Writes CodeOffset and CodeLength as given (the compiler writes 0 and
// patches them at ProcEntryCodeOffsetField / ProcEntryCodeLengthField from
// the entry's start once the bodies are placed).
bool WriteProcEntry(ByteWriter& out, const ImageProcEntry& proc);
bool WriteVarEntry(ByteWriter& out, const ImageVarEntry& var);
bool WriteAttributeBlock(ByteWriter& out, std::span<const ImageAttribute> attributes);

// ---- Declaration texts ----------------------------------------------------

// ParamModeText: one byte 0/1 "has a result", then per parameter 1 for var or
// out, 0 for a value parameter. No result and no parameters is the byte 0.
std::string BuildParamModeText(bool hasResult, std::span<const bool> varParams);
bool IsValidParamModeText(std::string_view text);

// ProcDeclarationText of a script routine: the result's type number in
// decimal or "-1", then per parameter " @" (value) or " !" (var or out)
// directly followed by its type number: "-1 @6 !10".
struct ProcDeclParam {
    bool IsVar = false;
    uint32_t TypeNumber = 0;
    bool operator==(const ProcDeclParam&) const = default;
};
struct ProcDeclaration {
    int64_t ResultType = -1;  // -1: no result
    std::vector<ProcDeclParam> Params;
    bool operator==(const ProcDeclaration&) const = default;
};
std::string FormatProcDeclarationText(const ProcDeclaration& decl);
// Strict: anything but the form above (or a type number above 32 bits) is
// refused.
bool ParseProcDeclarationText(std::string_view text, ProcDeclaration& decl);
