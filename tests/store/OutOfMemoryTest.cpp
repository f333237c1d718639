// Running out of memory while the payload is deciphered or decoded is a
// corrupt file like every other failure of those two steps: OnCorrupt runs,
// then "File is corrupt.", and the previous contents stay. This program
// replaces realloc, the memory streams' allocator, so that one large block
// can be refused on purpose.
#include "QvStreamCol.h"
#include "StoreFiles.h"

#include "DictionaryKey.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace {

std::atomic<std::size_t> gLargestBlock{SIZE_MAX};

// Refuses blocks larger than the given size while alive.
class MemoryLimit {
public:
    explicit MemoryLimit(std::size_t largestBlock) { gLargestBlock = largestBlock; }
    ~MemoryLimit() { gLargestBlock = SIZE_MAX; }
};

} // namespace

extern "C" void* realloc(void* block, std::size_t size)
{
    using Realloc = void* (*)(void*, std::size_t);
    static const Realloc next = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
    if (size > gLargestBlock)
        return nullptr;
    return next(block, size);
}

TEST(OutOfMemory, InsideTheDecoderIsACorruptFile)
{
    // A compressed, enciphered letter file: the stored bytes are small, the
    // decoded payload is several times larger.
    const std::filesystem::path file = std::filesystem::path(LUMEX_TEST_SOURCE_DIR) / "data" / "a.dat";
    const std::size_t stored = std::filesystem::file_size(file);

    TQvStreams streams{nullptr};
    streams.Key = DictionaryKey;
    streams.LoadFromFile(file.string());
    ASSERT_TRUE(streams.Compressed);
    TMemoryStream before;
    streams.GetStream("a", before);
    ASSERT_GT(before.Size(), 0);

    int corruptCalls = 0;
    streams.OnCorrupt = [&](TObject*) { ++corruptCalls; };
    {
        MemoryLimit limit(stored + 64);
        try {
            streams.LoadFromFile(file.string());
            ADD_FAILURE() << "the load went through";
        } catch (const ECorruptFile& error) {
            EXPECT_STREQ(error.what(), "File is corrupt.");
        }
    }
    EXPECT_EQ(corruptCalls, 1);
    TMemoryStream after;
    streams.GetStream("a", after);
    EXPECT_EQ(StreamBytes(after), StreamBytes(before));
}
