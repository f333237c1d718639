// The bit stream of -lh5- data: bytes in order, the bits of each byte from the
// most significant down. Past the last byte the stream goes on with zero bits,
// about as many as the 64-bit window looks ahead: a stream that uses more is
// refused, so that a few bytes claiming a huge size cannot decode zeros for
// gigabytes.
#pragma once

#include "Lh5Refusal.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class Lh5BitReader {
public:
    Lh5BitReader(const std::uint8_t* data, std::size_t size) : FNext(data), FEnd(data + size) {}

    // After Refill at least 56 bits lie in the window; one literal-length
    // symbol, one position symbol and its extra bits need at most 44.
    void Refill()
    {
        if (FEnd - FNext >= 8) {
            FWindow |= LoadBigEndian64(FNext) >> FBitCount;
            FNext += (63 - FBitCount) >> 3;
            FBitCount |= 56;
            return;
        }
        while (FBitCount <= 56) {
            std::uint64_t byte = 0;
            if (FNext < FEnd)
                byte = *FNext++;
            else if (++FZeroBytesPastEnd > ZeroBytesPastEndLimit)
                RefuseCompressedData();
            FWindow |= byte << (56 - FBitCount);
            FBitCount += 8;
        }
    }

    // The top count bits (1 to 32), without advancing; the caller has refilled.
    std::uint32_t Peek(int count) const { return static_cast<std::uint32_t>(FWindow >> (64 - count)); }
    // The whole window, its next bit in the most significant place.
    std::uint64_t Window() const { return FWindow; }
    // Advances by count bits (0 to 32); the caller has refilled.
    void Skip(int count)
    {
        FWindow <<= count;
        FBitCount -= count;
    }

    // Reads a field of count bits (1 to 16), refilling as needed.
    std::uint32_t Read(int count)
    {
        if (FBitCount < count)
            Refill();
        const std::uint32_t value = Peek(count);
        Skip(count);
        return value;
    }

private:
    // One unaligned load and a byte swap: the compilers do not make a byte
    // loop into this, and the loop was a third of the decoder's instructions.
    static std::uint64_t LoadBigEndian64(const std::uint8_t* p)
    {
        std::uint64_t value;
        std::memcpy(&value, p, sizeof value);
        if constexpr (std::endian::native == std::endian::little)
            value = __builtin_bswap64(value);
        return value;
    }

    const std::uint8_t* FNext;
    const std::uint8_t* FEnd;
    std::uint64_t FWindow = 0; // next bits of the stream, left-aligned
    int FBitCount = 0;         // bits of the window that came from the stream
    // A window of zero bits may be used and the next one looked at: a stream
    // that uses up to 64 bits past its end is taken, one that uses 72 or more is not.
    static constexpr std::size_t ZeroBytesPastEndLimit = 2 * sizeof(std::uint64_t);
    std::size_t FZeroBytesPastEnd = 0;
};
