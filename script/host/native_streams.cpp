/*
 * Provides streams over open files and over memory behind one base class, whose helpers for sizes,
 * whole-buffer transfers and copying are built on the virtual Read, Write and Seek. File streams
 * hold a number from the table in Files() and turn it into a descriptor on each operation, so a
 * number whose file was closed finds nothing. TFileStream enters its descriptor there and its
 * destructor removes and closes it. Memory streams work on memory_ and position_; the position may
 * lie before the start or past the end, and reads and writes check for that.
 */
#include "script/host/native_streams.h"

#include "core/regular_file.h"
#include "core/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

// ---- the file handles scripts see --------------------------------------------------

namespace {

// Numbers count up from 1 and are not reused, so a stale one cannot reach a later file, and 0
// names no file.
struct OpenFiles {
    std::unordered_map<int32_t, int> descriptors;
    int32_t next = 1;
};

OpenFiles& Files() {
    static OpenFiles files;
    return files;
}

int32_t HandleForDescriptor(int fd) {
    OpenFiles& f = Files();
    // Checked before the increment, which would overflow. The limit counts files opened over the
    // program's life, not those open now.
    if (f.next == INT32_MAX) throw EInOutError("Too many files opened");
    int32_t handle = f.next++;
    f.descriptors.emplace(handle, fd);
    return handle;
}

// -1 when the handle names no open file.
int DescriptorOf(int32_t handle) {
    auto it = Files().descriptors.find(handle);
    return it == Files().descriptors.end() ? -1 : it->second;
}

int Whence(int origin) {
    switch (origin) {
        case soFromBeginning: return SEEK_SET;
        case soFromCurrent: return SEEK_CUR;
        case soFromEnd: return SEEK_END;
        default: return -1;
    }
}

[[noreturn]] void OpenFailure(const char* what, const std::string& fileName, const std::string& reason) {
    throw EInOutError(std::string(what) + " \"" + fileName + "\". " + reason);
}

// A position a script can drive by repeated relative seeks stays far from
// the 64-bit limits.
constexpr int64_t MaxStreamPosition = int64_t(1) << 40;
int64_t ClampPosition(int64_t p) { return std::clamp(p, -MaxStreamPosition, MaxStreamPosition); }

}  // namespace

// ---- TStream ---------------------------------------------------------------------------

const TObjectClass& TStream::StaticClass() {
    static TObjectClass cls("TStream", &TObject::StaticClass(), &MakeObject<TStream>);
    return cls;
}

// These three raise instead of being pure virtual because the class has a factory, so plain
// TStream objects can be made.
int32_t TStream::Read(char*, int32_t) { AbstractError(); }
int32_t TStream::Write(const char*, int32_t) { AbstractError(); }
int64_t TStream::Seek(int64_t, int) { AbstractError(); }
void TStream::SetSize(int64_t) {}

// Measured by seeking to the end and back, so the position survives, but the stream must be
// seekable; a handle stream that is not gives -1.
int64_t TStream::Size() {
    int64_t position = Seek(0, soFromCurrent);
    int64_t size = Seek(0, soFromEnd);
    Seek(position, soFromBeginning);
    return size;
}

// All or nothing: a short read raises, though the bytes it did get are already consumed. A count
// of 0 never reaches Read.
void TStream::ReadBuffer(char* buffer, int32_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EClassError("Stream read error");
}

void TStream::WriteBuffer(const char* buffer, int32_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EClassError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count < 0) throw EClassError("Stream read error");
    // Zero means the whole source from its start, not nothing.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr int32_t BufferSize = 0xF000;
    std::vector<char> buffer(size_t(std::min<int64_t>(count, BufferSize)));
    // 100000 bytes go as 61440 and then 38560. If the source runs out early, ReadBuffer raises and
    // the chunks before it stay written.
    for (int64_t left = count; left > 0;) {
        int32_t n = int32_t(std::min<int64_t>(left, BufferSize));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// maxSize must fit an int32_t, since the rest is narrowed for Read. The limit is tested before the
// memory is taken, and a short read trims the result.
ScriptBytes TStream::ReadRest(int64_t maxSize) {
    int64_t rest = Size() - Position();
    if (rest <= 0) return {};
    if (rest > maxSize) throw EOutOfMemory();
    ScriptBytes data(size_t(rest), '\0');
    int32_t got = Read(data.data(), int32_t(rest));
    data.resize(size_t(std::max(got, 0)));
    return data;
}

// ---- THandleStream ---------------------------------------------------------------------

const TObjectClass& THandleStream::StaticClass() {
    static TObjectClass cls("THandleStream", &TStream::StaticClass(), &MakeObject<THandleStream>);
    return cls;
}

namespace {

// Reads or writes until count bytes are done, the file ends or the system
// refuses; the bytes done.
template <class Transfer>
int32_t TransferAll(int fd, int32_t count, Transfer transfer) {
    // The system may move less than asked: if 6 of 10 bytes are done, the next call asks for 4 at
    // offset 6. An error after some progress shows as a short count.
    int32_t done = 0;
    while (done < count) {
        ssize_t n = transfer(fd, done, size_t(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += int32_t(n);
    }
    return done;
}

}  // namespace

// A number without an open file reads as an empty file instead of raising.
int32_t THandleStream::Read(char* buffer, int32_t count) {
    int fd = DescriptorOf(handle_);
    if (fd < 0 || count <= 0) return 0;
    return TransferAll(fd, count, [buffer](int f, int32_t at, size_t n) { return ::read(f, buffer + at, n); });
}

int32_t THandleStream::Write(const char* buffer, int32_t count) {
    int fd = DescriptorOf(handle_);
    if (fd < 0 || count <= 0) return 0;
    return TransferAll(fd, count, [buffer](int f, int32_t at, size_t n) { return ::write(f, buffer + at, n); });
}

int64_t THandleStream::Seek(int64_t offset, int origin) {
    int fd = DescriptorOf(handle_);
    int whence = Whence(origin);
    if (fd < 0 || whence < 0) return -1;
    off_t at = ::lseek(fd, off_t(offset), whence);
    return at < 0 ? -1 : int64_t(at);
}

void THandleStream::SetSize(int64_t newSize) {
    int fd = DescriptorOf(handle_);
    std::string reason;
    if (fd < 0)
        reason = "no open file";
    else if (newSize < 0)
        reason = "the size " + std::to_string(newSize) + " is negative";
    else if (::ftruncate(fd, off_t(newSize)) != 0)
        reason = std::strerror(errno);
    if (!reason.empty()) throw EInOutError("Cannot set the stream's size: " + reason);
    // ftruncate leaves the file offset alone; a later write past the new end would leave a gap of
    // zeros.
    if (Position() > newSize) Seek(newSize, soFromBeginning);
}

// ---- TFileStream -----------------------------------------------------------------------

const TObjectClass& TFileStream::StaticClass() {
    static TObjectClass cls("TFileStream", &THandleStream::StaticClass(), nullptr);
    return cls;
}

TFileStream::TFileStream(const std::string& fileName, uint32_t mode) : THandleStream(StaticClass(), 0) {
    const bool create = mode == fmCreate;
    const char* what = create ? "Cannot create file" : "Cannot open file";
    int flags = O_RDWR | O_CREAT;
    if (!create) {
        // The share bits are checked for range; the open flags come from the access bits alone.
        uint32_t access = mode & 0x0F, share = mode & 0xF0;
        if (access > fmOpenReadWrite || share > fmShareDenyNone || (mode & ~0xFFu) != 0)
            OpenFailure(what, fileName, "Invalid file mode " + std::to_string(mode));
        flags = access == fmOpenRead ? O_RDONLY : access == fmOpenWrite ? O_WRONLY : O_RDWR;
    }
    // A file is emptied only once it is known to be a regular one.
    std::string reason;
    int fd = OpenRegularFile(fileName, flags, reason, PathFrom::Script);
    if (fd < 0) OpenFailure(what, fileName, reason);
    if (create && ::ftruncate(fd, 0) != 0) {
        // The reason is read first because close may change errno.
        reason = std::strerror(errno);
        ::close(fd);
        OpenFailure(what, fileName, reason);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The destructor does not run for an object whose constructor throws, so the descriptor must
    // be closed here.
    try {
        handle_ = HandleForDescriptor(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

TFileStream::~TFileStream() {
    int fd = DescriptorOf(handle_);
    if (fd < 0) return;
    // The entry goes before the close, so no number is left pointing at a descriptor the system
    // may hand out again.
    Files().descriptors.erase(handle_);
    ::close(fd);
}

// ---- memory streams --------------------------------------------------------------------

const TObjectClass& TCustomMemoryStream::StaticClass() {
    static TObjectClass cls("TCustomMemoryStream", &TStream::StaticClass(), &MakeObject<TCustomMemoryStream>);
    return cls;
}

int32_t TCustomMemoryStream::Read(char* buffer, int32_t count) {
    // With 10 bytes and position 7, a request for 5 finds 3 available and returns 3.
    int64_t available = int64_t(memory_.size()) - position_;
    if (position_ < 0 || count <= 0 || available <= 0) return 0;
    int32_t n = int32_t(std::min<int64_t>(available, count));
    std::memmove(buffer, memory_.data() + position_, size_t(n));
    position_ += n;
    return n;
}

// Positions outside the memory are kept, not refused: with 10 bytes, -4 from the end gives 6 and
// +5 gives 15. An unknown origin leaves the position alone.
int64_t TCustomMemoryStream::Seek(int64_t offset, int origin) {
    switch (origin) {
        case soFromBeginning: position_ = ClampPosition(offset); break;
        case soFromCurrent: position_ = ClampPosition(position_ + offset); break;
        case soFromEnd: position_ = ClampPosition(int64_t(memory_.size()) + offset); break;
        default: break;
    }
    return position_;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
    if (memory_.empty()) return;
    // Saved into itself, the memory may move while it is written.
    ScriptBytes copy;
    // Both choices are lvalues, so the reference binds directly and bytes are copied only in the
    // self case.
    const ScriptBytes& bytes = &stream == this ? (copy = memory_) : memory_;
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) { SaveScriptFile(fileName, memory_); }

const TObjectClass& TMemoryStream::StaticClass() {
    static TObjectClass cls("TMemoryStream", &TCustomMemoryStream::StaticClass(), &MakeObject<TMemoryStream>);
    return cls;
}

// Writing past the end fills the gap with zeros: with 4 bytes and position 6, writing 3 grows the
// memory to 9 and bytes 4 and 5 become 0. The limit is checked before anything changes.
int32_t TMemoryStream::Write(const char* buffer, int32_t count) {
    if (position_ < 0 || count <= 0) return 0;
    int64_t end = position_ + count;
    if (end > MaxMemoryStreamSize) throw EClassError("Out of memory while expanding memory stream");
    if (end > int64_t(memory_.size())) memory_.resize(size_t(end), '\0');
    std::memmove(memory_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

void TMemoryStream::SetSize(int64_t newSize) {
    if (newSize < 0 || newSize > MaxMemoryStreamSize)
        throw EClassError("Out of memory while expanding memory stream");
    memory_.resize(size_t(newSize), '\0');
    if (position_ > newSize) position_ = newSize;
}

void TMemoryStream::Clear() {
    memory_.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    memory_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    int64_t count = stream.Size();
    if (count > MaxMemoryStreamSize) throw EClassError("Out of memory while expanding memory stream");
    if (count < 0) count = 0;
    // The position goes to the end, where reading a source to its end would leave it.
    if (&stream == this) {  // it holds itself already
        position_ = count;
        return;
    }
    SetSize(count);
    stream.ReadBuffer(memory_.data(), int32_t(count));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    // Read into a local first, so a failed load leaves the old contents in place.
    ScriptBytes data;
    std::string error;
    if (!ReadScriptFile(fileName, size_t(MaxMemoryStreamSize), data, error))
        OpenFailure("Cannot open file", fileName, error);
    memory_ = std::move(data);
    if (position_ > int64_t(memory_.size())) position_ = int64_t(memory_.size());
}

void SaveScriptFile(const std::string& fileName, std::string_view bytes) {
    std::string reason;
    // Asked before the write starts, so a refused name raises with its reason and writes nothing.
    if (!ScriptMayOpen(fileName, reason)) throw EInOutError("Cannot write file \"" + fileName + "\": " + reason);
    WriteFileAtomically(fileName, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// ---- TResourceStream -------------------------------------------------------------------

const TObjectClass& TResourceStream::StaticClass() {
    // Without a factory, NewInstance raises for this class.
    static TObjectClass cls("TResourceStream", &TCustomMemoryStream::StaticClass(), nullptr);
    return cls;
}

void TResourceStream::NotFound(const std::string& resourceName) {
    throw EClassError("Resource " + resourceName + " not found");
}
