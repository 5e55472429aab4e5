/*
 * Checks TByteFile and the helpers that read and write numbers, fixed strings, chunk headers and
 * versions through it, in memory and on disk. Most tests load a short byte list with Reader, or
 * collect output with Written, and compare it with literal values. The disk tests write a
 * temporary file, close it, read it back and remove it. Together they separate the calls that
 * raise EInOutError at the end of the data from those that stop there quietly.
 */
#include "level/byte_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "level/general_utils.h"
#include "level/version_numbers.h"

namespace {
// Returns the same object so that opening and reading fit in one expression. Each call replaces
// the contents and starts again at position 0, which lets a test reuse one TByteFile.
TByteFile& Reader(TByteFile& f, std::vector<uint8_t> bytes) {
    f.OpenReadMemory(std::move(bytes));
    return f;
}

// Takes a plain function pointer, so only lambdas that capture nothing can be passed.
std::vector<uint8_t> Written(void (*write)(TByteFile&)) {
    TByteFile f;
    f.CreateMemory();
    write(f);
    return f.Bytes();
}

// The process id keeps test processes that run at the same time from sharing a file; the stem
// tells apart the files of one process.
std::string TempPath(const char* stem) {
    return (testing::TempDir() + "/") + stem + std::to_string(::getpid());
}
}  // namespace

TEST(ByteFile, ReadsInBothByteOrders) {
    TByteFile f;
    EXPECT_EQ(ReadFileWord(Reader(f, {0x12, 0x34}), OrderBigEndian), 0x1234);
    EXPECT_EQ(ReadFileWord(Reader(f, {0x12, 0x34}), OrderLittleEndian), 0x3412);
    EXPECT_EQ(Read32BE(Reader(f, {1, 2, 3, 4})), 0x01020304u);
    EXPECT_EQ(Read32LE(Reader(f, {1, 2, 3, 4})), 0x04030201u);
    // The top bit is set, and the value must come back as a large unsigned number, not a negative
    // one.
    EXPECT_EQ(Read32BE(Reader(f, {0xFF, 0xFF, 0xFF, 0xFE})), 0xFFFFFFFEu);
    // The four bytes become decimal places: 3 * 1000000 + 2 * 10000 + 0 * 100 + 5 = 3020005.
    EXPECT_EQ(ReadVersion(Reader(f, {3, 2, 0, 5})), 3020005);
    EXPECT_EQ(BytesToWord(1, 2), 258);
}

TEST(ByteFile, WritesInBothByteOrders) {
    // 258 is 0x0102 and 16909060 is 0x01020304, so each byte shows its own place in the output.
    // The big-endian writers also return the number of bytes written.
    EXPECT_EQ(Written([](TByteFile& f) { EXPECT_EQ(Write16BE(f, 258), 2); }), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(Written([](TByteFile& f) { Write16LE(f, 258); }), (std::vector<uint8_t>{2, 1}));
    EXPECT_EQ(Written([](TByteFile& f) { EXPECT_EQ(Write32BE(f, 16909060), 4); }),
              (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Written([](TByteFile& f) { Write32LE(f, 16909060); }), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(Written([](TByteFile& f) { EXPECT_EQ(WriteVersion(f, 3020300), 4); }),
              (std::vector<uint8_t>{3, 2, 3, 0}));
    EXPECT_EQ(Written([](TByteFile& f) { WriteChunkHeaderBE(f, "QRX1", 0); }),
              (std::vector<uint8_t>{'Q', 'R', 'X', '1', 0, 0, 0, 0}));
    // A size of -1 leaves the size field out, while the 0 above is written as four zero bytes.
    EXPECT_EQ(Written([](TByteFile& f) { WriteChunkHeaderBE(f, "CAVE", -1); }),
              (std::vector<uint8_t>{'C', 'A', 'V', 'E'}));
    EXPECT_EQ(Written([](TByteFile& f) { WriteZeroBytes(f, 3); }), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ByteFile, ReadPastEndRaises) {
    TByteFile f;
    Reader(f, {7});
    EXPECT_EQ(Read8(f), 7);
    // The end is reported as soon as the last byte has been taken, before any read has failed.
    EXPECT_TRUE(f.Eof());
    try {
        Read8(f);
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Read past end of file");
    }
    EXPECT_THROW(Read16BE(Reader(f, {1})), EInOutError);
}

TEST(ByteFile, FixedStringsAreAllOrNothing) {
    TByteFile f;
    // Three bytes cannot fill a string of four, so the result is empty and the position does not
    // move. With -1 the read starts where the file stands; the 2 below starts it at offset 2.
    EXPECT_EQ(ReadFixedString(4, Reader(f, {'A', 'B', 'C'}), -1), "");
    EXPECT_EQ(f.Position(), 0);
    EXPECT_EQ(ReadFixedString(4, Reader(f, {'A', 'B', 'C', 'D'}), -1), "ABCD");
    EXPECT_EQ(ReadFixedString(2, Reader(f, {'A', 'B', 'C', 'D'}), 2), "CD");
}

TEST(ByteFile, ChunkHeaders) {
    TByteFile f;
    std::string name = "old";
    uint32_t size = 0;
    EXPECT_FALSE(ReadChunkHeaderBE(Reader(f, {}), name, &size));
    // At the end of the data the call returns false and leaves the caller's name as it was.
    EXPECT_EQ(name, "old");
    EXPECT_TRUE(ReadChunkHeaderBE(Reader(f, {'B', 'O', 'D', 'Y', 0x80, 0, 0, 1}), name, &size));
    EXPECT_EQ(name, "BODY");
    EXPECT_EQ(size, 0x80000001u);
    // Two bytes left: no name, and the size field is missing.
    EXPECT_THROW(ReadChunkHeaderBE(Reader(f, {'B', 'O'}), name, &size), EInOutError);
    // The name was already replaced when the size read raised, so after an exception it no longer
    // holds the old value.
    EXPECT_EQ(name, "");
    // With no place for a size, four bytes make a complete header.
    EXPECT_TRUE(ReadChunkHeaderBE(Reader(f, {'C', 'A', 'V', 'E'}), name, nullptr));
    EXPECT_EQ(name, "CAVE");
}

TEST(ByteFile, SkipAndByteArrayStopAtTheEnd) {
    TByteFile f;
    Reader(f, std::vector<uint8_t>(310, 9));
    SkipBytes(f, 300);
    EXPECT_EQ(f.Position(), 300);
    // Only 10 bytes are left. The huge count must stop at the end and neither raise nor wrap the
    // position round.
    SkipBytes(f, 0xFFFFFFFFu);
    EXPECT_TRUE(f.Eof());
    Reader(f, {1, 2, 3, 4});
    SkipBytes(f, 10);
    EXPECT_EQ(f.Position(), 4);

    std::vector<int32_t> a = {-1, -1, -1, -1, -1};
    // Five values are asked for and three exist; the elements past the data keep their -1.
    ReadByteArray(Reader(f, {5, 6, 7}), a, 5);
    EXPECT_EQ(a, (std::vector<int32_t>{5, 6, 7, -1, -1}));
}

TEST(ByteFile, DiskFilesRoundTrip) {
    std::string path = TempPath("qm_bytefile_");
    {
        TByteFile f;
        f.Create(path);
        WriteChunkHeaderBE(f, "VERS", 8);
        WriteVersion(f, 3000000);
        f.Close();
    }
    TByteFile f;
    f.OpenRead(path);
    // Four bytes of name, four of size and four of version.
    EXPECT_EQ(f.Size(), 12);
    std::string name;
    uint32_t size;
    EXPECT_TRUE(ReadChunkHeaderBE(f, name, &size));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(ReadVersion(f), 3000000);
    EXPECT_THROW(Read8(f), EInOutError);
    f.Close();
    std::remove(path.c_str());
}

// Reading takes the bytes in blocks: across block ends, after a seek and
// with the readable size cut inside a block, every byte and position is
// what reading one byte at a time from the file gives, on disk and in
// memory alike.
TEST(ByteFile, BlockReadsKeepEveryByteAndPosition) {
    std::vector<uint8_t> bytes(150000);
    // The second term shifts the pattern every 251 bytes. With i * 7 alone, bytes 256 apart would
    // be equal, and a read from the wrong block could pass unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const std::string path = TempPath("qm_blocks_");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "disk" : "memory");
        TByteFile f;
        if (onDisk) f.OpenRead(path);
        else f.OpenReadMemory(bytes);
        for (size_t i = 0; i < 70000; ++i) ASSERT_EQ(f.ReadByte(), bytes[i]) << i;
        EXPECT_EQ(f.Position(), 70000);
        // Goes back from 70000. The four bytes read end at 65534, the skip leads to 65544, and the
        // next byte read is the one there.
        f.Seek(65530);
        EXPECT_EQ(Read32BE(f), uint32_t(bytes[65530]) << 24 | uint32_t(bytes[65531]) << 16 |
                                   uint32_t(bytes[65532]) << 8 | bytes[65533]);
        SkipBytes(f, 10);
        EXPECT_EQ(f.ReadByte(), bytes[65544]);
        f.LimitReadSize(65600);  // inside the block at hand
        for (int64_t i = 65545; i < 65600; ++i) ASSERT_EQ(f.ReadByte(), bytes[size_t(i)]) << i;
        EXPECT_TRUE(f.Eof());
        // The data goes on to 150000, but the cut size counts as the end.
        EXPECT_THROW(f.ReadByte(), EInOutError);
        EXPECT_EQ(f.Position(), 65600);
        f.Seek(65599);
        EXPECT_THROW(Read16BE(f), EInOutError);  // the cut size holds after a seek
        // The first of the two bytes was taken before the second raised, so the position is 65600
        // and not back at 65599.
        EXPECT_EQ(f.Position(), 65600);
        f.Close();
    }
    std::remove(path.c_str());
}

// The read buffer fits the file first read; the same object opened on a
// bigger file reads all of it.
TEST(ByteFile, AReopenedFileReadsABiggerOneWhole) {
    const std::string small = TempPath("qm_small_"), big = TempPath("qm_big_");
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + i / 509);
    {
        // The unnamed stream closes at the end of this statement, and out at the end of the block,
        // so both files are complete before they are opened for reading.
        std::ofstream(small, std::ios::binary) << "ab";
        std::ofstream out(big, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    TByteFile f;
    f.OpenRead(small);
    EXPECT_EQ(ReadFixedString(2, f, -1), "ab");
    f.Close();
    f.OpenRead(big);
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(f.ReadByte(), bytes[i]) << i;
    EXPECT_THROW(f.ReadByte(), EInOutError);
    f.Close();
    std::remove(small.c_str());
    std::remove(big.c_str());
}

TEST(ByteFile, OnlyRegularFilesOpen) {
    TByteFile f;
    EXPECT_THROW(f.OpenRead(TempPath("qm_missing_")), EInOutError);
    EXPECT_THROW(f.OpenRead(testing::TempDir()), EInOutError);
    std::string fifo = TempPath("qm_fifo_");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so an open
    // that waited would hang the test.
    EXPECT_THROW(f.OpenRead(fifo), EInOutError);  // must not block
    std::remove(fifo.c_str());
}

TEST(VersionNumbers, SplitAndJoin) {
    EXPECT_EQ(MakeVersion(3, 2, 0, 5), 3020005);
    EXPECT_EQ(VersionMajor(3020005), 3);
    EXPECT_EQ(VersionMinor(3020005), 2);
    EXPECT_EQ(VersionPatch(3020005), 0);
    EXPECT_EQ(VersionBuild(3020005), 5);
    // Parts above 99 carry into the next place: 255000000 + 2550000 + 25500 + 255. The sum still
    // fits a signed 32-bit integer.
    EXPECT_EQ(MakeVersion(255, 255, 255, 255), 257575755);
}

