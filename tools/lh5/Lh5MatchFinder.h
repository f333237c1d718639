// The LZSS parse of the encoder: each position becomes a literal byte or a
// match of 3 to 256 bytes copied from 1 to 8192 bytes back. Hash chains over
// three-byte prefixes find matches; lazy matching prefers a longer match that
// begins one byte later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr unsigned Lh5WindowSize = 8192;
inline constexpr unsigned Lh5MinMatch = 3;
inline constexpr unsigned Lh5MaxMatch = 256;

struct Lh5Token {
    std::uint16_t Length;   // 0 for a literal, else 3 to 256
    std::uint16_t Value;    // the literal byte, or the distance (1 to 8192)
};

std::vector<Lh5Token> Lh5Parse(const std::uint8_t* data, std::size_t size);
