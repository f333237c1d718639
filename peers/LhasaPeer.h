// liblhasa's -lh5- decoder, the independent peer that the tests, benchmarks
// and fuzzers hold our decompressor against. It takes the bare coded bits,
// without the 4-byte decoded size that our payloads begin with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes coded into output, at most decodedSize bytes; returns how many it
// produced (fewer where liblhasa stops early). Allocates nothing, so that a
// benchmark times the decoding alone.
std::size_t DecodeWithLhasa(const std::uint8_t* coded, std::size_t codedSize,
                            std::uint8_t* output, std::size_t decodedSize);

// The bytes liblhasa's decoder produces from coded, at most decodedSize
// (fewer where it stops early).
std::vector<std::uint8_t> DecodeWithLhasa(const std::uint8_t* coded, std::size_t codedSize,
                                          std::size_t decodedSize);
