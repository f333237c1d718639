// The decompressor against -lh5- members written by an independent encoder
// (the jlha library; see make-fixtures.sh): each member must decode to the
// size and CRC-16 recorded in its archive header, and, where liblhasa is at
// hand, to exactly the bytes that liblhasa decodes from the same member.
#include "Lh5TestSupport.h"
#include "LzhArchive.h"
#include "QvStreamCol.h"

#include <gtest/gtest.h>

#ifdef LUMEX_HAVE_LHASA
#include "LhasaPeer.h"
#endif

#include <algorithm>
#include <cctype>

namespace {

LzhMember ReadFixtureMember(const std::string& name)
{
    const std::vector<LzhMember> members = ReadLzhArchive(ReadWholeFile(FixturePath(name)));
    if (members.size() != 1 || members[0].Method != "-lh5-")
        throw std::runtime_error(name + ": expected one -lh5- member");
    return members[0];
}

class Lh5Fixture : public ::testing::TestWithParam<const char*> {};

TEST_P(Lh5Fixture, DecodesToTheRecordedSizeAndCrc)
{
    const LzhMember member = ReadFixtureMember(GetParam());
    const std::vector<std::uint8_t> out = Decompress(SizedPayload(member));
    ASSERT_EQ(out.size(), member.OriginalSize);
    EXPECT_EQ(LzhCrc16(out.data(), out.size()), member.Crc);
}

#ifdef LUMEX_HAVE_LHASA
TEST_P(Lh5Fixture, DecodesLikeLiblhasa)
{
    const LzhMember member = ReadFixtureMember(GetParam());
    const std::vector<std::uint8_t> expected =
        DecodeWithLhasa(member.Compressed.data(), member.Compressed.size(), member.OriginalSize);
    ASSERT_EQ(expected.size(), member.OriginalSize);
    EXPECT_TRUE(Decompress(SizedPayload(member)) == expected);
}
#endif

// Bytes after the coded data are not read.
TEST_P(Lh5Fixture, IgnoresBytesAfterTheCodedData)
{
    const LzhMember member = ReadFixtureMember(GetParam());
    std::vector<std::uint8_t> payload = SizedPayload(member);
    const std::vector<std::uint8_t> plain = Decompress(payload);
    payload.insert(payload.end(), 300, 0xA5);
    EXPECT_TRUE(Decompress(payload) == plain);
}

INSTANTIATE_TEST_SUITE_P(JlhaMembers, Lh5Fixture,
                         ::testing::Values("empty.lzh", "one-byte.lzh", "text-8192.lzh", "text-8193.lzh",
                                           "runs.lzh", "random.lzh", "lines-80k.lzh", "apache-2.0.lzh"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.size() - 4);
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// Contents that the fixture script wrote, checked byte for byte as well.
TEST(Lh5Decoder, DecodesKnownContents)
{
    std::vector<std::uint8_t> runs(3000, 'a');
    runs.push_back('b');
    runs.insert(runs.end(), 1000, 0);
    for (int copy = 0; copy < 4; ++copy)
        for (int byte = 0; byte < 256; ++byte)
            runs.push_back(static_cast<std::uint8_t>(byte));
    runs.insert(runs.end(), 257, 'z');
    EXPECT_TRUE(Decompress(SizedPayload(ReadFixtureMember("runs.lzh"))) == runs);
    EXPECT_TRUE(Decompress(SizedPayload(ReadFixtureMember("one-byte.lzh"))) == std::vector<std::uint8_t>{'A'});
    EXPECT_TRUE(Decompress(SizedPayload(ReadFixtureMember("empty.lzh"))).empty());
}

// The decoded bytes are written at the destination's position.
TEST(Lh5Decoder, WritesAtTheDestinationsPosition)
{
    const std::vector<std::uint8_t> payload = SizedPayload(ReadFixtureMember("one-byte.lzh"));
    TMemoryStream source;
    source.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    source.SetPosition(0);
    TMemoryStream dest;
    dest.WriteBuffer("xyz", 3);
    dest.SetPosition(1);
    DecompressStream(source, dest);
    ASSERT_EQ(dest.Size(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dest.Memory()), 3), "xAz");
}

// Damaged members decode to something or are refused as corrupt; nothing
// else may happen (the sanitizers watch for reads and writes out of bounds).
TEST(Lh5Decoder, DamagedMembersDecodeOrAreRefused)
{
    for (const char* name : {"apache-2.0.lzh", "runs.lzh", "text-8193.lzh"}) {
        const std::vector<std::uint8_t> payload = SizedPayload(ReadFixtureMember(name));
        std::uint32_t seed = 12345;
        for (int round = 0; round < 150; ++round) {
            std::vector<std::uint8_t> damaged = payload;
            for (int hit = 0; hit < 1 + round % 4; ++hit) {
                seed = seed * 1103515245 + 12345;
                const std::size_t at = 4 + (seed >> 8) % (damaged.size() - 4);
                damaged[at] ^= static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
            }
            if (round % 5 == 4)
                damaged.resize(4 + (seed >> 4) % (damaged.size() - 4));
            try {
                EXPECT_EQ(Decompress(damaged).size(), payload[0] | payload[1] << 8 | payload[2] << 16);
            } catch (const ECorruptFile& e) {
                EXPECT_STREQ(e.what(), "Compressed file is corrupt");
            }
        }
    }
}

} // namespace
