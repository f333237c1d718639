// Shared helpers of the -lh5- tests: running the payload decompressor on a
// byte vector, and the folder of the committed fixture archives.
#pragma once

#include "PayloadDecompressor.h"
#include "Streams.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& payload)
{
    TMemoryStream source;
    source.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    source.SetPosition(0);
    TMemoryStream dest;
    DecompressStream(source, dest);
    const std::uint8_t* bytes = dest.Memory();
    return {bytes, bytes + dest.Size()};
}

inline std::string FixturePath(const std::string& name)
{
    return std::string(LUMEX_TEST_SOURCE_DIR) + "/fixtures/" + name;
}
