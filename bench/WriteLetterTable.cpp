// Writes the letter-table stream of the largest letter file in a Data folder,
// deciphered and decoded, as one of the -lh5- benchmark inputs.
//   lumex_bench_letter_table <Data folder> <output file>
#include "BenchFiles.h"

#include "ufmModule.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Data folder> <output file>\n", argv[0]);
        return 2;
    }
    SetDataFolder(argv[1]);
    char largest = 0;
    std::uintmax_t largestSize = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::error_code error;
        const auto size = std::filesystem::file_size(LetterFilePath(letter), error);
        if (!error && size > largestSize)
            largest = letter, largestSize = size;
    }
    if (largest == 0) {
        std::fprintf(stderr, "no letter files in %s\n", argv[1]);
        return 1;
    }
    TfrmModule module(nullptr);
    DictionaryStreams->LoadFromFile(LetterFilePath(largest));
    TMemoryStream table;
    DictionaryStreams->GetStream(std::string(1, largest), table);
    WriteWholeFile(argv[2], Bytes(table.Memory(), table.Memory() + table.Size()));
    return 0;
}
