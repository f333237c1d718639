// Inputs that the fuzzers found, replayed through the targets' bodies (which
// abort on a failed expectation, and run here under the sanitizers of the
// native build), and every committed seed run through its target once.
#include "FuzzTargets.h"

#include "PayloadDecompressor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using FuzzTarget = int (*)(const std::uint8_t*, std::size_t);

std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

struct Finding {
    const char* What;
    FuzzTarget Target;
    std::string InputHex;
};

// Each row: what the fuzzer found, the target that found it, its input.
const Finding Findings[] = {
    // liblhasa reads a block size of 0 as an empty block; ours as 65536
    // symbols. The differential target now compares the first block only.
    {"block size 0 in the differential target", FuzzDifferentialLh5,
     "73000000" "0000000000000000000000000000000000000000000000000000000000000000"},
};

TEST(FuzzRegressions, FindingsRunClean)
{
    for (const Finding& finding : Findings) {
        SCOPED_TRACE(finding.What);
        const auto input = FromHex(finding.InputHex);
        finding.Target(input.data(), input.size());
    }
}

// A block size of 0 stands for 65536 symbols: the single-symbol codes of the
// all-zero stream then give literal 0 for every byte asked for.
TEST(FuzzRegressions, BlockSizeZeroIsAFullBlock)
{
    const auto input = FromHex("73000000" "00000000000000000000");
    TMemoryStream source, dest;
    source.WriteBuffer(input.data(), std::int64_t(input.size()));
    source.SetPosition(0);
    DecompressStream(source, dest);
    ASSERT_EQ(dest.Size(), 0x73);
    EXPECT_EQ(std::vector<std::uint8_t>(dest.Memory(), dest.Memory() + dest.Size()),
              std::vector<std::uint8_t>(0x73, 0));
}

TEST(FuzzRegressions, SeedsRunClean)
{
    const std::pair<const char*, FuzzTarget> targets[] = {
        {"loader", FuzzLoadFromStream},
        {"decompress", FuzzDecompressStream},
        {"lookups", FuzzLookups},
        {"lh5_differential", FuzzDifferentialLh5},
    };
    for (const auto& [folder, target] : targets) {
        int seeds = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMEX_FUZZ_CORPUS) + "/" + folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target(input.data(), input.size());
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << "no seeds for " << folder;
    }
}

} // namespace
