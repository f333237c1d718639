// The payload cipher: Blowfish in electronic-codebook mode with each 8-byte
// block read as two little-endian halves, and the filler/count layout that
// DecryptStream cuts off after deciphering.
#pragma once

#include "Streams.h"

#include <cstdint>
#include <string>

struct TBlowfishState {
    std::uint32_t P[34];
    std::uint32_t S[4][256];
    std::int32_t Rounds;
};

// One state for the whole process; one set-up and its deciphering finish
// before the next begins.
extern TBlowfishState BlowfishState;
// P[0..17], the four S-boxes, then P[18..33]: the fraction of pi, 32 bits at a time.
extern const std::uint32_t BlowfishInitTable[1058];

void DecryptStream(TMemoryStream& stream, const std::string& key);
bool BlowfishSetKey(const std::string& key);
bool BlowfishInitKey(const std::uint8_t* keyBytes, std::uint8_t keyLength, std::uint8_t numRounds);
void BlowfishReset();
void BlowfishEncryptBlock(std::uint32_t& l, std::uint32_t& r);
void BlowfishDecryptBlock(std::uint32_t& l, std::uint32_t& r);
void BlowfishDecryptBuffer(void* buffer, std::int32_t count);
