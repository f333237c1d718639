// The payload decompressor: a 4-byte little-endian decoded size, then -lh5-
// coded data: LZSS over an 8192-byte window, matches of 3 to 256 bytes, sent in
// blocks that each carry their own static Huffman codes. Output leaves in chunks
// of 8192 bytes; the chunk buffer is at the same time the window.
#include "PayloadDecompressor.h"

#include "Lh5BitReader.h"
#include "Lh5CodeTable.h"
#include "QvStreamCol.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned WindowSize = 8192; // also the size of one output chunk
constexpr unsigned WindowMask = WindowSize - 1;
constexpr unsigned LiteralCount = 256;
constexpr unsigned MatchLengthBias = 253; // match symbol c copies c - 253 bytes
constexpr unsigned LargestBlock = 65536;  // sent as a block size of 0
constexpr unsigned NoZeroRun = 0;

using LiteralLengthCode = Lh5CodeTable<510, 12>;
using CodeLengthCode = Lh5CodeTable<19, 8>;
using PositionCode = Lh5CodeTable<14, 8>;

class Lh5Decoder {
public:
    Lh5Decoder(const std::uint8_t* data, std::size_t size) : FIn(data, size) {}

    // Decodes the next count bytes into chunk[0, count); the chunk holds the
    // 8192 bytes produced last, so matches reach back into the previous chunk.
    void DecodeChunk(std::uint8_t* chunk, unsigned count);

private:
    void ReadBlockHeader();
    template <class Code> void ReadSmallCodeLengths(Code& code, int countBits, unsigned zeroRunAfter);
    unsigned ReadCodeLength();
    void ReadLiteralLengthLengths();
    unsigned DecodeDistance(Lh5BitReader& in);
    unsigned CopyPending(std::uint8_t* chunk, unsigned r, unsigned count);

    Lh5BitReader FIn;
    std::uint32_t FSymbolsLeft = 0;  // literal-length symbols left in the block
    unsigned FPendingCopy = 0;       // bytes of the current match not yet copied
    unsigned FCopyPosition = 0;      // next window position to copy from
    std::uint64_t FProduced = 0;     // bytes produced before the current chunk
    CodeLengthCode FCodeLength;
    LiteralLengthCode FLiteralLength;
    PositionCode FPosition;
};

void Lh5Decoder::DecodeChunk(std::uint8_t* chunk, unsigned count)
{
    unsigned r = CopyPending(chunk, 0, count);
    // The reader and the symbol count work on local copies: the chunk's bytes
    // may alias any member, so members would be stored and loaded again around
    // every byte written.
    Lh5BitReader in = FIn;
    std::uint32_t symbolsLeft = FSymbolsLeft;
    while (r < count) {
        if (symbolsLeft == 0) {
            FIn = in;
            ReadBlockHeader();
            in = FIn;
            symbolsLeft = FSymbolsLeft;
        }
        --symbolsLeft;
        in.Refill();
        const unsigned symbol = FLiteralLength.Decode(in);
        if (symbol < LiteralCount) {
            chunk[r++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        FPendingCopy = symbol - MatchLengthBias;
        const unsigned distance = DecodeDistance(in);
        // Valid data never reaches back before the first byte it produced.
        if (distance > FProduced + r)
            RefuseCompressedData();
        FCopyPosition = (r - distance) & WindowMask;
        r = CopyPending(chunk, r, count);
    }
    FIn = in;
    FSymbolsLeft = symbolsLeft;
    FProduced += count;
}

// A match that overlaps the bytes it writes repeats its first distance bytes.
// Copied in blocks that double: after each block the bytes behind to hold
// twice as many whole repeats, so the next block reads nothing it writes.
void CopyRepeating(std::uint8_t* to, unsigned distance, unsigned n)
{
    while (n > distance) {
        std::memcpy(to, to - distance, distance);
        to += distance;
        n -= distance;
        distance *= 2;
    }
    std::memcpy(to, to - distance, n);
}

// Copies as much of the pending match as fits into the chunk; where the match
// overlaps the bytes it writes, it repeats them.
unsigned Lh5Decoder::CopyPending(std::uint8_t* chunk, unsigned r, unsigned count)
{
    const unsigned n = std::min(FPendingCopy, count - r);
    FPendingCopy -= n;
    if (FCopyPosition + n <= WindowSize) {
        const std::uint8_t* from = chunk + FCopyPosition;
        std::uint8_t* to = chunk + r;
        if (FCopyPosition > r || r - FCopyPosition >= n)
            std::memmove(to, from, n); // reads nothing that this copy writes first
        else if (FCopyPosition < r)
            CopyRepeating(to, r - FCopyPosition, n);
        // else a match of the whole window: its bytes already stand where they go
        FCopyPosition = (FCopyPosition + n) & WindowMask;
    } else {
        for (unsigned i = 0; i < n; ++i) {
            chunk[r + i] = chunk[FCopyPosition];
            FCopyPosition = (FCopyPosition + 1) & WindowMask;
        }
    }
    return r + n;
}

// How many bytes back a match starts: position symbol p gives 1 for p = 0,
// and otherwise 2^(p−1) + 1 plus the next p − 1 bits.
unsigned Lh5Decoder::DecodeDistance(Lh5BitReader& in)
{
    const unsigned p = FPosition.Decode(in);
    if (p <= 1)
        return p + 1;
    const int extraBits = static_cast<int>(p) - 1;
    const unsigned extra = in.Peek(extraBits);
    in.Skip(extraBits);
    return (1u << extraBits) + extra + 1;
}

void Lh5Decoder::ReadBlockHeader()
{
    const unsigned blockSize = FIn.Read(16);
    FSymbolsLeft = blockSize == 0 ? LargestBlock : blockSize;
    ReadSmallCodeLengths(FCodeLength, 5, 3);
    ReadLiteralLengthLengths();
    ReadSmallCodeLengths(FPosition, 4, NoZeroRun);
}

// The lengths of the code-length code and of the position code: a count field,
// or a count of 0 and the one symbol of a code that takes no bits.
template <class Code>
void Lh5Decoder::ReadSmallCodeLengths(Code& code, int countBits, unsigned zeroRunAfter)
{
    const unsigned n = FIn.Read(countBits);
    if (n == 0) {
        code.SetSingleSymbol(FIn.Read(countBits));
        return;
    }
    if (n > Code::Symbols)
        RefuseCompressedData();
    unsigned i = 0;
    while (i < n) {
        code.Lengths[i++] = static_cast<std::uint8_t>(ReadCodeLength());
        if (i == zeroRunAfter) {
            // A 2-bit count of further lengths 0 that are not sent.
            const unsigned run = FIn.Read(2);
            std::fill_n(code.Lengths + i, run, std::uint8_t{0});
            i += run;
        }
    }
    std::fill(code.Lengths + i, std::end(code.Lengths), std::uint8_t{0});
    code.Build();
}

// 0 to 6 in three bits; 7 and up as 111 followed by one 1 bit for each step
// above 7 and a closing 0 bit.
unsigned Lh5Decoder::ReadCodeLength()
{
    unsigned length = FIn.Read(3);
    if (length == 7) {
        while (FIn.Read(1) == 1) {
            if (++length > Lh5LongestCode)
                RefuseCompressedData();
        }
    }
    return length;
}

// The literal-length lengths, sent with the code-length code: t = 0 is one
// length 0, t = 1 and t = 2 are runs of 3 to 18 and 20 to 531 lengths 0, and
// t = 3 to 18 is one length t − 2.
void Lh5Decoder::ReadLiteralLengthLengths()
{
    const unsigned n = FIn.Read(9);
    if (n == 0) {
        FLiteralLength.SetSingleSymbol(FIn.Read(9));
        return;
    }
    if (n > LiteralLengthCode::Symbols)
        RefuseCompressedData();
    std::uint8_t* lengths = FLiteralLength.Lengths;
    unsigned i = 0;
    while (i < n) {
        FIn.Refill();
        const unsigned t = FCodeLength.Decode(FIn);
        if (t > 2) {
            lengths[i++] = static_cast<std::uint8_t>(t - 2);
            continue;
        }
        const unsigned run = t == 0 ? 1 : t == 1 ? FIn.Read(4) + 3 : FIn.Read(9) + 20;
        if (i + run > LiteralLengthCode::Symbols)
            RefuseCompressedData();
        std::fill_n(lengths + i, run, std::uint8_t{0});
        i += run;
    }
    std::fill(lengths + i, std::end(FLiteralLength.Lengths), std::uint8_t{0});
    FLiteralLength.Build();
}

std::int32_t ReadDecodedSize(TMemoryStream& source)
{
    std::uint8_t field[4];
    source.ReadBuffer(field, sizeof field);
    const std::uint32_t size = field[0] | field[1] << 8 | field[2] << 16 | std::uint32_t{field[3]} << 24;
    return static_cast<std::int32_t>(size);
}

// Makes room in dest for the whole output at once, so that the chunk writes
// never move the bytes already written; dest's size and position stay as they
// are. Capped, so that a corrupt size field cannot claim memory before the data
// has shown itself to be valid; past the cap dest grows as it is written.
void ReserveOutput(TMemoryStream& dest, std::int32_t decodedSize)
{
    constexpr std::int64_t ReservationCap = 16 << 20;
    const std::int64_t size = dest.Size();
    const std::int64_t position = dest.Position();
    const std::int64_t end = position + std::min<std::int64_t>(decodedSize, ReservationCap);
    if (position <= size && end > size) { // shrinking back must not move the position
        dest.SetSize(end); // a memory stream keeps its capacity when it shrinks again
        dest.SetSize(size);
    }
}

} // namespace

void DecompressStream(TMemoryStream& source, TMemoryStream& dest)
{
    const std::int64_t payloadSize = source.Size() - source.Position();
    // Without a whole size field there is nothing to decode.
    if (payloadSize < 4)
        RefuseCompressedData();
    const std::int32_t decodedSize = ReadDecodedSize(source);
    const std::uint8_t* coded = source.Memory() + source.Position();
    const auto codedSize = static_cast<std::size_t>(payloadSize - 4);
    source.Seek(0, TSeekOrigin::End);
    if (decodedSize <= 0)
        return;

    ReserveOutput(dest, decodedSize);
    auto decoder = std::make_unique<Lh5Decoder>(coded, codedSize);
    auto chunk = std::make_unique<std::uint8_t[]>(WindowSize);
    for (std::int32_t remaining = decodedSize; remaining > 0;) {
        const unsigned count = static_cast<unsigned>(std::min<std::int32_t>(remaining, WindowSize));
        decoder->DecodeChunk(chunk.get(), count);
        dest.WriteBuffer(chunk.get(), count);
        remaining -= static_cast<std::int32_t>(count);
    }
}
