// Builds level files byte by byte for the reader tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LevelFileBuilder {
public:
    // The current container: "QRX1", a size word, "CAVE".
    LevelFileBuilder& Container() { return Text("QRX1").U32(0).Text("CAVE"); }
    // The 38-character text header of older files, "...version d" padded
    // the way those files did it: ends with a line feed and a zero byte.
    LevelFileBuilder& TextHeader(std::string_view versionText) {
        std::string h = "QUARREX_LEVEL_FILE_VERSION_" + std::string(versionText);
        h.resize(36, ' ');
        h += "\n";
        h += '\0';
        return Text(h);
    }
    LevelFileBuilder& Chunk(std::string_view name, const std::vector<uint8_t>& body) {
        return Chunk(name, static_cast<uint32_t>(body.size()), body);
    }
    // A chunk whose size word says something other than its body length.
    LevelFileBuilder& Chunk(std::string_view name, uint32_t size, const std::vector<uint8_t>& body) {
        chunkStarts.push_back(bytes.size());
        Text(name).U32(size);
        return Raw(body);
    }
    LevelFileBuilder& Text(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    LevelFileBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    LevelFileBuilder& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
    LevelFileBuilder& U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }
    LevelFileBuilder& Raw(const std::vector<uint8_t>& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
    std::vector<size_t> chunkStarts;  // offsets of the chunk headers
};

// Chunk bodies.
inline std::vector<uint8_t> VersBody(int fa, int fb, int fc, int fd, int ga, int gb, int gc, int gd) {
    return {uint8_t(fa), uint8_t(fb), uint8_t(fc), uint8_t(fd), uint8_t(ga), uint8_t(gb), uint8_t(gc), uint8_t(gd)};
}
inline std::vector<uint8_t> DateBody(int year, int month, int day) {
    return {uint8_t(year >> 8), uint8_t(year), uint8_t(month), uint8_t(day)};
}
// A 32-byte name field, zero-filled after the text.
inline std::vector<uint8_t> NameBody(std::string_view text, size_t length = 32) {
    std::vector<uint8_t> b(text.begin(), text.end());
    b.resize(length, 0);
    return b;
}
