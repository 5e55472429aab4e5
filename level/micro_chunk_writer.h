// Writing the micro chunks of a configuration list straight from the
// records they describe.
//
// Each entry of a list is written when its save mode asks for it: always,
// or when its value differs from its default (for the fixed size classes:
// when the bytes its id carries differ from the default's, since the
// reader puts those bytes over the default). A MicroChunkPlan is a list
// worked out once: for each entry the bytes of its field to load, the
// default's bytes its id carries and what to write. It reads the records
// where they lie, and decides for a whole record at once, sixteen bytes at
// a time, whether every entry that is written only when changed is at its
// default; a record at its defaults writes only its always-written entries.
// (The tests hold it against the entry-by-entry form of the rule,
// tests/level/micro_chunk_reference_writer.h.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "level/config_lists.h"

// Appending big-endian numbers to a file being built in memory, byte by
// byte: the buffer has room reserved, and a few bytes are cheaper pushed
// than copied by a library call.
inline void AppendU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
inline void AppendU16BE(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
inline void AppendU32BE(std::vector<uint8_t>& out, uint32_t v) {
    AppendU16BE(out, v >> 16);
    AppendU16BE(out, v);
}

// The kinds of ConfRecord, ConfRecord::ConstantOne being the last.
constexpr size_t ConfRecordCount = static_cast<size_t>(ConfRecord::ConstantOne) + 1;

// Where each record a list names lies for the entity being written
// (nullptr for the records the list does not name).
struct ConfRecordBases {
    const uint8_t* at[ConfRecordCount] = {};
    void Set(ConfRecord record, const void* base) {
        at[static_cast<size_t>(record)] = static_cast<const uint8_t*>(base);
    }
};

class MicroChunkPlan {
public:
    // The plan of entries 0..high-1 of list.
    MicroChunkPlan(const LevelFileConfigInfo* list, int high);

    // Appends to out the micro chunks of the entries to be written, in list
    // order, reading the targets at bases; a text entry whose default is the
    // shared description default compares with descriptionDefault instead.
    // Returns the bytes appended.
    size_t Write(std::vector<uint8_t>& out, const ConfRecordBases& bases, std::string_view descriptionDefault,
                 bool withElement) const;

private:
    enum class Kind : uint8_t { Fixed, Text, ElementList, ContentList };
    struct Step {
        Kind kind;
        bool always;                 // written whatever its value
        ConfRecord record;
        uint8_t loadBytes;           // fixed values: 1 for a boolean, else up to 4 bytes of the field
        uint8_t writeBytes;          // fixed values: 1, 2 or 4, from the id's size class
        uint8_t id;
        uint16_t owner;              // written in front when withElement
        uint32_t offset;
        uint32_t carried;            // fixed values: the bits the id's size class carries
        uint32_t carriedDefault;     // the default's carried bits
        bool descriptionText;        // texts: the default is the shared description default
        ConfRecord countRecord;      // lists: the entity count
        uint32_t countOffset;
        int32_t maxCount;
        int32_t numbersPerEntity;    // lists: 1 per element, 9 per content
    };
    // Bytes of a record that must equal expected where mask is set.
    using Word = uint64_t __attribute__((vector_size(16)));
    struct DefaultWord {
        Word expected;
        Word mask;
        uint32_t offset;
    };

    // Whether step differs from its default; value, text and count get
    // what it would write.
    static bool Evaluate(const Step& step, const ConfRecordBases& bases, std::string_view descriptionDefault,
                         uint32_t& value, std::string_view& text, int& count);
    static size_t Emit(std::vector<uint8_t>& out, const Step& step, const ConfRecordBases& bases, uint32_t value,
                       std::string_view text, int count, bool withElement);
    bool AllAtDefaults(const ConfRecordBases& bases, std::string_view descriptionDefault) const;

    std::vector<Step> steps_;         // the entries ever written, in list order
    std::vector<uint32_t> always_;    // the steps written whatever their values
    std::vector<uint32_t> checked_;   // the changed-only steps no word covers
    std::vector<DefaultWord> words_;  // the changed-only steps the words cover, by record
    // The words of one record: words_[first..end-1], of 16 bytes, or of 8
    // bytes (the low half) for a record shorter than 16.
    struct WordRun {
        ConfRecord record;
        bool wide;
        uint32_t first, end;
    };
    std::vector<WordRun> runs_;
    // false when some changed-only entry can never read as its default,
    // so that records are never all at their defaults.
    bool defaultsPossible_ = true;
};
