// Files the benchmarks read: the inputs that bench/run prepares, and the
// letter files of the build beside the programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const Bytes& bytes);

// The folder of the prepared inputs: $LUMEX_BENCH_DATA, or "bench-data"
// beside the build's bin/ folder.
std::string BenchDataFolder();
