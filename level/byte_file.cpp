/*
 * Reads and writes a stream of bytes held in a file or in memory, and builds words, longs, chunk
 * headers and version numbers on top of it. Reading goes through a window, next_ to end_, that
 * readByteSlow refills; next_ is the byte at position pos_, so the two must move together. size_
 * bounds reads and seeks and grows with writing. Opening in any mode first resets the object, and
 * failures are thrown as EInOutError.
 */
#include "level/byte_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "level/general_utils.h"
#include "level/version_numbers.h"

namespace {
[[noreturn]] void RaiseIo(const std::string& text) { throw EInOutError(text); }

std::string OpenFailure(const std::string& fileName, const std::string& reason) {
    return "Cannot open file \"" + fileName + "\": " + reason;
}
}  // namespace

TByteFile::~TByteFile() {
    if (file_) std::fclose(file_);
}

// Ignores the result of fclose, so a caller that needs to hear of a failed write calls Close
// before reusing the object. The window is dropped first because it may point into memory_, which
// is cleared here.
void TByteFile::Reset() {
    dropWindow();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    mode_ = Mode::Closed;
    name_.clear();
    memory_.clear();
    pos_ = size_ = 0;
}

void TByteFile::OpenRead(const std::string& fileName) {
    Reset();
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files
    // are accepted afterwards, so the flag never matters for reading.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseIo(OpenFailure(fileName, std::strerror(errno)));
    struct stat st;
    // Asks about the open descriptor, not the path, so the answer describes the very file that
    // will be read.
    if (::fstat(fd, &st) != 0) {
        // The reason is copied before close, which may change errno.
        std::string reason = std::strerror(errno);
        ::close(fd);
        RaiseIo(OpenFailure(fileName, reason));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseIo(OpenFailure(fileName, "not a regular file"));
    }
    // On success the stream owns fd and fclose closes it; on failure fd is still ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        std::string reason = std::strerror(errno);
        ::close(fd);
        RaiseIo(OpenFailure(fileName, reason));
    }
    // The bytes are read into buffer_ (readByteSlow), a level file whole
    // in a read or two: the stream itself need not buffer them again.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // The members are set only once nothing more can fail by our checks, so an error above leaves
    // the object closed. size_ is the length at opening: bytes added to the file later are not
    // read.
    file_ = file;
    name_ = fileName;
    mode_ = Mode::ReadFile;
    size_ = st.st_size;
}

void TByteFile::OpenReadMemory(std::vector<uint8_t> bytes) {
    Reset();
    memory_ = std::move(bytes);
    mode_ = Mode::ReadMemory;
    size_ = static_cast<int64_t>(memory_.size());
}

void TByteFile::Create(const std::string& fileName) {
    Reset();
    // This mode empties a file that already exists.
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) RaiseIo("Cannot create file \"" + fileName + "\": " + std::strerror(errno));
    file_ = file;
    name_ = fileName;
    mode_ = Mode::WriteFile;
}

void TByteFile::CreateMemory() {
    Reset();
    mode_ = Mode::WriteMemory;
}

// Closing twice does nothing the second time. memory_ is kept, so bytes written in memory outlive
// Close and go only with the next Reset.
void TByteFile::Close() {
    if (mode_ == Mode::Closed) return;
    dropWindow();
    std::FILE* file = file_;
    bool written = mode_ == Mode::WriteFile;
    std::string name = name_;
    // The state becomes closed before anything can throw, so the destructor will not close the
    // stream again.
    file_ = nullptr;
    mode_ = Mode::Closed;
    pos_ = size_ = 0;
    if (file) {
        // Buffered bytes may reach the disk only now, so a full disk can show up here first.
        // fclose runs even after a failed flush, to free the stream; for a file that was read its
        // result does not matter.
        bool failed = (written && std::fflush(file) != 0);
        int err = errno;
        if (std::fclose(file) != 0 && written) {
            failed = true;
            err = errno;
        }
        if (failed) RaiseIo("Cannot write file \"" + name + "\": " + std::strerror(err));
    }
}

uint8_t TByteFile::readByteSlow() {
    // The window is empty here: it is filled with what follows pos_.
    switch (mode_) {
        case Mode::ReadMemory:
            if (pos_ >= size_) RaiseIo("Read past end of file");
            // The window covers all the remaining bytes, so memory needs one refill unless a seek
            // drops it.
            next_ = memory_.data() + pos_;
            end_ = memory_.data() + size_;
            break;
        case Mode::ReadFile: {
            if (pos_ >= size_) RaiseIo("Read past end of file");
            // A level file fits at once; the buffer is never bigger than
            // the file and its bytes are not cleared before they are read.
            constexpr int64_t ReadBufferSize = 64 * 1024;
            // With full reads, a file of 150000 bytes comes in as 65536, 65536 and 18928 bytes.
            const size_t want = static_cast<size_t>(std::min(ReadBufferSize, size_ - pos_));
            if (bufferSize_ < want) {
                // Sized by the whole file rather than by want, so that a refill after seeking back
                // fits without a new allocation.
                buffer_ = std::make_unique_for_overwrite<uint8_t[]>(std::min(ReadBufferSize, size_));
                bufferSize_ = static_cast<size_t>(std::min(ReadBufferSize, size_));
            }
            const size_t got = std::fread(buffer_.get(), 1, want, file_);
            if (got == 0) {
                if (std::ferror(file_)) RaiseIo("Cannot read file \"" + name_ + "\": " + std::strerror(errno));
                RaiseIo("Read past end of file");  // the file became shorter while it was read
            }
            // fread may deliver less than want; the window then ends early and the next refill
            // goes on from there.
            next_ = buffer_.get();
            end_ = next_ + got;
            break;
        }
        default:
            RaiseIo("File not open for input");
    }
    ++pos_;
    return *next_++;
}

void TByteFile::WriteBytes(const uint8_t* bytes, size_t count) {
    if (mode_ != Mode::WriteMemory) {
        for (size_t i = 0; i < count; ++i) WriteByte(bytes[i]);
        return;
    }
    // Over what is there from the position on, then appended.
    const size_t at = static_cast<size_t>(pos_);
    // Seek keeps the position within the bytes written. With 10 bytes held, position 8 and count
    // 5, over is 2: two bytes are replaced, three appended, and position and size become 13.
    const size_t over = std::min(count, memory_.size() - std::min(at, memory_.size()));
    std::copy(bytes, bytes + over, memory_.begin() + static_cast<std::ptrdiff_t>(at));
    memory_.insert(memory_.end(), bytes + over, bytes + count);
    pos_ += static_cast<int64_t>(count);
    size_ = std::max(size_, pos_);
}

void TByteFile::WriteByte(uint8_t b) {
    switch (mode_) {
        case Mode::WriteMemory:
            if (pos_ < static_cast<int64_t>(memory_.size()))
                memory_[static_cast<size_t>(pos_)] = b;
            else
                memory_.push_back(b);
            break;
        case Mode::WriteFile:
            if (std::fputc(b, file_) == EOF) RaiseIo("Cannot write file \"" + name_ + "\": " + std::strerror(errno));
            break;
        default:
            RaiseIo("File not open for output");
    }
    ++pos_;
    // Overwriting after a seek back leaves the size as it was.
    if (pos_ > size_) size_ = pos_;
}

// Can only lower the end of the input; a negative or larger n, or a file open for writing, changes
// nothing.
void TByteFile::LimitReadSize(int64_t n) {
    if ((mode_ == Mode::ReadFile || mode_ == Mode::ReadMemory) && n >= 0 && n < size_) {
        size_ = n;
        // Bytes already in the window must obey the limit too: at position 100 with 900 bytes
        // waiting, a limit of 300 leaves 200. The stream is then ahead of pos_, which does no harm
        // because only a seek back allows further reading.
        if (end_ - next_ > std::max<int64_t>(0, size_ - pos_)) end_ = next_ + std::max<int64_t>(0, size_ - pos_);
    }
}

void TByteFile::Seek(int64_t pos) {
    if (mode_ == Mode::Closed) RaiseIo("File not open");
    // Reading can move anywhere up to the end; writing anywhere up to the
    // bytes written so far.
    if (pos < 0 || pos > size_) RaiseIo("Seek error");
    // The window holds bytes of the old position, so it must be refilled from the new one.
    dropWindow();
    if (file_ && std::fseek(file_, static_cast<long>(pos), SEEK_SET) != 0)
        RaiseIo("Seek error in file \"" + name_ + "\": " + std::strerror(errno));
    pos_ = pos;
}

uint8_t ReadFileByte(TByteFile& f) { return f.ReadByte(); }
void WriteFileByte(TByteFile& f, uint8_t b) { f.WriteByte(b); }
uint8_t Read8(TByteFile& f) { return f.ReadByte(); }
// The Write functions with a width in their name return the number of bytes written, so callers
// can add up sizes.
int Write8(TByteFile& f, uint8_t b) {
    f.WriteByte(b);
    return 1;
}

uint16_t ReadFileWord(TByteFile& f, int order) {
    // Read in separate statements because the order in which call arguments are evaluated is not
    // fixed.
    uint8_t b0 = f.ReadByte();
    uint8_t b1 = f.ReadByte();
    return order == OrderBigEndian ? BytesToWord(b0, b1) : BytesToWord(b1, b0);
}

void WriteFileWord(TByteFile& f, uint16_t v, int order) {
    uint8_t hi = static_cast<uint8_t>(v >> 8), lo = static_cast<uint8_t>(v & 0xFF);
    if (order == OrderBigEndian) {
        f.WriteByte(hi);
        f.WriteByte(lo);
    } else {
        f.WriteByte(lo);
        f.WriteByte(hi);
    }
}

uint32_t ReadFileLong(TByteFile& f, int order) {
    // Unsigned 32-bit elements keep b[0] << 24 from overflowing a signed int when the top bit is
    // set.
    uint32_t b[4];
    for (uint32_t& x : b) x = f.ReadByte();
    if (order == OrderBigEndian) return b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3];
    return b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24;
}

void WriteFileLong(TByteFile& f, uint32_t v, int order) {
    for (int i = 0; i < 4; ++i) {
        // Big-endian shifts run 24, 16, 8, 0 and little-endian ones 0, 8, 16, 24; the cast keeps
        // the low byte.
        int shift = order == OrderBigEndian ? 24 - 8 * i : 8 * i;
        f.WriteByte(static_cast<uint8_t>(v >> shift));
    }
}

uint16_t Read16BE(TByteFile& f) { return ReadFileWord(f, OrderBigEndian); }
uint16_t Read16LE(TByteFile& f) { return ReadFileWord(f, OrderLittleEndian); }
int Write16BE(TByteFile& f, uint16_t v) {
    WriteFileWord(f, v, OrderBigEndian);
    return 2;
}
int Write16LE(TByteFile& f, uint16_t v) {
    WriteFileWord(f, v, OrderLittleEndian);
    return 2;
}
uint32_t Read32BE(TByteFile& f) { return ReadFileLong(f, OrderBigEndian); }
uint32_t Read32LE(TByteFile& f) { return ReadFileLong(f, OrderLittleEndian); }
int Write32BE(TByteFile& f, uint32_t v) {
    WriteFileLong(f, v, OrderBigEndian);
    return 4;
}
int Write32LE(TByteFile& f, uint32_t v) {
    WriteFileLong(f, v, OrderLittleEndian);
    return 4;
}

// A pos of -1 reads from the current position. The result is all or nothing: if fewer than n bytes
// remain, it is empty and none are consumed. Zero bytes are kept in the text.
std::string ReadFixedString(int n, TByteFile& f, int64_t pos) {
    if (pos != -1) f.Seek(pos);
    std::string text;
    if (n <= 0 || f.Position() + n > f.Size()) return text;
    text.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n && !f.Eof(); ++i) text.push_back(static_cast<char>(f.ReadByte()));
    return text;
}

bool ReadChunkHeader(TByteFile& f, std::string& name, uint32_t* size, int order) {
    if (f.Eof()) return false;
    name = ReadFixedString(4, f, -1);
    // A null size is for headers that carry only a name; the size field is then not read.
    if (size) *size = ReadFileLong(f, order);
    return true;
}
bool ReadChunkHeaderBE(TByteFile& f, std::string& name, uint32_t* size) {
    return ReadChunkHeader(f, name, size, OrderBigEndian);
}
bool ReadChunkHeaderLE(TByteFile& f, std::string& name, uint32_t* size) {
    return ReadChunkHeader(f, name, size, OrderLittleEndian);
}

void WriteChunkHeader(TByteFile& f, std::string_view name, int64_t size, int order) {
    // Exactly four bytes are written: a shorter name is padded with zeros and a longer one cut.
    for (size_t i = 0; i < 4; ++i) f.WriteByte(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    // A negative size writes the name alone, 4 bytes instead of 8.
    if (size >= 0) WriteFileLong(f, static_cast<uint32_t>(size), order);
}
void WriteChunkHeaderBE(TByteFile& f, std::string_view name, int64_t size) {
    WriteChunkHeader(f, name, size, OrderBigEndian);
}
void WriteChunkHeaderLE(TByteFile& f, std::string_view name, int64_t size) {
    WriteChunkHeader(f, name, size, OrderLittleEndian);
}

int32_t ReadVersion(TByteFile& f) {
    int32_t a = f.ReadByte();
    int32_t b = f.ReadByte();
    int32_t c = f.ReadByte();
    int32_t d = f.ReadByte();
    return MakeVersion(a, b, c, d);
}

// Each part is stored in one byte, in the order ReadVersion expects, so only parts from 0 to 255
// come back unchanged.
int WriteVersion(TByteFile& f, int32_t v) {
    f.WriteByte(static_cast<uint8_t>(VersionMajor(v)));
    f.WriteByte(static_cast<uint8_t>(VersionMinor(v)));
    f.WriteByte(static_cast<uint8_t>(VersionPatch(v)));
    f.WriteByte(static_cast<uint8_t>(VersionBuild(v)));
    return 4;
}

void SkipBytes(TByteFile& f, uint32_t n) {
    // Same effect as reading and dropping byte by byte up to the end.
    int64_t target = f.Position() + static_cast<int64_t>(n);
    // Stopping at the end keeps Seek from throwing when n is larger than what remains.
    if (target > f.Size()) target = f.Size();
    if (target > f.Position()) f.Seek(target);
}

void WriteZeroBytes(TByteFile& f, uint8_t n) {
    for (int i = 0; i < n; ++i) f.WriteByte(0);
}

void ReadByteArray(TByteFile& f, std::vector<int32_t>& a, int n) {
    if (n <= 0) return;
    // The array grows when needed but is never shortened. If the input ends early, the remaining
    // elements keep their old values, or 0 where newly added.
    if (a.size() < static_cast<size_t>(n)) a.resize(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        if (!f.Eof()) a[static_cast<size_t>(i)] = f.ReadByte();
}
