/*
 * Moves little-endian integers, raw bytes and length-prefixed strings between memory and a byte
 * string. The reader first compares what it needs with Remaining() and only then copies and
 * advances pos_; this keeps pos_ at or below the data size, so Remaining() cannot wrap. The writer
 * appends to the caller's string and can go back to overwrite four bytes. Both sides use the same
 * two UInt32 helpers, which keeps their byte order in step.
 */
#include "script/vm/byte_cursor.h"

#include <cstring>

uint32_t GetUInt32LE(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    // Each byte is widened before its shift, so the result depends on neither host byte order nor
    // alignment: 78 56 34 12 gives 0x12345678.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void PutUInt32LE(void* bytes, uint32_t value) {
    auto* b = static_cast<unsigned char*>(bytes);
    b[0] = uint8_t(value);
    b[1] = uint8_t(value >> 8);
    b[2] = uint8_t(value >> 16);
    b[3] = uint8_t(value >> 24);
}

bool ByteReader::ReadByte(uint8_t& value) {
    if (Remaining() < 1) return false;
    value = uint8_t(data_[pos_++]);
    return true;
}

bool ByteReader::ReadUInt32(uint32_t& value) {
    if (Remaining() < 4) return false;
    value = GetUInt32LE(data_.data() + pos_);
    pos_ += 4;
    return true;
}

bool ByteReader::ReadBytes(void* dst, size_t n) {
    if (Remaining() < n) return false;
    if (n) std::memcpy(dst, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool ByteReader::ReadBytes(size_t n, std::string& out) {
    if (Remaining() < n) return false;
    out.assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool ByteReader::ReadCountedString(std::string& out, uint32_t maxLength) {
    if (Remaining() < 4) return false;
    uint32_t n = GetUInt32LE(data_.data() + pos_);
    // The test above makes Remaining() - 4 valid. With 10 bytes left and a count of 7, 6 < 7 fails
    // before pos_ moves.
    if (n > maxLength || Remaining() - 4 < n) return false;
    out.assign(data_.data() + pos_ + 4, n);
    pos_ += 4 + size_t(n);
    return true;
}

bool ByteReader::ReadShortString(std::string& out) {
    if (Remaining() < 1) return false;
    size_t n = uint8_t(data_[pos_]);
    if (Remaining() - 1 < n) return false;
    out.assign(data_.data() + pos_ + 1, n);
    pos_ += 1 + n;
    return true;
}

bool ByteReader::Skip(size_t n) {
    if (Remaining() < n) return false;
    pos_ += n;
    return true;
}

bool ByteReader::Seek(size_t position) {
    if (position > data_.size()) return false;
    pos_ = position;
    return true;
}

bool ByteReader::BytesAt(uint64_t offset, uint64_t n, std::string_view& out) const {
    // Subtracting after the offset test avoids offset + n, which could wrap for large 64-bit
    // values and pass.
    if (offset > data_.size() || n > data_.size() - offset) return false;
    out = data_.substr(size_t(offset), size_t(n));
    return true;
}

void ByteWriter::WriteUInt32(uint32_t value) {
    char b[4];
    PutUInt32LE(b, value);
    out_.append(b, 4);
}

bool ByteWriter::WriteCountedString(std::string_view text) {
    if (text.size() > UINT32_MAX) return false;
    WriteUInt32(uint32_t(text.size()));
    out_.append(text);
    return true;
}

bool ByteWriter::WriteShortString(std::string_view text) {
    if (text.size() > 255) return false;
    WriteByte(uint8_t(text.size()));
    out_.append(text);
    return true;
}

bool ByteWriter::PatchUInt32(size_t offset, uint32_t value) {
    if (offset > out_.size() || out_.size() - offset < 4) return false;
    PutUInt32LE(out_.data() + offset, value);
    return true;
}
