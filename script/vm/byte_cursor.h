// The primitive encodings shared by the byte-code image and the debug
// information: little-endian UInt32, single bytes, counted strings (UInt32
// byte count, then the bytes) and short strings (one count byte, then the
// bytes). Strings are 8-bit byte strings without a terminator.
//
// ByteReader is the only way the virtual machine reads an image: every read
// is checked against the bytes that are left, and every count or length is
// compared with what is left before anything is allocated, so a truncated
// or hostile image gives a clean False and never a large allocation or a
// read past the end. A failed read leaves the read position unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    std::string_view Data() const { return data_; }

    bool ReadByte(uint8_t& value);
    bool ReadUInt32(uint32_t& value);
    // Copies n bytes into dst.
    bool ReadBytes(void* dst, size_t n);
    // Replaces out with the next n bytes; n is checked before out grows.
    bool ReadBytes(size_t n, std::string& out);
    // Counted string of at most maxLength bytes. A longer count, or a count
    // beyond the end of the data, fails without consuming anything.
    bool ReadCountedString(std::string& out, uint32_t maxLength = UINT32_MAX);
    bool ReadShortString(std::string& out);
    bool Skip(size_t n);
    // Moves the read position; false (position unchanged) beyond the end.
    bool Seek(size_t position);
    // n bytes at an absolute offset, without moving the read position; false
    // when they do not lie wholly inside the data.
    bool BytesAt(uint64_t offset, uint64_t n, std::string_view& out) const;

private:
    std::string_view data_;
    size_t pos_ = 0;
};

// Appends the same encodings to a caller's byte string (the compiler's output
// or a test image).
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    size_t Size() const { return out_.size(); }
    const std::string& Data() const { return out_; }

    void WriteByte(uint8_t value) { out_.push_back(char(value)); }
    void WriteUInt32(uint32_t value);
    void WriteBytes(std::string_view bytes) { out_.append(bytes); }
    void WriteBytes(const void* bytes, size_t n) { out_.append(static_cast<const char*>(bytes), n); }
    // False, and nothing written, when the text does not fit its count.
    bool WriteCountedString(std::string_view text);
    bool WriteShortString(std::string_view text);
    // Overwrites four bytes already written (the code offset and length of a
    // procedure entry are known only once the bodies are placed).
    bool PatchUInt32(size_t offset, uint32_t value);

private:
    std::string& out_;
};

// Little-endian helpers for callers that hold bytes already.
uint32_t GetUInt32LE(const void* bytes);
void PutUInt32LE(void* bytes, uint32_t value);
