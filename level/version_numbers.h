// Version numbers of level files and of the game: one integer
// major * 1000000 + minor * 10000 + patch * 100 + build, each part 0..99
// (major may be larger). A level file stores a version as the four bytes
// major, minor, patch, build. Divisions truncate toward zero.
#pragma once

#include <cstdint>

constexpr int32_t MakeVersion(int32_t major, int32_t minor, int32_t patch, int32_t build) {
    return major * 1000000 + minor * 10000 + patch * 100 + build;
}
constexpr int32_t VersionMajor(int32_t v) { return v / 1000000; }
constexpr int32_t VersionMinor(int32_t v) { return (v % 1000000) / 10000; }
constexpr int32_t VersionPatch(int32_t v) { return (v % 10000) / 100; }
constexpr int32_t VersionBuild(int32_t v) { return v % 100; }

// The format version the writer stores and the game version a new level gets.
constexpr int32_t CurrentFileVersion = MakeVersion(3, 0, 0, 0);
constexpr int32_t CurrentGameVersion = MakeVersion(3, 2, 3, 0);
// The "QRX1" container came with 2.0.0.0; text-header files before 1.2.0.0
// carry no chunks.
constexpr int32_t ContainerFileVersion = MakeVersion(2, 0, 0, 0);
constexpr int32_t FirstChunkedFileVersion = MakeVersion(1, 2, 0, 0);

static_assert(MakeVersion(3, 2, 0, 5) == 3020005);
static_assert(VersionMajor(3020300) == 3 && VersionMinor(3020300) == 2 && VersionPatch(3020300) == 3 &&
              VersionBuild(3020300) == 0);
