// Code lengths of an optimal prefix code whose longest code is bounded.
#pragma once

#include <cstdint>
#include <vector>

// One length per symbol: 0 for a symbol of frequency 0, otherwise 1 to
// maxLength. Needs at least two symbols of nonzero frequency and
// 2^maxLength of them or fewer; the lengths always form a complete code.
std::vector<std::uint8_t> LimitedHuffmanLengths(const std::vector<std::uint32_t>& frequencies, int maxLength);
