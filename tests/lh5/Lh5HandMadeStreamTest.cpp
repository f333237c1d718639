// The decompressor on bit streams written field by field: the forms an
// encoder seldom makes (single-symbol codes, a block size of 0) and every
// kind of inconsistent block header, which must be refused as corrupt.
#include "Lh5TestSupport.h"
#include "QvStreamCol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes fields most significant bit first, after a 4-byte decoded size.
class BitWriter {
public:
    explicit BitWriter(std::int32_t decodedSize)
    {
        for (int i = 0; i < 4; ++i)
            FBytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(decodedSize) >> (8 * i)));
    }
    BitWriter& Put(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            if (FUsed % 8 == 0)
                FBytes.push_back(0);
            FBytes.back() |= ((value >> bit) & 1) << (7 - FUsed % 8);
            ++FUsed;
        }
        return *this;
    }
    // A code of one symbol: a count of 0, then the symbol.
    BitWriter& Single(std::uint32_t symbol, int bits) { return Put(0, bits).Put(symbol, bits); }
    // A block whose three codes each have one symbol.
    BitWriter& SingleSymbolBlock(std::uint32_t blockSize, std::uint32_t literalLength, std::uint32_t position = 0)
    {
        return Put(blockSize, 16).Single(0, 5).Single(literalLength, 9).Single(position, 4);
    }
    // A code-length code whose symbol t takes no bits.
    BitWriter& BlockStartWithCodeLength(std::uint32_t t) { return Put(1, 16).Single(t, 5); }
    std::vector<std::uint8_t> Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
    int FUsed = 0;
};

std::vector<std::uint8_t> Repeat(std::size_t count, char byte)
{
    return std::vector<std::uint8_t>(count, static_cast<std::uint8_t>(byte));
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ValidCase {
    const char* What;
    std::vector<std::uint8_t> Payload;
    std::vector<std::uint8_t> Expected;
};

TEST(Lh5HandMadeStream, DecodesTheRareForms)
{
    const ValidCase cases[] = {
        {"single-symbol literal code takes no bits", BitWriter(5).SingleSymbolBlock(5, 'Q').Bytes(), Repeat(5, 'Q')},
        // 'z', then a block of one 256-byte match at distance 1 (position symbol 0).
        {"single-symbol match code repeats the last byte",
         BitWriter(257).SingleSymbolBlock(1, 'z').SingleSymbolBlock(1, 509, 0).Bytes(), Repeat(257, 'z')},
        // Position symbol 1 with no extra bits is distance 2.
        {"position symbol 1 is distance 2",
         BitWriter(6).SingleSymbolBlock(1, 'a').SingleSymbolBlock(1, 'b').SingleSymbolBlock(1, 257, 1).Bytes(),
         std::vector<std::uint8_t>{'a', 'b', 'a', 'b', 'a', 'b'}},
        // A block size of 0 stands for 65536 symbols; the 65537th opens a new block.
        {"block size 0 is 65536 symbols",
         BitWriter(65537).SingleSymbolBlock(0, 'a').SingleSymbolBlock(1, 'b').Bytes(),
         Repeat(65536, 'a') + Repeat(1, 'b')},
        // Position symbol 13 with all twelve extra bits set reaches 8192 back,
        // across a chunk boundary: byte 8192 repeats byte 0.
        {"distance 8192 across chunks",
         BitWriter(8195)
             .SingleSymbolBlock(1, 'x')
             .SingleSymbolBlock(8191, 'y')
             .SingleSymbolBlock(1, 256, 13)
             .Put(0xFFF, 12)
             .Bytes(),
         Repeat(1, 'x') + Repeat(8191, 'y') + Repeat(1, 'x') + Repeat(2, 'y')},
        // Past the last byte the stream reads as zero bits: a block of 65536
        // symbols whose codes all have the one symbol 0, the byte 0.
        {"stream that ends early goes on with zero bits", BitWriter(10).Bytes(), Repeat(10, 0)},
        {"size 0 gives nothing", BitWriter(0).SingleSymbolBlock(5, 'Q').Bytes(), {}},
        {"negative size gives nothing", BitWriter(-5).SingleSymbolBlock(5, 'Q').Bytes(), {}},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_TRUE(Decompress(c.Payload) == c.Expected);
    }
}

struct CorruptCase {
    const char* What;
    std::vector<std::uint8_t> Payload;
};

TEST(Lh5HandMadeStream, RefusesInconsistentData)
{
    const CorruptCase cases[] = {
        {"code-length count above 19", BitWriter(9).Put(1, 16).Put(20, 5).Bytes()},
        {"code-length single symbol 19", BitWriter(9).Put(1, 16).Single(19, 5).Bytes()},
        {"code length above 16", BitWriter(9).Put(1, 16).Put(1, 5).Put(0b111, 3).Put(0x3FF, 10).Put(0, 1).Bytes()},
        // Four lengths of 1 sum to two full code spaces: past a 16-bit test, still overfull.
        {"overfull code-length code",
         BitWriter(9).Put(1, 16).Put(4, 5).Put(1, 3).Put(1, 3).Put(1, 3).Put(0, 2).Put(1, 3).Bytes()},
        {"incomplete code-length code", BitWriter(9).Put(1, 16).Put(1, 5).Put(1, 3).Bytes()},
        {"literal-length count above 510", BitWriter(9).BlockStartWithCodeLength(3).Put(511, 9).Bytes()},
        {"literal-length single symbol 510", BitWriter(9).BlockStartWithCodeLength(0).Single(510, 9).Bytes()},
        // t = 2 with 9 bits of 511: a run of 531 zeros from index 0.
        {"zero run past the last symbol", BitWriter(9).BlockStartWithCodeLength(2).Put(510, 9).Put(511, 9).Bytes()},
        {"literal-length lengths all 0", BitWriter(9).BlockStartWithCodeLength(0).Put(1, 9).Bytes()},
        // t = 3 is length 1; four of them overfill the code space twice over.
        {"overfull literal-length code", BitWriter(9).BlockStartWithCodeLength(3).Put(4, 9).Bytes()},
        {"position count above 14", BitWriter(9).Put(1, 16).Single(0, 5).Single('a', 9).Put(15, 4).Bytes()},
        {"position single symbol 14", BitWriter(9).Put(1, 16).Single(0, 5).Single('a', 9).Single(14, 4).Bytes()},
        {"match before the first byte", BitWriter(9).SingleSymbolBlock(1, 300, 0).Bytes()},
        {"match reaching one byte too far back",
         BitWriter(9).SingleSymbolBlock(2, 'a').SingleSymbolBlock(1, 256, 2).Put(0, 1).Bytes()},
        // Zero bits past the end, up to the reader's look-ahead of 64, give a
        // first block header of 52 bits; a second one needs more.
        {"zero bits needed past the look-ahead", BitWriter(2 * 65536 + 1).Bytes()},
        {"payload of 0 bytes", {}},
        {"payload of 3 bytes", {5, 0, 0}},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            Decompress(c.Payload);
            ADD_FAILURE() << "not refused";
        } catch (const ECorruptFile& e) {
            EXPECT_STREQ(e.what(), "Compressed file is corrupt");
        }
    }
}

// A few bytes whose size field claims nearly 2 GB: refused once the zero bits
// past the end run out, after one block's worth of output at most.
TEST(Lh5HandMadeStream, HugeSizeOverAFewBytesIsRefusedAtOnce)
{
    const std::vector<std::uint8_t> payload = BitWriter(0x7FFFFFF0).Put(0, 8).Bytes();
    TMemoryStream source, dest;
    source.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    source.SetPosition(0);
    EXPECT_THROW(DecompressStream(source, dest), ECorruptFile);
    EXPECT_LE(dest.Size(), 65536);
}

} // namespace
