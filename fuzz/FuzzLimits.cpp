#include "FuzzLimits.h"
#include "FuzzTargets.h"

#include "DictionaryKey.h"
#include "PayloadCipher.h"
#include "QvStreamCol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool CompressedPayloadWithinLimit(const std::uint8_t* payload, std::size_t size)
{
    if (size < 4)
        return true;
    const auto decodedSize = static_cast<std::int32_t>(std::uint32_t(payload[0]) | std::uint32_t(payload[1]) << 8
        | std::uint32_t(payload[2]) << 16 | std::uint32_t(payload[3]) << 24);
    return decodedSize <= FuzzDecodedSizeLimit;
}

bool CollectionFileWithinLimit(const std::uint8_t* file, std::size_t size)
{
    if (size < 2 || file[0] != CompressedFlag)
        return true;
    const std::uint8_t* payload = file + 2;
    const std::size_t payloadSize = size - 2;
    if (file[1] != EncryptedFlag || payloadSize < 8)
        return CompressedPayloadWithinLimit(payload, payloadSize);
    // Only the first block matters: decipher a copy of it with the key's
    // set-up. Set up once: every load deciphers with the same key and leaves
    // the same set-up behind.
    static const bool keySetUp = BlowfishSetKey(DictionaryKey);
    (void)keySetUp;
    std::uint8_t head[8];
    std::memcpy(head, payload, sizeof head);
    BlowfishDecryptBuffer(head, sizeof head);
    return CompressedPayloadWithinLimit(head, sizeof head);
}

void FuzzExpectationFailed(const char* what)
{
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
    std::abort();
}
