/*
 * Turns one configuration list into a reusable plan and then writes the micro chunks of a set of
 * records from it. The constructor translates the list entries into steps and gathers the default
 * bytes of changed-only entries into masked words. A write first compares the records with those
 * words; when nothing differs, it emits just the entries that are always written, otherwise it
 * evaluates each step in list order. Both routes must produce the same bytes, so a change to how a
 * value is compared has to be made in the words and in the step evaluation alike.
 */
#include "level/micro_chunk_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "core/string_store.h"
#include "level/micro_chunks.h"

// Fields hold their numbers little endian, and the default words below are
// compared as little-endian loads.
static_assert(std::endian::native == std::endian::little);

namespace {
// Texts carry their length in 16 bits: a longer one is cut, as the generic
// writer cuts it.
constexpr size_t MaxWrittenText = 0xFFFF;
constexpr size_t WordBytes = 16;
// Records of 8 to 15 bytes are compared in words of this size, since a full 16-byte load would
// read past their end.
constexpr size_t NarrowWordBytes = 8;  // for the records shorter than a word

// The size of each record a list can name: a default word never reaches
// past the end of its record.
size_t RecordSize(ConfRecord record) {
    // Zero for the kinds that name no record in memory; the constructor then sends their entries
    // to the individually checked steps instead of the default words.
    switch (record) {
        case ConfRecord::Level: return sizeof(LevelInfo);
        case ConfRecord::Envelope: return sizeof(EnvelopeInfo);
        case ConfRecord::Element:
        case ConfRecord::Reference: return sizeof(ElementInfo);
        case ConfRecord::ChangePage: return sizeof(ElementChangeInfo);
        case ConfRecord::ChangeEvents: return sizeof WorkChangeEvents;
        case ConfRecord::ChangePageNumber: return sizeof WorkChangePageNumber;
        case ConfRecord::Group: return sizeof(ElementGroupInfo);
        case ConfRecord::StringLength: return sizeof WorkStringLength;
        case ConfRecord::None:
        case ConfRecord::ConstantOne: break;
    }
    return 0;
}

// Checks a record kind before it is used as an index. The constructor passes every kind it stores
// in a step through here, so the later lookups in bases.at need no range check.
size_t RecordIndex(ConfRecord record) {
    const size_t i = static_cast<size_t>(record);
    if (i >= ConfRecordCount) throw std::logic_error("configuration record kind beyond ConfRecordCount");
    return i;
}

int32_t Load32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A fixed value in the 1, 2 or 4 bytes of its size class.
inline void AppendFixed(std::vector<uint8_t>& out, uint32_t value, uint8_t writeBytes) {
    // Any size other than 1 or 2 is written as 4 bytes.
    if (writeBytes == 1)
        AppendU8(out, value);
    else if (writeBytes == 2)
        AppendU16BE(out, value);
    else
        AppendU32BE(out, value);
}

// The bytes the default words must find: record and offset to the byte.
using ExpectedBytes = std::map<std::pair<size_t, uint32_t>, uint8_t>;
}  // namespace

// Sorts the entries three ways: always written, changed-only but checked one by one, and
// changed-only covered by the default words. Indexes are added in list order, which keeps the
// order of the micro chunks in the file.
MicroChunkPlan::MicroChunkPlan(const LevelFileConfigInfo* list, int high) {
    ExpectedBytes expected;
    // Adds the bytes at offset of record that must read as the given
    // bytes; two entries that disagree about a byte can never both be at
    // their defaults.
    auto expect = [&](ConfRecord record, uint32_t offset, const uint8_t* bytes, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            auto [it, added] = expected.try_emplace({RecordIndex(record), offset + uint32_t(k)}, bytes[k]);
            if (!added && it->second != bytes[k]) defaultsPossible_ = false;
        }
    };

    // high is exclusive, and a TYPE_END entry ends the list earlier.
    for (int i = 0; i < high && list[i].value_type != TYPE_END; ++i) {
        const LevelFileConfigInfo& e = list[i];
        if (e.save_mode == SAVE_NEVER) continue;
        Step s{};
        s.always = e.save_mode != SAVE_IF_CHANGED;
        s.record = e.target.record;
        s.id = static_cast<uint8_t>(e.conf_id);
        s.owner = static_cast<uint16_t>(e.owner_element);
        s.offset = e.target.offset;
        // Unsigned, so that masks and shifts work on the bit pattern: a default of -1 becomes
        // 0xFFFFFFFF.
        const uint32_t def = static_cast<uint32_t>(e.default_value);
        s.carriedDefault = def;
        RecordIndex(s.record);

        if ((e.conf_id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES) {
            if (e.value_type == TYPE_STRING) {
                s.kind = Kind::Text;
                s.descriptionText = e.default_text == ConfDefaultText::Description;
            } else if (e.value_type == TYPE_ELEMENT_LIST || e.value_type == TYPE_CONTENT_LIST) {
                s.kind = e.value_type == TYPE_ELEMENT_LIST ? Kind::ElementList : Kind::ContentList;
                s.countRecord = e.count_target.record;
                s.countOffset = e.count_target.offset;
                s.maxCount = e.max_count;
                s.numbersPerEntity = e.value_type == TYPE_CONTENT_LIST ? 9 : 1;
                RecordIndex(s.countRecord);
            } else {
                continue;  // nothing the generic writer writes
            }
        } else {
            s.kind = Kind::Fixed;
            // Memory and file sizes may differ: a 4-byte field can be written as 1 byte, and a
            // 1-byte field as 2.
            s.loadBytes = static_cast<uint8_t>(e.value_type == TYPE_BOOLEAN ? 1 : std::min<uint32_t>(4, e.target.size));
            s.writeBytes = static_cast<uint8_t>(ConfValueSize(e.conf_id & CONF_MASK_SIZE_CLASS));
            // The mask of the bits that reach the file: 0xFF for 1 byte, 0xFFFF for 2. Four bytes
            // are a case of their own because shifting a 32-bit value by 32 is undefined.
            s.carried = s.writeBytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * s.writeBytes)) - 1;
            s.carriedDefault = def & s.carried;
        }
        const uint32_t index = static_cast<uint32_t>(steps_.size());
        steps_.push_back(s);
        if (s.always) {
            always_.push_back(index);
            continue;
        }

        // A changed-only entry: covered by the default words where its
        // value is a fixed run of bytes of a record large enough for a
        // word, else checked on its own.
        const size_t recordSize = RecordSize(s.record);
        // Too small for even the narrow word, so the entry is compared on its own.
        if (recordSize < NarrowWordBytes) {
            checked_.push_back(index);
        } else if (s.kind == Kind::Fixed) {
            // The value's bytes beyond the loaded ones read as zero: a
            // default with other bits there is never met.
            const size_t compared = std::min(s.loadBytes, s.writeBytes);
            // Example: a field loaded as 1 byte, written as 2, with default 0x0100. The shift
            // leaves 1, which the loaded byte can never supply, so the entry always counts as
            // changed.
            if (s.writeBytes > s.loadBytes && (s.carriedDefault >> (8 * s.loadBytes)) != 0) defaultsPossible_ = false;
            uint8_t bytes[4];
            std::memcpy(bytes, &s.carriedDefault, sizeof bytes);
            // Only bytes that are both loaded and written count: a 4-byte field holding 256,
            // written as 1 byte with default 0, is at its default here, as it is in Evaluate.
            expect(s.record, s.offset, bytes, compared);
        } else if ((s.kind == Kind::ElementList || s.kind == Kind::ContentList) &&
                   s.countRecord == ConfRecord::ConstantOne) {
            // Always one entity: its numbers are a fixed run.
            const int numbers = std::clamp(1, 0, s.maxCount) * s.numbersPerEntity;
            const int32_t value = static_cast<int32_t>(def);
            // One content gives 9 numbers, 36 expected bytes; a maximum of 0 gives none. All 4
            // bytes of each number are compared, as Evaluate does.
            for (int n = 0; n < numbers; ++n)
                expect(s.record, s.offset + uint32_t(4 * n), reinterpret_cast<const uint8_t*>(&value), 4);
        } else {
            // Texts are reached through a handle and other lists have a varying count, so neither
            // has a fixed run of bytes to compare.
            checked_.push_back(index);
        }
    }

    // The expected bytes in words, each word starting at the first byte
    // not yet covered (moved back where it would pass the record's end).
    for (auto it = expected.begin(); it != expected.end();) {
        // The map is sorted by record, then offset, so the words of one record are adjacent and
        // form a single run.
        const size_t record = it->first.first;
        const size_t recordSize = RecordSize(static_cast<ConfRecord>(record));
        const size_t wordBytes = recordSize >= WordBytes ? WordBytes : NarrowWordBytes;
        if (runs_.empty() || runs_.back().record != static_cast<ConfRecord>(record))
            runs_.push_back({static_cast<ConfRecord>(record), wordBytes == WordBytes, uint32_t(words_.size()),
                             uint32_t(words_.size())});
        // Example: in a 40-byte record with byte 30 the next to cover, the word starts at 24 and
        // spans 24 to 39.
        const uint32_t start = static_cast<uint32_t>(std::min<size_t>(it->first.second, recordSize - wordBytes));
        uint8_t expectedBytes[WordBytes] = {}, maskBytes[WordBytes] = {};
        for (; it != expected.end() && it->first.first == record && it->first.second < start + wordBytes; ++it) {
            expectedBytes[it->first.second - start] = it->second;
            // Bytes without an expectation keep mask 0, so padding and fields of other entries in
            // the word cannot cause a difference.
            maskBytes[it->first.second - start] = 0xFF;
        }
        DefaultWord w{};
        std::memcpy(&w.expected, expectedBytes, WordBytes);
        std::memcpy(&w.mask, maskBytes, WordBytes);
        w.offset = start;
        words_.push_back(w);
        // The end is exclusive and moves on with each word added to the run.
        runs_.back().end = uint32_t(words_.size());
    }
}

// Reads one step's value and tells whether it differs from its default. The output for the step's
// kind is set whatever the result, because always-written entries are emitted even when unchanged.
bool MicroChunkPlan::Evaluate(const Step& s, const ConfRecordBases& bases, std::string_view descriptionDefault,
                              uint32_t& value, std::string_view& text, int& count) {
    const uint8_t* p = bases.at[static_cast<size_t>(s.record)] + s.offset;
    switch (s.kind) {
        case Kind::Fixed: {
            value = LoadFixedValue(p, s.loadBytes);
            // Only the bits that reach the file decide; a difference above them would not show in
            // the output.
            return (value & s.carried) != s.carriedDefault;
        }
        case Kind::Text: {
            StrHandle h;
            std::memcpy(&h, p, sizeof h);
            text = StrView(h);
            // Cut before the comparison, so that the text compared is the text written.
            if (text.size() > MaxWrittenText) text = text.substr(0, MaxWrittenText);
            return text != (s.descriptionText ? descriptionDefault : std::string_view());
        }
        case Kind::ElementList:
        case Kind::ContentList: {
            // Stays 0 when the count's record has no base, which makes the list empty.
            int32_t stored = 0;
            if (s.countRecord == ConfRecord::ConstantOne)
                stored = 1;
            else if (const uint8_t* c = bases.at[static_cast<size_t>(s.countRecord)])
                stored = Load32(c + s.countOffset);
            // With a maximum of 8, a stored -3 gives 0 and a stored 12 gives 8. This bounds the
            // reads below and leaves the record itself unchanged.
            count = std::clamp(stored, 0, s.maxCount);
            const int32_t def = static_cast<int32_t>(s.carriedDefault);
            // The count alone never marks a list as changed: an empty list, or one holding nothing
            // but defaults, gives false.
            for (int i = 0, n = count * s.numbersPerEntity; i < n; ++i)
                if (Load32(p + 4 * i) != def) return true;
            return false;
        }
    }
    return false;
}

// Appends one micro chunk: the owner element if wanted, the id byte, then the value, with a 16-bit
// byte length before texts and lists. It expects the outputs of Evaluate for the same step and
// returns the bytes added.
size_t MicroChunkPlan::Emit(std::vector<uint8_t>& out, const Step& s, const ConfRecordBases& bases, uint32_t value,
                            std::string_view text, int count, bool withElement) {
    const size_t start = out.size();
    if (withElement) AppendU16BE(out, s.owner);
    AppendU8(out, s.id);
    const uint8_t* p = bases.at[static_cast<size_t>(s.record)] + s.offset;
    switch (s.kind) {
        case Kind::Fixed: AppendFixed(out, value, s.writeBytes); break;
        case Kind::Text:
            AppendU16BE(out, static_cast<uint32_t>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
            break;
        case Kind::ElementList:
            AppendU16BE(out, static_cast<uint32_t>(count * 2));
            for (int i = 0; i < count; ++i) AppendU16BE(out, static_cast<uint32_t>(Load32(p + 4 * i)));
            break;
        case Kind::ContentList:
            // Each content row by row: cell e[x][y] lies at (x * 3 + y) * 4.
            AppendU16BE(out, static_cast<uint32_t>(count * 18));
            // For one content the cells are read at byte offsets 0, 12, 24, then 4, 16, 28, then
            // 8, 20, 32. The 9 cells of 2 bytes make up the 18 in the length.
            for (int n = 0; n < count; ++n)
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x)
                        AppendU16BE(out, static_cast<uint32_t>(Load32(p + n * sizeof(TContent) + (x * 3 + y) * 4)));
            break;
    }
    return out.size() - start;
}

// Tests all changed-only entries at once. Every record with a run in the plan needs a non-null
// base, as it is loaded without a check.
bool MicroChunkPlan::AllAtDefaults(const ConfRecordBases& bases, std::string_view descriptionDefault) const {
    if (!defaultsPossible_) return false;
    Word differs = {};
    for (const WordRun& run : runs_) {
        const uint8_t* base = bases.at[static_cast<size_t>(run.record)];
        if (run.wide) {
            for (uint32_t i = run.first; i < run.end; ++i) {
                const DefaultWord& w = words_[i];
                Word v;
                std::memcpy(&v, base + w.offset, sizeof v);
                // Differences are gathered without branching and tested once after all runs.
                differs |= (v ^ w.expected) & w.mask;
            }
        } else {
            for (uint32_t i = run.first; i < run.end; ++i) {
                const DefaultWord& w = words_[i];
                // The upper half stays zero, as do the expected bytes and mask there, so it never
                // differs.
                Word v = {};
                std::memcpy(&v, base + w.offset, NarrowWordBytes);
                differs |= (v ^ w.expected) & w.mask;
            }
        }
    }
    if ((differs[0] | differs[1]) != 0) return false;
    uint32_t value;
    std::string_view text;
    int count;
    // The slower individual checks run only once the words have found no difference.
    for (uint32_t i : checked_)
        if (Evaluate(steps_[i], bases, descriptionDefault, value, text, count)) return false;
    return true;
}

// Appends to out, keeping what it already holds, and returns the number of bytes added.
size_t MicroChunkPlan::Write(std::vector<uint8_t>& out, const ConfRecordBases& bases,
                             std::string_view descriptionDefault, bool withElement) const {
    const size_t start = out.size();
    uint32_t value = 0;
    std::string_view text;
    int count = 0;
    if (AllAtDefaults(bases, descriptionDefault)) {
        for (uint32_t i : always_) {
            const Step& s = steps_[i];
            if (s.kind == Kind::Fixed) {
                // The usual always-written entry (a count, a page marker),
                // spelled out.
                value = LoadFixedValue(bases.at[static_cast<size_t>(s.record)] + s.offset, s.loadBytes);
                if (withElement) AppendU16BE(out, s.owner);
                AppendU8(out, s.id);
                AppendFixed(out, value, s.writeBytes);
                continue;
            }
            // The result is ignored, since the entry is written either way; the call is needed for
            // the text or count that Emit uses.
            Evaluate(s, bases, descriptionDefault, value, text, count);
            Emit(out, s, bases, value, text, count, withElement);
        }
        return out.size() - start;
    }
    // The values of an earlier step may linger in the variables, but Emit uses just those of the
    // step's own kind, which Evaluate has just set.
    for (const Step& s : steps_) {
        const bool modified = Evaluate(s, bases, descriptionDefault, value, text, count);
        if (s.always || modified) Emit(out, s, bases, value, text, count, withElement);
    }
    return out.size() - start;
}
