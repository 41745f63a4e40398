// Windows-1256 (Arabic) decoding, the code page the export table is written in.
#pragma once

#include <array>
#include <cstdint>

namespace quvex {

// The Unicode character of every byte of Windows-1256.
extern const std::array<char16_t, 256> kCp1256;

inline char16_t DecodeCp1256(std::uint8_t byte) { return kCp1256[byte]; }

}  // namespace quvex
