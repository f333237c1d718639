// End to end, with no index and no cache: an English lookup in the largest
// letter file, a Persian search over all 26, and beside each a plain copy of
// the bytes the call decodes, measured in the same run.
#include "BenchFiles.h"
#include "BenchRegistry.h"

#include "DictionaryKey.h"
#include "ProgramFolder.h"
#include "QvStreamRoutines.h"
#include "ufmModule.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// Sizes of one letter file, filled by MeasureLetter and used by the end-to-end and load-step
// benchmarks for their byte counters.
struct LetterFigures {
    std::int64_t FileBytes = 0;    // the letter file as stored
    std::int64_t DecodedBytes = 0; // its payload after deciphering and decoding
};

// Deciphers and decodes one letter file by hand, to count its bytes.
LetterFigures MeasureLetter(char letter)
{
    LetterFigures figures;
    TFileStream file(LetterFilePath(letter));
    TMemoryStream work, output;
    figures.FileBytes = file.Size();
    // The first two stored bytes are skipped and the remaining FileBytes - 2 bytes are the
    // enciphered payload, the same split that StoredPayload makes.
    file.SetPosition(2);
    work.CopyFrom(file, figures.FileBytes - 2);
    DecryptStream(work, DictionaryKey);
    // DecryptStream works on the stream in place, so the read position is reset to the start
    // before DecompressStream reads it.
    work.SetPosition(0);
    DecompressStream(work, output);
    figures.DecodedBytes = output.Size();
    return figures;
}

// The most frequent equivalent of the dictionary's meanings (the text before
// an Arabic comma), one that the search's folding leaves as it is.
std::string CommonPersianWord()
{
    std::map<std::string, int> counts;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // Letters whose table fails to load add nothing to the counts.
        if (!LoadLetterTable(letter))
            continue;
        for (const DictionaryRecord& record : LetterTable) {
            // Only the first 180 bytes of each meaning are scanned, and only text followed by an
            // Arabic comma is counted, so a last item with no comma after it never counts.
            std::string_view meaning(record.Meaning, std::min<std::size_t>(record.MeaningLength, 180));
            std::size_t start = 0;
            for (std::size_t comma; (comma = meaning.find('\xA1', start)) != std::string_view::npos; start = comma + 1) {
                std::string word(meaning.substr(start, comma - start));
                // Pieces shorter than two bytes, or holding either of the two listed bytes, are
                // left out.
                if (word.size() >= 2 && word.find_first_of("\x98\xEC") == std::string::npos)
                    ++counts[word];
            }
        }
    }
    std::string best;
    int bestCount = 0;
    // The map is walked in key order and only a strictly greater count replaces the best, so a tie
    // goes to the word that sorts first; with no candidates the result is the empty string.
    for (const auto& [word, count] : counts)
        if (count > bestCount)
            best = word, bestCount = count;
    return best;
}

// Shared state of the lookup benchmarks, filled once by RegisterLookupBenchmarks before any of
// them runs; Module is kept here so it lives as long as the benchmarks.
struct Dictionary {
    std::unique_ptr<TfrmModule> Module;
    char LargestLetter = 0;
    std::map<char, LetterFigures> Letters;
    std::int64_t AllDecodedBytes = 0;
    std::int64_t AllFileBytes = 0;
    std::string EnglishWord;
    std::string PersianWord;
};

Dictionary& TheDictionary()
{
    // A function-local static, so registration and every benchmark see the same instance.
    static Dictionary dictionary;
    return dictionary;
}

void SetDecodedCounters(benchmark::State& state, std::int64_t fileBytes, std::int64_t decodedBytes)
{
    state.counters["file_bytes"] = double(fileBytes);
    state.counters["decoded_bytes"] = double(decodedBytes);
    // Bytes processed count decoded bytes per iteration, so the rate compares directly with
    // BM_PlainCopy of the same size.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * decodedBytes);
}

void BM_LookupEnFa(benchmark::State& state)
{
    const Dictionary& d = TheDictionary();
    std::string word, meaning;
    for (auto _ : state) {
        // Reset each iteration because LookupEnFa takes the word by reference; a word that differs
        // after the loop means the lookup did not find it.
        word = d.EnglishWord;
        LookupEnFa(word, meaning);
        benchmark::DoNotOptimize(meaning.data());
    }
    if (word != d.EnglishWord)
        state.SkipWithError("the English lookup does not find its word");
    // LargestLetter is always a key of Letters here, because registration returns early when no
    // letter file exists.
    const LetterFigures& letter = d.Letters.at(d.LargestLetter);
    SetDecodedCounters(state, letter.FileBytes, letter.DecodedBytes);
}

void BM_SearchFaEn(benchmark::State& state)
{
    const Dictionary& d = TheDictionary();
    std::size_t found = 0;
    for (auto _ : state) {
        auto words = SearchFaEn(d.PersianWord);
        found = words.size();
        benchmark::DoNotOptimize(words.data());
    }
    // Reports the count from the last iteration only.
    state.counters["words_found"] = double(found);
    SetDecodedCounters(state, d.AllFileBytes, d.AllDecodedBytes);
}

// The memcpy-bound limit: a plain copy of as many bytes as the call decodes.
void BM_PlainCopy(benchmark::State& state, std::int64_t bytes)
{
    // Both buffers are allocated and filled before timing, so only the copy is measured;
    // ClobberMemory keeps the copy from being optimised away.
    std::vector<std::uint8_t> from(static_cast<std::size_t>(bytes), 0x5A), to(static_cast<std::size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.counters["decoded_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
}

// The steps of one load of the largest letter, to see where its time goes.
void BM_StepLoadFromFile(benchmark::State& state)
{
    const Dictionary& d = TheDictionary();
    const std::string path = LetterFilePath(d.LargestLetter);
    for (auto _ : state)
        DictionaryStreams->LoadFromFile(path);
    SetDecodedCounters(state, d.Letters.at(d.LargestLetter).FileBytes, d.Letters.at(d.LargestLetter).DecodedBytes);
}

// Copies the stored file minus its first two bytes into memory, giving the enciphered payload
// alone.
std::unique_ptr<TMemoryStream> StoredPayload(char letter)
{
    TFileStream file(LetterFilePath(letter));
    auto payload = std::make_unique<TMemoryStream>();
    file.SetPosition(2);
    payload->CopyFrom(file, file.Size() - 2);
    return payload;
}

void BM_StepDecrypt(benchmark::State& state)
{
    const Dictionary& d = TheDictionary();
    auto stored = StoredPayload(d.LargestLetter);
    TMemoryStream work;
    for (auto _ : state) {
        // DecryptStream works in place, so the enciphered bytes are copied back before every run,
        // outside the timing, and no run deciphers already deciphered data.
        state.PauseTiming();
        work.SetSize(0);
        work.SetPosition(0);
        work.WriteBuffer(stored->Memory(), stored->Size());
        state.ResumeTiming();
        DecryptStream(work, DictionaryKey);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * stored->Size());
}

void BM_StepDecompress(benchmark::State& state)
{
    const Dictionary& d = TheDictionary();
    auto work = StoredPayload(d.LargestLetter);
    // Deciphered once before timing; each iteration rewinds the input and empties the output so
    // every run decodes the same bytes from the start.
    DecryptStream(*work, DictionaryKey);
    TMemoryStream output;
    for (auto _ : state) {
        work->SetPosition(0);
        output.SetSize(0);
        output.SetPosition(0);
        DecompressStream(*work, output);
    }
    // The output size after the last iteration is the decoded size of the payload.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * output.Size());
}

} // namespace

void RegisterLookupBenchmarks()
{
    Dictionary& d = TheDictionary();
    // Created before any letter is measured or loaded, and held in the shared state for the whole
    // run.
    d.Module = std::make_unique<TfrmModule>(nullptr);
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!FileExists(LetterFilePath(letter)))
            continue;
        d.Letters[letter] = MeasureLetter(letter);
        d.AllFileBytes += d.Letters[letter].FileBytes;
        d.AllDecodedBytes += d.Letters[letter].DecodedBytes;
        // The largest letter is chosen by decoded size, not file size; only a strictly greater
        // size replaces it, so the earlier letter wins a tie.
        if (d.LargestLetter == 0 || d.Letters[letter].DecodedBytes > d.Letters[d.LargestLetter].DecodedBytes)
            d.LargestLetter = letter;
    }
    // With no letter files none of the lookup benchmarks is registered.
    if (d.Letters.empty()) {
        std::fprintf(stderr, "lookups: no letter files in %s; skipped\n", DataFolder().c_str());
        return;
    }
    LoadLetterTable(d.LargestLetter);
    const DictionaryRecord& last = LetterTable.back();
    // The English word is the last record's word in the largest letter, cut to at most 20 bytes.
    d.EnglishWord.assign(last.Word, std::min<std::size_t>(last.WordLength, 20));
    d.PersianWord = CommonPersianWord();
    std::fprintf(stderr, "lookups: %zu letter files, largest '%c' (%lld bytes decoded), all %lld bytes decoded\n",
                 d.Letters.size(), d.LargestLetter, (long long)d.Letters[d.LargestLetter].DecodedBytes,
                 (long long)d.AllDecodedBytes);

    // Each end-to-end benchmark is registered beside a plain copy of the same number of decoded
    // bytes, so the two rates show how close decoding comes to the copy limit.
    benchmark::RegisterBenchmark("e2e/LookupEnFa", BM_LookupEnFa)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("e2e/copy-LookupEnFa", BM_PlainCopy, d.Letters[d.LargestLetter].DecodedBytes)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("e2e/SearchFaEn", BM_SearchFaEn)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("e2e/copy-SearchFaEn", BM_PlainCopy, d.AllDecodedBytes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/LoadFromFile", BM_StepLoadFromFile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/DecryptStream", BM_StepDecrypt)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/DecompressStream", BM_StepDecompress)->Unit(benchmark::kMicrosecond);
}
