// The -lh5- decoder alone on arbitrary payloads. Each ends with exactly the
// decoded size written (nothing for a size of 0 or below) or with the
// decoder's own "Compressed file is corrupt".
#include "FuzzLimits.h"
#include "FuzzTargets.h"

#include "PayloadDecompressor.h"
#include "QvStreamCol.h"

#include <cstring>

int FuzzDecompressStream(const std::uint8_t* data, std::size_t size)
{
    if (!CompressedPayloadWithinLimit(data, size))
        return -1;
    TMemoryStream source, dest;
    source.WriteBuffer(data, std::int64_t(size));
    source.SetPosition(0);
    try {
        DecompressStream(source, dest);
    } catch (const ECorruptFile& e) {
        FUZZ_EXPECT(std::strcmp(e.what(), "Compressed file is corrupt") == 0);
        return 0;
    } catch (const EStreamError&) {
        FUZZ_EXPECT(size < 4); // only a payload without a whole size field may fail to read
        return 0;
    }
    std::int32_t decodedSize = 0;
    if (size >= 4)
        std::memcpy(&decodedSize, data, 4); // little-endian host
    FUZZ_EXPECT(dest.Size() == (decodedSize > 0 ? decodedSize : 0));
    return 0;
}

LUMEX_FUZZ_TARGET(FuzzDecompressStream)
