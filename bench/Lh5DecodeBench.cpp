// -lh5- decoding, ours against liblhasa, on the same members made by the jlha
// library's encoder: a real text of a few MB, a letter table, incompressible bytes.
#include "BenchFiles.h"
#include "BenchRegistry.h"

#include "LhasaPeer.h"
#include "PayloadDecompressor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A member as DecompressStream reads it: the decoded size in 4 little-endian
// bytes, then the coded bits; and the bytes it decodes to.
struct Lh5Input {
    std::string Name;
    Bytes Member;
    Bytes Original;
};

// Decodes the member's coded bits with liblhasa into output (sized to the
// decoded length); returns the bytes produced.
std::size_t DecodeMemberWithLhasa(const Lh5Input& input, Bytes& output)
{
    return DecodeWithLhasa(input.Member.data() + 4, input.Member.size() - 4, output.data(), output.size());
}

void DecodeWithOurs(TMemoryStream& source, TMemoryStream& dest)
{
    source.SetPosition(0);
    dest.SetSize(0);
    dest.SetPosition(0);
    DecompressStream(source, dest);
}

void BM_Lh5Ours(benchmark::State& state, const Lh5Input* input)
{
    TMemoryStream source, dest;
    source.WriteBuffer(input->Member.data(), std::int64_t(input->Member.size()));
    DecodeWithOurs(source, dest);
    if (dest.Size() != std::int64_t(input->Original.size())
        || !std::equal(input->Original.begin(), input->Original.end(), dest.Memory())) {
        state.SkipWithError("our decoder does not give the original bytes");
        return;
    }
    for (auto _ : state) {
        DecodeWithOurs(source, dest);
        benchmark::DoNotOptimize(dest.Memory());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input->Original.size()));
    state.counters["decoded_bytes"] = double(input->Original.size());
}

void BM_Lh5Lhasa(benchmark::State& state, const Lh5Input* input)
{
    Bytes output(input->Original.size());
    if (DecodeMemberWithLhasa(*input, output) != output.size() || output != input->Original) {
        state.SkipWithError("liblhasa does not give the original bytes");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeMemberWithLhasa(*input, output));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input->Original.size()));
}

} // namespace

void RegisterLh5Benchmarks()
{
    static std::vector<Lh5Input> inputs;
    const std::string folder = BenchDataFolder();
    for (const char* name : {"text", "letter-table", "random"}) {
        auto member = ReadWholeFile(folder + "/" + name + ".lh5");
        auto original = ReadWholeFile(folder + "/" + name + ".bin");
        if (!member || !original || member->size() < 4) {
            std::fprintf(stderr, "lh5: no prepared input %s/%s.lh5 (bench/run makes it); skipped\n",
                         folder.c_str(), name);
            continue;
        }
        inputs.push_back({name, std::move(*member), std::move(*original)});
    }
    for (const Lh5Input& input : inputs) {
        benchmark::RegisterBenchmark(("lh5/ours/" + input.Name).c_str(), BM_Lh5Ours, &input);
        benchmark::RegisterBenchmark(("lh5/liblhasa/" + input.Name).c_str(), BM_Lh5Lhasa, &input);
    }
}
