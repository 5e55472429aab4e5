// Small helpers for the micro chunk, loader and default tests: a captured
// message log, element tables and levels of their own on the heap, and a
// byte builder for chunk bodies.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "level/byte_file.h"
#include "level/config_lists.h"
#include "level/level_records.h"
#include "level/micro_chunk_writer.h"

namespace micro_test {

// Captures every message of one test.
class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetMessageLog(&log);
        ConsoleMode = Processing = false;
        OutputMessLevel = 2;
    }
    void TearDown() override { SetMessageLog(previous_); }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log.lines)
            if (line == text) return true;
        return false;
    }
    size_t CountStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& line : log.lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    LineLog log;

private:
    MessageLog* previous_ = nullptr;
};

// An element table of its own (5.6 MB, so on the heap), all zero, whose
// strings are released at the end.
struct OwnElements {
    struct Storage { ElemInfoArr a; };
    std::unique_ptr<Storage> s = std::make_unique<Storage>();
    ~OwnElements() {
        for (ElementInfo& r : s->a) ClearElementRecord(r);
    }
    ElemInfoArr& operator*() { return s->a; }
    ElementInfo& operator[](int e) { return s->a[e]; }
};

// A level record of its own, all zero, released at the end.
struct OwnLevel {
    std::unique_ptr<LevelInfo> l = std::make_unique<LevelInfo>();
    ~OwnLevel() { ClearLevelRecord(*l); }
    LevelInfo& operator*() { return *l; }
    LevelInfo* operator->() { return l.get(); }
};

// Big-endian bytes of a chunk body.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& u8(uint32_t b) { v.push_back(static_cast<uint8_t>(b)); return *this; }
    Bytes& u16(uint32_t w) { return u8(w >> 8).u8(w); }
    Bytes& u32(uint32_t l) { return u16(l >> 16).u16(l); }
    Bytes& text(const std::string& s) { for (char c : s) u8(static_cast<uint8_t>(c)); return *this; }
    Bytes& add(const Bytes& o) { for (uint8_t b : o.v) v.push_back(b); return *this; }
    int64_t size() const { return static_cast<int64_t>(v.size()); }
    std::string hex() const {
        static const char* digits = "0123456789ABCDEF";
        std::string s;
        for (uint8_t b : v) { s += digits[b >> 4]; s += digits[b & 15]; }
        return s;
    }
};

inline TByteFile& OpenBytes(TByteFile& f, const Bytes& b) {
    f.OpenReadMemory(b.v);
    return f;
}

inline std::string Str(StrHandle h) { return StrToStd(h); }

// The working records, where the lists point.
inline ConfRecordBases WorkingRecords() {
    ConfRecordBases bases;
    bases.Set(ConfRecord::Level, &WorkLevel);
    bases.Set(ConfRecord::Envelope, &WorkEnvelope);
    bases.Set(ConfRecord::Element, &WorkElement);
    bases.Set(ConfRecord::Reference, &ReferenceElement);
    bases.Set(ConfRecord::ChangePage, &WorkChangePage);
    bases.Set(ConfRecord::ChangeEvents, WorkChangeEvents);
    bases.Set(ConfRecord::ChangePageNumber, &WorkChangePageNumber);
    bases.Set(ConfRecord::Group, &WorkGroup);
    bases.Set(ConfRecord::StringLength, &WorkStringLength);
    return bases;
}

// What the level writer writes for one entry from the working records,
// through a plan of that entry alone.
inline std::vector<uint8_t> WrittenEntry(const LevelFileConfigInfo& entry, bool withElement) {
    std::vector<uint8_t> out;
    MicroChunkPlan(&entry, 1).Write(out, WorkingRecords(), DefaultDescriptionText(), withElement);
    return out;
}
}  // namespace micro_test
