// The bit stream of -lh5- data as written: fields most significant bit first,
// packed into bytes from their most significant bit down.
#pragma once

#include <cstdint>
#include <vector>

class Lh5BitWriter {
public:
    // Appends the low `count` bits of value (0 to 32 bits).
    void Put(std::uint32_t value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            FPending = static_cast<std::uint8_t>(FPending << 1 | ((value >> bit) & 1));
            if (++FPendingBits == 8) {
                FBytes.push_back(FPending);
                FPending = 0;
                FPendingBits = 0;
            }
        }
    }

    // The bytes written, the last one padded with zero bits.
    std::vector<std::uint8_t> Finish()
    {
        if (FPendingBits != 0)
            FBytes.push_back(static_cast<std::uint8_t>(FPending << (8 - FPendingBits)));
        FPending = 0;
        FPendingBits = 0;
        return std::move(FBytes);
    }

private:
    std::vector<std::uint8_t> FBytes;
    std::uint8_t FPending = 0;
    int FPendingBits = 0;
};
