// The decoder produces as many bytes as a payload's 4-byte size asks for,
// reading zero bits once the coded data runs out, so a few bytes can ask for
// 2 GB. That is the format's own behaviour; the fuzz targets decline such
// inputs instead of spending their time and memory on them.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t FuzzDecodedSizeLimit = 1 << 16; // eight chunks of the window

// Whether the compressed payload (4-byte decoded size, then the coded bits)
// asks for at most the limit. A payload too short for a size passes.
bool CompressedPayloadWithinLimit(const std::uint8_t* payload, std::size_t size);

// The same for a whole stream collection file: two flag bytes, then a payload
// that is deciphered with the dictionary's key first when the file says so.
bool CollectionFileWithinLimit(const std::uint8_t* file, std::size_t size);
