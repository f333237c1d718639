// Peak heap of one Persian search: the search holds each letter file several
// times over (stored payload, decoded payload, its entry, the table stream and
// the letter table), one file at a time. This program counts every byte that
// malloc hands out, by standing in front of glibc's allocator.
#include "BenchFiles.h"

#include "ProgramFolder.h"
#include "ufmModule.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<std::int64_t> HeapNow{0};
std::atomic<std::int64_t> HeapPeak{0};

void Count(void* p, std::int64_t sign)
{
    if (p == nullptr)
        return;
    const std::int64_t now = HeapNow += sign * std::int64_t(malloc_usable_size(p));
    std::int64_t peak = HeapPeak.load();
    while (now > peak && !HeapPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    Count(p, +1);
    return p;
}
void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    Count(p, +1);
    return p;
}
void* realloc(void* old, size_t size)
{
    Count(old, -1);
    void* p = __libc_realloc(old, size);
    Count(p ? p : (size == 0 ? nullptr : old), +1);
    return p;
}
void free(void* p)
{
    Count(p, -1);
    __libc_free(p);
}
}

namespace {

std::string CommonWord()
{
    // "آب" (water) in code page 1256; any equivalent will do, the search
    // touches the whole dictionary whatever it looks for.
    return "\xC2\xC8";
}

void BM_SearchFaEnPeakHeap(benchmark::State& state)
{
    TfrmModule module(nullptr);
    std::int64_t largestFile = 0, largestDecodedTable = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!FileExists(LetterFilePath(letter)))
            continue;
        largestFile = std::max<std::int64_t>(largestFile, ReadWholeFile(LetterFilePath(letter))->size());
        LoadLetterTable(letter);
        largestDecodedTable = std::max<std::int64_t>(largestDecodedTable, LetterTable.size() * sizeof(DictionaryRecord));
    }
    if (largestFile == 0) {
        state.SkipWithError("no letter files");
        return;
    }
    std::int64_t peakAbove = 0;
    for (auto _ : state) {
        LetterTable.clear();
        LetterTable.shrink_to_fit();
        const std::int64_t before = HeapNow;
        HeapPeak = before;
        auto words = SearchFaEn(CommonWord());
        benchmark::DoNotOptimize(words.data());
        peakAbove = HeapPeak - before;
    }
    state.counters["peak_heap_bytes"] = double(peakAbove);
    state.counters["largest_file_bytes"] = double(largestFile);
    state.counters["largest_table_bytes"] = double(largestDecodedTable);
    state.counters["peak_per_largest_table"] = double(peakAbove) / double(largestDecodedTable);
}

} // namespace

BENCHMARK(BM_SearchFaEnPeakHeap)->Name("memory/SearchFaEn")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
