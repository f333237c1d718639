// Our -lh5- decoder against liblhasa's on the same payload (4-byte decoded
// size, then the coded bits): the bytes liblhasa produces must be ours.
// Ours may refuse data that liblhasa takes (a set of code lengths that is not
// complete, a match reaching back before the first byte): the format leaves
// those to the decoder, and refusing is our choice.
// The two read a block size of 0 differently: ours as 65536 symbols, as our
// format says, liblhasa as an empty block. So the comparison covers the first
// block: the first B bytes, B being its size field (each symbol makes at least
// one byte, so these come from the first block in both decoders).
#include "FuzzLimits.h"
#include "FuzzTargets.h"

#include "LhasaPeer.h"
#include "PayloadDecompressor.h"
#include "QvStreamCol.h"

#include <algorithm>
#include <cstring>
#include <vector>

int FuzzDifferentialLh5(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || !CompressedPayloadWithinLimit(data, size))
        return -1;
    std::int32_t decodedSize;
    std::memcpy(&decodedSize, data, 4);
    const std::size_t firstBlockSize = size >= 6 ? std::size_t(data[4]) << 8 | data[5] : 0;
    if (decodedSize <= 0 || firstBlockSize == 0)
        return -1;

    TMemoryStream source, ours;
    source.WriteBuffer(data, std::int64_t(size));
    source.SetPosition(0);
    try {
        DecompressStream(source, ours);
    } catch (const ECorruptFile&) {
        return 0;
    }
    FUZZ_EXPECT(ours.Size() == decodedSize);
    const auto theirs = DecodeWithLhasa(data + 4, size - 4, std::size_t(decodedSize));
    const std::size_t compared = std::min(theirs.size(), firstBlockSize);
    FUZZ_EXPECT(std::equal(theirs.begin(), theirs.begin() + std::ptrdiff_t(compared), ours.Memory()));
    return 0;
}

LUMEX_FUZZ_TARGET(FuzzDifferentialLh5)
