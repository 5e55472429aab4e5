// The stream classes of the classes script library: TStream and its file,
// handle and memory streams.
//
// Positions and sizes are 64-bit here; scripts see them as Longint.
//
// File handles. A script never sees an operating-system descriptor: the
// Handle of a handle or file stream is a number this program hands out
// for each file a TFileStream opened (never reused while the process
// runs). THandleStream.Create accepts only such a number and reaches the
// file through it, so a script can share an open file between streams but
// cannot read or write the program's own descriptors (its standard
// output, its log, the level file being saved). Once the file stream that
// opened the file is freed, the number is dead: the handle streams still
// using it read and write nothing.
#pragma once

#include "core/memory_budget.h"
#include "script/host/native_objects.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Seek origins.
constexpr int soFromBeginning = 0;
constexpr int soFromCurrent = 1;
constexpr int soFromEnd = 2;

// File stream modes: fmCreate, or an open mode with at most one share mode.
constexpr uint32_t fmCreate = 0xFFFF;
constexpr uint32_t fmOpenRead = 0;
constexpr uint32_t fmOpenWrite = 1;
constexpr uint32_t fmOpenReadWrite = 2;
constexpr uint32_t fmShareCompat = 0;
constexpr uint32_t fmShareExclusive = 0x10;
constexpr uint32_t fmShareDenyWrite = 0x20;
constexpr uint32_t fmShareDenyRead = 0x30;
constexpr uint32_t fmShareDenyNone = 0x40;

// The most a memory stream holds, and the largest file read whole into a
// memory stream or a string list: the same bound as a script's largest
// dynamic array.
constexpr int64_t MaxMemoryStreamSize = int64_t(256) << 20;

class TStream : public TObject {
public:
    TStream() : TStream(StaticClass()) {}
    static const TObjectClass& StaticClass();

    // Abstract in TStream (EAbstractError); count < 0 reads or writes nothing.
    virtual int32_t Read(char* buffer, int32_t count);
    virtual int32_t Write(const char* buffer, int32_t count);
    // The new position; origins other than the three leave it unchanged.
    virtual int64_t Seek(int64_t offset, int origin);
    // TStream's own does nothing.
    virtual void SetSize(int64_t newSize);

    int64_t Position() { return Seek(0, soFromCurrent); }
    void SetPosition(int64_t position) { Seek(position, soFromBeginning); }
    int64_t Size();
    // All count bytes or EClassError "Stream read error" / "Stream write error".
    void ReadBuffer(char* buffer, int32_t count);
    void WriteBuffer(const char* buffer, int32_t count);
    // Copies count bytes from source's position (count 0: the whole source
    // from its start); the bytes copied.
    int64_t CopyFrom(TStream& source, int64_t count);
    // The rest of the stream from its position, at most maxSize bytes
    // (EOutOfMemory beyond, or beyond the script memory budget).
    ScriptBytes ReadRest(int64_t maxSize);

protected:
    explicit TStream(const TObjectClass& cls) : TObject(cls) {}
};

class THandleStream : public TStream {
public:
    // handle: a number a TFileStream handed out; any other makes a stream
    // that reads and writes nothing.
    explicit THandleStream(int32_t handle = 0) : THandleStream(StaticClass(), handle) {}
    static const TObjectClass& StaticClass();

    int32_t Handle() const { return handle_; }
    int32_t Read(char* buffer, int32_t count) override;
    int32_t Write(const char* buffer, int32_t count) override;
    // -1 when the file is gone or the system refuses.
    int64_t Seek(int64_t offset, int origin) override;
    // Raises EInOutError when the file cannot be resized.
    void SetSize(int64_t newSize) override;

protected:
    THandleStream(const TObjectClass& cls, int32_t handle) : TStream(cls), handle_(handle) {}
    int32_t handle_;
};

class TFileStream : public THandleStream {
public:
    // fmCreate creates or empties the file; otherwise the file must exist
    // and is opened for reading, writing or both. Only regular files are
    // opened (never a directory, FIFO or device). Raises EInOutError
    // "Cannot open file "<name>". <reason>" (or "Cannot create file ...").
    TFileStream(const std::string& fileName, uint32_t mode);
    ~TFileStream() override;
    static const TObjectClass& StaticClass();
};

class TCustomMemoryStream : public TStream {
public:
    TCustomMemoryStream() : TCustomMemoryStream(StaticClass()) {}
    static const TObjectClass& StaticClass();

    int32_t Read(char* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    // Writes the whole memory to the stream.
    void SaveToStream(TStream& stream);
    // Replaces the file with the memory's bytes atomically (EInOutError).
    void SaveToFile(const std::string& fileName);

protected:
    explicit TCustomMemoryStream(const TObjectClass& cls) : TStream(cls) {}
    ScriptBytes memory_;  // charged to the script memory budget
    int64_t position_ = 0;
};

class TMemoryStream : public TCustomMemoryStream {
public:
    TMemoryStream() : TCustomMemoryStream(StaticClass()) {}
    static const TObjectClass& StaticClass();

    int32_t Write(const char* buffer, int32_t count) override;
    // New bytes are zero; a position beyond the new end moves to it.
    // Raises EClassError beyond MaxMemoryStreamSize or below 0, and
    // EOutOfMemory beyond the script memory budget.
    void SetSize(int64_t newSize) override;
    void Clear();
    // The whole other stream, from its start.
    void LoadFromStream(TStream& stream);
    // A regular file of at most MaxMemoryStreamSize bytes (EInOutError).
    void LoadFromFile(const std::string& fileName);
};

// Replaces a file a script names with bytes, atomically
// (WriteFileAtomically); EInOutError "Cannot write file "<name>": <reason>"
// for a file no script may write (ScriptMayOpen) and for any failure.
void SaveScriptFile(const std::string& fileName, std::string_view bytes);

// Resources are linked into the program's own file on the platform the
// library comes from; this program has none, so the constructors of
// TResourceStream always raise "Resource <name> not found".
class TResourceStream : public TCustomMemoryStream {
public:
    static const TObjectClass& StaticClass();
    [[noreturn]] static void NotFound(const std::string& resourceName);
};
