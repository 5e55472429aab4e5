// Byte-wise level file access and the byte-order primitives of the level
// file format.
//
// A TByteFile reads or writes sequentially from its current position. It
// works on a file on disk or on a byte buffer in memory (the writer sizes
// chunk bodies in memory; tests and the fuzzer read from memory). Every
// failure raises EInOutError: opening, a failed read or write, and reading
// a byte at the end of the file ("Read past end of file"). Only the
// routines that say so test for the end of the file first.
//
// Byte order argument of the primitives: 0 big endian, 1 little endian.
// The level file format itself is big endian throughout.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/exceptions.h"

class TByteFile {
public:
    TByteFile() = default;
    TByteFile(const TByteFile&) = delete;
    TByteFile& operator=(const TByteFile&) = delete;
    ~TByteFile();

    // Opens an existing regular file for reading. A directory, a FIFO, a
    // device or a file that cannot be opened raises EInOutError; opening
    // never blocks.
    void OpenRead(const std::string& fileName);
    // Reads from a copy of the given bytes.
    void OpenReadMemory(std::vector<uint8_t> bytes);
    // Creates or empties a file for writing.
    void Create(const std::string& fileName);
    // Writes into a byte buffer (Bytes()).
    void CreateMemory();

    bool IsOpen() const { return mode_ != Mode::Closed; }
    // Closes the file; a failed flush or close of a written file raises.
    // A memory file keeps its bytes until it is opened again.
    void Close();

    // The next byte: from the window of bytes already at hand, else
    // through readByteSlow, which refills it or raises.
    uint8_t ReadByte() {
        if (next_ != end_) {
            ++pos_;
            return *next_++;
        }
        return readByteSlow();
    }
    // The next n bytes when all of them are at hand already (nullptr
    // otherwise), without reading them; TakeAtHand(k) then reads k of them
    // (k no more than n).
    const uint8_t* PeekAtHand(size_t n) const {
        return static_cast<size_t>(end_ - next_) >= n ? next_ : nullptr;
    }
    void TakeAtHand(size_t k) {
        next_ += k;
        pos_ += static_cast<int64_t>(k);
    }
    void WriteByte(uint8_t b);
    // The same as WriteByte for each of them, at once.
    void WriteBytes(const uint8_t* bytes, size_t count);
    int64_t Position() const { return pos_; }
    int64_t Size() const { return size_; }
    bool Eof() const { return pos_ >= size_; }
    void Seek(int64_t pos);
    // Makes a file being read end after its first n bytes at most: reading
    // on raises "Read past end of file" there, as at the real end.
    void LimitReadSize(int64_t n);

    // The bytes of a memory file.
    const std::vector<uint8_t>& Bytes() const { return memory_; }

private:
    enum class Mode { Closed, ReadFile, WriteFile, ReadMemory, WriteMemory };
    void Reset();
    uint8_t readByteSlow();
    void dropWindow() { next_ = end_ = nullptr; }

    Mode mode_ = Mode::Closed;
    std::FILE* file_ = nullptr;
    std::string name_;
    std::vector<uint8_t> memory_;
    int64_t pos_ = 0;
    int64_t size_ = 0;
    // While reading: the bytes at positions pos_ to pos_ + (end_ - next_),
    // never beyond size_ (in memory_, or in buffer_ for a file).
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t bufferSize_ = 0;
};
using PByteFile = TByteFile*;

constexpr int OrderBigEndian = 0;
constexpr int OrderLittleEndian = 1;

uint8_t ReadFileByte(TByteFile& f);
void WriteFileByte(TByteFile& f, uint8_t b);
uint8_t Read8(TByteFile& f);
int Write8(TByteFile& f, uint8_t b);  // returns the bytes written (1)

uint16_t ReadFileWord(TByteFile& f, int order);
void WriteFileWord(TByteFile& f, uint16_t v, int order);
uint32_t ReadFileLong(TByteFile& f, int order);
void WriteFileLong(TByteFile& f, uint32_t v, int order);

uint16_t Read16BE(TByteFile& f);
uint16_t Read16LE(TByteFile& f);
int Write16BE(TByteFile& f, uint16_t v);  // returns 2
int Write16LE(TByteFile& f, uint16_t v);
uint32_t Read32BE(TByteFile& f);
uint32_t Read32LE(TByteFile& f);
int Write32BE(TByteFile& f, uint32_t v);  // returns 4
int Write32LE(TByteFile& f, uint32_t v);

// Moves to pos first unless pos is -1; then reads n bytes as characters
// when all n are there, otherwise reads nothing and returns ''.
std::string ReadFixedString(int n, TByteFile& f, int64_t pos);

// A chunk header: four name characters, then (in chunked files) the body
// size as 32 bits. At the end of the file returns false and reads nothing.
// Otherwise reads the name (all four characters or, when fewer remain,
// none: the name becomes '') and, when size is given, the size; a missing
// size field raises "Read past end of file".
bool ReadChunkHeader(TByteFile& f, std::string& name, uint32_t* size, int order);
bool ReadChunkHeaderBE(TByteFile& f, std::string& name, uint32_t* size);
bool ReadChunkHeaderLE(TByteFile& f, std::string& name, uint32_t* size);
// Writes the first four characters of name (zero bytes where name is
// shorter); when size >= 0 also the low 32 bits of size. A bare name with
// size -1 is the "CAVE" marker.
void WriteChunkHeader(TByteFile& f, std::string_view name, int64_t size, int order);
void WriteChunkHeaderBE(TByteFile& f, std::string_view name, int64_t size);
void WriteChunkHeaderLE(TByteFile& f, std::string_view name, int64_t size);

// Four bytes major, minor, patch, build.
int32_t ReadVersion(TByteFile& f);
int WriteVersion(TByteFile& f, int32_t v);  // returns 4

// Drops n bytes, or as many as there are before the end of the file.
void SkipBytes(TByteFile& f, uint32_t n);
// Writes n zero bytes (n is 0..255).
void WriteZeroBytes(TByteFile& f, uint8_t n);
// a[0..n-1] := one byte each while the file is not at its end; the
// remaining entries keep their values. a grows to n entries when shorter.
void ReadByteArray(TByteFile& f, std::vector<int32_t>& a, int n);
