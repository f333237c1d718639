// The -lh5- encoder of the dictionary compiler: LZSS over an 8192-byte window
// with matches of 3 to 256 bytes, in blocks that each carry their own static
// Huffman codes of at most 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses data into an -lh5- bit stream (no size field in front).
std::vector<std::uint8_t> Lh5Encode(const std::uint8_t* data, std::size_t size);
