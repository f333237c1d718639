// The letter-table read and both lookups over a fuzzed Data folder.
// Input: a count byte k (0 to 3 files), then k times [letter byte][4-byte
// little-endian length][that many bytes of letter file], then the text to look
// up, used both as the English word and as the Persian text. A lookup ends in
// an answer or one of the store's errors; a failed English lookup leaves
// LetterTable, the word and the meaning as they were.
#include "FuzzLimits.h"
#include "FuzzTargets.h"

#include "ufmModule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct FuzzDataFolder {
    std::string Path;
    std::vector<std::string> Files;

    FuzzDataFolder()
    {
        char name[] = "/tmp/lumex-fuzz-data-XXXXXX";
        if (mkdtemp(name) == nullptr)
            FuzzExpectationFailed("a temporary Data folder");
        Path = name;
        SetDataFolder(Path);
    }
    ~FuzzDataFolder()
    {
        RemoveFiles();
        rmdir(Path.c_str());
    }
    void RemoveFiles()
    {
        for (const std::string& file : Files)
            std::remove(file.c_str());
        Files.clear();
    }
    void Write(char letter, const std::uint8_t* bytes, std::size_t size)
    {
        const std::string file = LetterFilePath(letter);
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr || std::fwrite(bytes, 1, size, f) != size || std::fclose(f) != 0)
            FuzzExpectationFailed("writing a letter file");
        Files.push_back(file);
    }
};

bool SameTable(const std::vector<DictionaryRecord>& a, const std::vector<DictionaryRecord>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

} // namespace

int FuzzLookups(const std::uint8_t* data, std::size_t size)
{
    static FuzzDataFolder folder;
    static TfrmModule module(nullptr);
    folder.RemoveFiles();
    LetterTable.clear();

    std::size_t at = 0;
    const unsigned files = size > 0 ? data[at++] % 4 : 0;
    for (unsigned i = 0; i < files && size - at >= 5; ++i) {
        const char letter = char('a' + data[at] % 26);
        std::uint32_t length;
        std::memcpy(&length, data + at + 1, 4);
        at += 5;
        length = std::uint32_t(std::min<std::size_t>(length, size - at));
        if (!CollectionFileWithinLimit(data + at, length))
            return -1;
        folder.Write(letter, data + at, length);
        at += length;
    }
    const std::string text(reinterpret_cast<const char*>(data + at), size - at);

    try {
        SearchFaEn(text.empty() ? std::string("\xC2\xC8") : text);
    } catch (const Exception&) {
    }

    std::string word = text, meaning = "unchanged";
    const std::vector<DictionaryRecord> before = LetterTable;
    try {
        LookupEnFa(word, meaning);
    } catch (const Exception&) {
        FUZZ_EXPECT(SameTable(LetterTable, before));
        FUZZ_EXPECT(word == text && meaning == "unchanged");
        return 0;
    }
    FUZZ_EXPECT(word.size() <= 20 || word == text);
    return 0;
}

LUMEX_FUZZ_TARGET(FuzzLookups)
