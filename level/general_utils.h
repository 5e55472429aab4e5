// Small text and number helpers of the level file code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// hi * 256 + lo.
constexpr uint16_t BytesToWord(uint8_t hi, uint8_t lo) { return static_cast<uint16_t>(hi * 256 + lo); }

// The part of s after the first occurrence of sub, with sub in front when
// keep is set; '' when sub is empty or does not occur in s.
std::string TextAfter(std::string_view s, std::string_view sub, bool keep);
