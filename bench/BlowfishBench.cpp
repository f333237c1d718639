// Blowfish deciphering, ours against OpenSSL's libcrypto over the same 1 MB,
// and the key set-up that every letter file pays once.
#include "BenchRegistry.h"

#include "DictionaryKey.h"
#include "PayloadCipher.h"

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t BufferSize = 1 << 20;

std::vector<std::uint8_t> RandomBytes(std::size_t size)
{
    std::mt19937 rng(20261213);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Our blocks are two little-endian halves, OpenSSL's two big-endian ones.
void ReverseHalves(std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        std::swap(bytes[i], bytes[i + 3]), std::swap(bytes[i + 1], bytes[i + 2]);
}

BF_KEY OpenSslKey()
{
    BF_KEY key;
    BF_set_key(&key, int(DictionaryKey.size()), reinterpret_cast<const unsigned char*>(DictionaryKey.data()));
    return key;
}

void OpenSslDecrypt(std::uint8_t* bytes, std::size_t size, const BF_KEY& key)
{
    for (std::size_t i = 0; i + 8 <= size; i += 8)
        BF_ecb_encrypt(bytes + i, bytes + i, &key, BF_DECRYPT);
}

// Both must decipher the buffer alike before their speeds mean anything.
bool SameResults()
{
    auto ours = RandomBytes(BufferSize);
    auto theirs = ours;
    BlowfishSetKey(DictionaryKey);
    BlowfishDecryptBuffer(ours.data(), std::int32_t(ours.size()));
    ReverseHalves(theirs);
    OpenSslDecrypt(theirs.data(), theirs.size(), OpenSslKey());
    ReverseHalves(theirs);
    return ours == theirs;
}

void BM_BlowfishOurs(benchmark::State& state)
{
    auto bytes = RandomBytes(BufferSize);
    BlowfishSetKey(DictionaryKey);
    for (auto _ : state) {
        BlowfishDecryptBuffer(bytes.data(), std::int32_t(bytes.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void BM_BlowfishOpenSsl(benchmark::State& state)
{
    auto bytes = RandomBytes(BufferSize);
    const BF_KEY key = OpenSslKey();
    for (auto _ : state) {
        OpenSslDecrypt(bytes.data(), bytes.size(), key);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The whole set-up of one file: 521 encipherments and the weak-key search.
void BM_SetKeyOurs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BlowfishSetKey(DictionaryKey));
}

// For reference: OpenSSL's set-up has the same 521 encipherments, no weak-key search.
void BM_SetKeyOpenSsl(benchmark::State& state)
{
    BF_KEY key;
    for (auto _ : state) {
        BF_set_key(&key, int(DictionaryKey.size()), reinterpret_cast<const unsigned char*>(DictionaryKey.data()));
        benchmark::DoNotOptimize(key);
    }
}

} // namespace

void RegisterBlowfishBenchmarks()
{
    if (!SameResults()) {
        std::fprintf(stderr, "blowfish: our deciphering differs from OpenSSL's\n");
        std::exit(1);
    }
    benchmark::RegisterBenchmark("blowfish/ours/1MB", BM_BlowfishOurs);
    benchmark::RegisterBenchmark("blowfish/openssl/1MB", BM_BlowfishOpenSsl);
    benchmark::RegisterBenchmark("setkey/ours", BM_SetKeyOurs);
    benchmark::RegisterBenchmark("setkey/openssl", BM_SetKeyOpenSsl);
}
