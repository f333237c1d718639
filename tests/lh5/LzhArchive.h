// Test-side reading and writing of .lzh archives: the members' headers
// (levels 0, 1 and 2), their compressed bytes, and the CRC-16 of the contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LzhMember {
    std::string Method;                   // "-lh5-", "-lh0-", ...
    std::string Name;
    std::uint32_t OriginalSize = 0;
    std::uint16_t Crc = 0;                // CRC-16 of the original contents
    std::vector<std::uint8_t> Compressed; // the member's data, headers excluded
};

// The CRC-16 of LHA archives (polynomial 0x8005, bits reflected, start 0).
std::uint16_t LzhCrc16(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// The members of an archive, in order; throws std::runtime_error on a header
// that it cannot read.
std::vector<LzhMember> ReadLzhArchive(const std::vector<std::uint8_t>& archive);

// An archive of one member with a level-0 header.
std::vector<std::uint8_t> WriteLzhArchive(const LzhMember& member);

// The payload the decompressor reads: the original size as 4 little-endian
// bytes, then the member's compressed bytes.
std::vector<std::uint8_t> SizedPayload(const LzhMember& member);
