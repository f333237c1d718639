// The -lh5- encoder: its output decodes to the input with our decompressor
// and, natively, with two independent decoders: liblhasa in process, and the
// lhasa command extracting it from an .lzh archive with the CRC it checks.
#include "HuffmanLengths.h"
#include "Lh5Encoder.h"
#include "Lh5TestSupport.h"
#include "LzhArchive.h"

#include <gtest/gtest.h>

#ifdef LUMEX_HAVE_LHASA
#include "LhasaPeer.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Seeding std::mt19937 makes the same seed give the same bytes on every run. The modulo keeps each
// byte below alphabet, so an alphabet of 4 gives only the bytes 0 to 3.
Bytes RandomBytes(std::size_t count, std::uint32_t seed, int alphabet = 256)
{
    std::mt19937 rng(seed);
    Bytes out(count);
    for (auto& byte : out)
        byte = static_cast<std::uint8_t>(rng() % alphabet);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Letter-table records as the dictionary holds them: 202 bytes each, a
// length byte and up to 20 bytes of English word, then a length byte and up
// to 180 bytes of meaning (Arabic-script bytes, equivalents closed by 0xA1).
Bytes SyntheticLetterTable(std::size_t records, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const std::string persian = "\xC7\xC8\xED\xE3\xE4\xE6\xE5\xD1\xCF\xD3\xDF\xC2\xDA\xE1\xCA\x20";
    // A 4-byte header holds the record count, low byte first, followed by two zero bytes. For 600
    // records that is 0x58, 0x02, 0, 0.
    Bytes out{static_cast<std::uint8_t>(records), static_cast<std::uint8_t>(records >> 8), 0, 0};
    for (std::size_t r = 0; r < records; ++r) {
        // Each record starts zero-filled. Byte 0 is the word length, bytes 1 to 20 the word, byte
        // 21 the meaning length, and bytes 22 to 201 the meaning. Unused bytes stay 0, which gives
        // the encoder long runs to match.
        Bytes record(202, 0);
        // Word lengths run from 3 to 12, and every word starts with 'a'.
        const std::size_t wordLength = 3 + rng() % 10;
        record[0] = static_cast<std::uint8_t>(wordLength);
        record[1] = 'a';
        for (std::size_t i = 1; i < wordLength; ++i)
            record[1 + i] = static_cast<std::uint8_t>('a' + rng() % 26);
        std::size_t meaning = 0;
        // A new equivalent starts only while the meaning is under 160 bytes. Each adds at most 11
        // bytes plus the 0xA1 closer, so the meaning stays at 171 bytes or fewer, inside the
        // 180-byte field.
        for (std::size_t equivalents = 1 + rng() % 4; equivalents > 0 && meaning < 160; --equivalents) {
            for (std::size_t i = 3 + rng() % 9; i > 0; --i)
                record[22 + meaning++] = static_cast<std::uint8_t>(persian[rng() % (persian.size() - 1)]);
            record[22 + meaning++] = 0xA1;
        }
        // The meaning length is only known once the loop has finished, so it is written last.
        record[21] = static_cast<std::uint8_t>(meaning);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

Bytes ApacheLicenceText()
{
    // Calling at(0) throws if the fixture archive holds no member, instead of reading past the
    // end.
    const std::vector<LzhMember> members = ReadLzhArchive(ReadWholeFile(FixturePath("apache-2.0.lzh")));
    return Decompress(SizedPayload(members.at(0)));
}

struct Input {
    const char* Name;
    Bytes Data;
};

const std::vector<Input>& Inputs()
{
    // The function-local static builds the inputs once, on first use. The large inputs, including
    // a decoded fixture, are then shared by every test rather than rebuilt per test.
    static const std::vector<Input> inputs = [] {
        // Three copies of the same 8192 bytes give the encoder matches exactly 8192 back.
        const Bytes random8k = RandomBytes(8192, 7);
        Bytes everyByte(256);
        std::iota(everyByte.begin(), everyByte.end(), 0);
        return std::vector<Input>{
            {"empty", {}},
            {"one byte", {'A'}},
            {"two bytes", {'A', 'B'}},
            {"one byte repeated 70000 times", Bytes(70000, 'x')},
            {"runs of 256 and 257", Concat({Bytes(257, 'a'), Bytes(256, 'b'), Bytes(3, 'c')})},
            {"every byte value", everyByte},
            {"random bytes over several blocks", RandomBytes(140000, 1)},
            {"random bytes repeated 8192 back", Concat({random8k, random8k, random8k})},
            {"four-letter alphabet", RandomBytes(50000, 3, 4)},
            {"real text", ApacheLicenceText()},
            {"letter table", SyntheticLetterTable(600, 11)},
        };
    }();
    return inputs;
}

TEST(Lh5Encoder, RoundTripsThroughOurDecoder)
{
    for (const Input& input : Inputs()) {
        SCOPED_TRACE(input.Name);
        const Bytes coded = Lh5Encode(input.Data.data(), input.Data.size());
        // The CRC is left 0 because this path compares only the decoded bytes.
        LzhMember member{"-lh5-", "member.bin", static_cast<std::uint32_t>(input.Data.size()), 0, coded};
        EXPECT_TRUE(Decompress(SizedPayload(member)) == input.Data);
    }
}

TEST(Lh5Encoder, CompressesWhatRepeats)
{
    const Bytes runs(70000, 'x');
    // 70000 identical bytes must code to under 200 bytes. Real text must code to less than half
    // its size.
    EXPECT_LT(Lh5Encode(runs.data(), runs.size()).size(), 200u);
    const Bytes text = ApacheLicenceText();
    EXPECT_LT(Lh5Encode(text.data(), text.size()).size(), text.size() / 2);
}

#ifdef LUMEX_HAVE_LHASA
TEST(Lh5Encoder, DecodesWithLiblhasa)
{
    for (const Input& input : Inputs()) {
        SCOPED_TRACE(input.Name);
        const Bytes coded = Lh5Encode(input.Data.data(), input.Data.size());
        // The decoder is given the original size, because the coded data alone does not state
        // where to stop.
        const Bytes out = DecodeWithLhasa(coded.data(), coded.size(), input.Data.size());
        EXPECT_TRUE(out == input.Data);
    }
}
#endif

#ifndef _WIN32
// The lhasa command extracts our member from a level-0 archive and checks
// the CRC-16 of what it decoded against the header.
TEST(Lh5Encoder, LhasaExtractsOurArchives)
{
    // A nonzero status from command -v means lhasa is not on the path, so the test is skipped
    // rather than failed.
    if (std::system("command -v lhasa > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "lhasa is not installed";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumex-lh5-lhasa-test";
    for (const Input& input : Inputs()) {
        SCOPED_TRACE(input.Name);
        LzhMember member{"-lh5-", "member.bin", static_cast<std::uint32_t>(input.Data.size()),
                         LzhCrc16(input.Data.data(), input.Data.size()),
                         Lh5Encode(input.Data.data(), input.Data.size())};
        const Bytes archive = WriteLzhArchive(member);
        // Clearing the folder before each input stops a member.bin left by the previous input from
        // being compared.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            std::ofstream file(folder / "archive.lzh", std::ios::binary);
            file.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
        }
        const std::string command = "cd '" + folder.string() + "' && lhasa xq archive.lzh > lhasa.log 2>&1";
        // A nonzero exit from lhasa fails the test. That includes a CRC-16 mismatch against the
        // header.
        ASSERT_EQ(std::system(command.c_str()), 0) << "lhasa refused the archive";
        EXPECT_TRUE(ReadWholeFile((folder / "member.bin").string()) == input.Data);
    }
    std::filesystem::remove_all(folder);
}
#endif

// Lengths of a code limited to maxLength bits: a complete code, no longer
// than the limit, and as cheap as an unlimited Huffman code when that fits.
TEST(Lh5Encoder, LimitsHuffmanLengths)
{
    struct Case {
        std::vector<std::uint32_t> Frequencies;
        int MaxLength;
        std::vector<std::uint8_t> Expected; // empty: only checked for limit and completeness
    };
    // Fibonacci frequencies make an unlimited Huffman tree as deep as possible, about one level
    // per symbol. With 30 symbols the 16-bit limit must therefore bind.
    std::vector<std::uint32_t> fibonacci{1, 1};
    while (fibonacci.size() < 30)
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    // With the limit 3, the unlimited lengths 5,5,4,3,2,1 become 3,3,3,3,2,2, whose Kraft sum is
    // 4/8 + 2/4 = 1. For 510 equal frequencies, a complete code needs 2 lengths of 8 and 508 of 9.
    const Case cases[] = {
        {{4, 0, 2, 1, 1}, 16, {1, 0, 2, 3, 3}},
        {{5, 5}, 16, {1, 1}},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 16, {3, 3, 3, 3, 3, 3, 3, 3}},
        {{1, 1, 2, 4, 8, 16}, 3, {3, 3, 3, 3, 2, 2}},
        {fibonacci, 16, {}},
        {std::vector<std::uint32_t>(510, 1), 16, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> lengths = LimitedHuffmanLengths(c.Frequencies, c.MaxLength);
        if (!c.Expected.empty()) {
            EXPECT_EQ(lengths, c.Expected);
        }
        // A sum of 2^-length over the used symbols equal to exactly 1 means the code is a complete
        // prefix code, with no unused code space.
        double kraft = 0;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_LE(lengths[i], c.MaxLength);
            // A length is 0 exactly when its symbol's frequency is 0.
            EXPECT_EQ(lengths[i] == 0, c.Frequencies[i] == 0);
            if (lengths[i] != 0)
                kraft += 1.0 / (1u << lengths[i]);
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0);
    }
}

} // namespace
