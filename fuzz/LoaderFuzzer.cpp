// The whole loader on arbitrary bytes, with the dictionary's key: flag bytes,
// the cipher, the decoder, the signature and the entries. Every input ends in
// a clean load or one of the loader's errors, and a failed load leaves Key,
// Compressed and Encrypted as they were.
#include "FuzzLimits.h"
#include "FuzzTargets.h"

#include "DictionaryKey.h"
#include "QvStreamCol.h"

int FuzzLoadFromStream(const std::uint8_t* data, std::size_t size)
{
    if (!CollectionFileWithinLimit(data, size))
        return -1;
    static TQvStreams streams(nullptr);
    streams.Key = DictionaryKey;
    // Flags opposite to the file's own, so that a wrong update would show.
    const bool fileCompressed = size > 0 && data[0] == CompressedFlag;
    const bool fileEncrypted = size > 1 && data[1] == EncryptedFlag;
    streams.Compressed = !fileCompressed;
    streams.Encrypted = !fileEncrypted;

    TMemoryStream source;
    source.WriteBuffer(data, std::int64_t(size));
    source.SetPosition(std::int64_t(size / 2)); // the loader reads from the start whatever the position
    try {
        streams.LoadFromStream(source);
    } catch (const Exception&) {
        FUZZ_EXPECT(streams.Key == DictionaryKey);
        FUZZ_EXPECT(streams.Compressed == !fileCompressed && streams.Encrypted == !fileEncrypted);
        return 0;
    }
    FUZZ_EXPECT(size >= 2);
    FUZZ_EXPECT(streams.Compressed == fileCompressed && streams.Encrypted == fileEncrypted);
    TMemoryStream letter;
    streams.GetStream("a", letter);
    FUZZ_EXPECT(letter.Position() == 0);
    return 0;
}

LUMEX_FUZZ_TARGET(FuzzLoadFromStream)
