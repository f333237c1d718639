// Blowfish over payloads: each 8-byte block is two little-endian 32-bit halves,
// the state has room for 34 subkeys, and a key whose S-boxes hold a repeated
// entry is refused.
#include "PayloadCipher.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstring>

TBlowfishState BlowfishState;

namespace {

constexpr int DefaultRounds = 16;

// Sets the state to the initial table when the program starts and again when
// it ends, so that no key-derived values outlive the process's use of them.
struct TBlowfishLifetime {
    TBlowfishLifetime() { BlowfishReset(); }
    ~TBlowfishLifetime() { BlowfishReset(); }
} BlowfishLifetime;

std::uint32_t F(std::uint32_t x)
{
    const auto& s = BlowfishState.S;
    return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

std::uint32_t ReadLittleEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void WriteLittleEndian(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

// 2 to 32 rounds, rounded up to an even count; anything else means 16.
std::int32_t RoundsFor(std::uint8_t numRounds)
{
    if (std::uint8_t(numRounds - 2) <= 30)
        return numRounds + (numRounds & 1);
    return DefaultRounds;
}

// Lays the key, repeated, over P[0..Rounds+1] as a big-endian byte stream.
void MixKey(const std::uint8_t* keyBytes, std::uint8_t keyLength)
{
    const int count = 4 * (BlowfishState.Rounds + 2);
    for (int i = 0; i < count; ++i)
        BlowfishState.P[i / 4] ^= std::uint32_t(keyBytes[i % keyLength]) << (24 - 8 * (i % 4));
}

// Replaces P[0..Rounds+1], then S0..S3, with the chain of enciphered blocks.
void ExpandKey()
{
    std::uint32_t l = 0, r = 0;
    for (int i = 0; i < BlowfishState.Rounds + 2; i += 2) {
        BlowfishEncryptBlock(l, r);
        BlowfishState.P[i] = l;
        BlowfishState.P[i + 1] = r;
    }
    for (auto& box : BlowfishState.S) {
        for (int i = 0; i < 256; i += 2) {
            BlowfishEncryptBlock(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

// Puts the box's entries one by one into a set of 512 slots (never more than
// half full, so probes stay short), found by a multiplicative hash and linear
// probing: a repeated entry meets its twin on the way. Every file's set-up
// pays for this search, and it costs a fraction of sorting each box.
bool HasRepeatedEntry(const std::uint32_t (&box)[256])
{
    constexpr unsigned SlotBits = 9;
    constexpr unsigned SlotMask = (1u << SlotBits) - 1;
    std::uint32_t slots[1u << SlotBits];
    bool used[1u << SlotBits] = {};
    for (const std::uint32_t entry : box) {
        unsigned slot = (entry * 0x9E3779B1u) >> (32 - SlotBits);
        for (; used[slot]; slot = (slot + 1) & SlotMask) {
            if (slots[slot] == entry)
                return true;
        }
        used[slot] = true;
        slots[slot] = entry;
    }
    return false;
}

} // namespace

void BlowfishReset()
{
    std::memcpy(BlowfishState.P, BlowfishInitTable, sizeof BlowfishState.P);
    std::memcpy(BlowfishState.S, BlowfishInitTable + 34, sizeof BlowfishState.S);
    BlowfishState.Rounds = DefaultRounds;
}

bool BlowfishInitKey(const std::uint8_t* keyBytes, std::uint8_t keyLength, std::uint8_t numRounds)
{
    BlowfishReset();
    BlowfishState.Rounds = RoundsFor(numRounds);
    if (keyLength == 0)
        throw Exception("The cipher key is empty");
    MixKey(keyBytes, keyLength);
    ExpandKey();
    // Each box is searched on its own; the boxes are not compared with each other.
    return std::none_of(std::begin(BlowfishState.S), std::end(BlowfishState.S), HasRepeatedEntry);
}

// Keys longer than the set-up's 8-bit length are cut to 255 bytes; only the
// first 72 take part at 16 rounds anyway.
bool BlowfishSetKey(const std::string& key)
{
    const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(key.size(), 255));
    return BlowfishInitKey(reinterpret_cast<const std::uint8_t*>(key.data()), length, DefaultRounds);
}

void BlowfishEncryptBlock(std::uint32_t& l, std::uint32_t& r)
{
    const auto& p = BlowfishState.P;
    const int rounds = BlowfishState.Rounds;
    for (int i = 0; i < rounds; ++i) {
        l ^= p[i];
        r ^= F(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p[rounds];
    l ^= p[rounds + 1];
}

void BlowfishDecryptBlock(std::uint32_t& l, std::uint32_t& r)
{
    const auto& p = BlowfishState.P;
    for (int i = BlowfishState.Rounds + 1; i >= 2; --i) {
        l ^= p[i];
        r ^= F(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p[1];
    l ^= p[0];
}

namespace {

constexpr int InterleavedBlocks = 8; // measured best: 4 and 16 are slower

// Deciphers eight blocks side by side with the 16 rounds unrolled. The rounds
// of one block are a chain of dependent S-box loads, bound by load latency;
// eight independent chains keep the load units busy instead. Each pair of
// rounds is written without the exchange: L ^= P[i], R ^= F(L), then
// R ^= P[i-1], L ^= F(R); after the last pair the halves come out crossed,
// which is the undone exchange of the round-by-round form.
void DecryptInterleavedBlocks16(std::uint8_t* bytes)
{
    const auto& p = BlowfishState.P;
    std::uint32_t l[InterleavedBlocks], r[InterleavedBlocks];
    for (int k = 0; k < InterleavedBlocks; ++k) {
        l[k] = ReadLittleEndian(bytes + 8 * k);
        r[k] = ReadLittleEndian(bytes + 8 * k + 4);
    }
    for (int i = 17; i >= 3; i -= 2) {
        for (int k = 0; k < InterleavedBlocks; ++k) {
            l[k] ^= p[i];
            r[k] ^= F(l[k]);
        }
        for (int k = 0; k < InterleavedBlocks; ++k) {
            r[k] ^= p[i - 1];
            l[k] ^= F(r[k]);
        }
    }
    for (int k = 0; k < InterleavedBlocks; ++k) {
        WriteLittleEndian(bytes + 8 * k, r[k] ^ p[0]);
        WriteLittleEndian(bytes + 8 * k + 4, l[k] ^ p[1]);
    }
}

} // namespace

void BlowfishDecryptBuffer(void* buffer, std::int32_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int32_t blocks = count < 8 ? 0 : count / 8;
    if (BlowfishState.Rounds == DefaultRounds) {
        for (; blocks >= InterleavedBlocks; blocks -= InterleavedBlocks, bytes += 8 * InterleavedBlocks)
            DecryptInterleavedBlocks16(bytes);
    }
    for (std::int32_t i = 0; i < blocks; ++i, bytes += 8) {
        std::uint32_t l = ReadLittleEndian(bytes);
        std::uint32_t r = ReadLittleEndian(bytes + 4);
        BlowfishDecryptBlock(l, r);
        WriteLittleEndian(bytes, l);
        WriteLittleEndian(bytes + 4, r);
    }
}

void DecryptStream(TMemoryStream& stream, const std::string& key)
{
    const std::int64_t size = stream.Size();
    if (size <= 0)
        return;
    if (!BlowfishSetKey(key))
        return; // refused key: the payload stays as stored
    // The buffer routine takes a 32-bit count; feed it whole blocks at a time.
    constexpr std::int64_t MaxChunk = 0x7FFFFFF8;
    for (std::int64_t offset = 0; offset < size; offset += MaxChunk)
        BlowfishDecryptBuffer(stream.Memory() + offset, static_cast<std::int32_t>(std::min(size - offset, MaxChunk)));
    const std::uint8_t fillerCount = stream.Memory()[size - 1];
    // A count larger than the bytes before it makes the size negative: the
    // stream raises its own error and stays as it is.
    stream.SetSize(size - fillerCount - 1);
}
