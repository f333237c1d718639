/*
 * Parses and builds .lzh archives for the tests, on little-endian field readers that throw
 * std::runtime_error when a field would run past the buffer. ReadLzhArchive walks the members
 * header after header, taking each name from the base header or from a type-1 extended header, and
 * slices out the compressed bytes. WriteLzhArchive does the reverse for one member with a level-0
 * header, SizedPayload turns a member into decompressor input, and LzhCrc16 checks decompressed
 * contents against the stored CRC.
 */
#include "LzhArchive.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::uint32_t Get16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // This is also the only bounds check Get32 gets, since it reads through two Get16 calls; the
    // field is rejected when its second byte lies past the end.
    if (at + 2 > b.size())
        throw std::runtime_error("archive ends inside a header");
    return b[at] | b[at + 1] << 8;
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8 & 0xFF);
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Extended headers: each begins with its type byte and ends with the size of
// the next one (0 ends the chain); type 1 holds the file name.
std::size_t ReadExtendedHeaders(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t nextSize,
                                std::size_t sizeFieldBytes, LzhMember& member)
{
    std::size_t total = 0;
    while (nextSize != 0) {
        // An extended header holds at least its type byte and its size field; for a type-1 header
        // of size 8 with a 2-byte field, the name is bytes 1 to 5.
        if (nextSize < 1 + sizeFieldBytes || at + nextSize > b.size())
            throw std::runtime_error("bad extended header");
        if (b[at] == 1)
            member.Name.assign(b.begin() + at + 1, b.begin() + at + nextSize - sizeFieldBytes);
        total += nextSize;
        at += nextSize;
        // The size field is the last sizeFieldBytes bytes of the header just passed; Get16 reads
        // 16 bits, and both callers pass 2.
        nextSize = Get16(b, at - sizeFieldBytes);
    }
    return total;
}

} // namespace

std::uint16_t LzhCrc16(const std::uint8_t* data, std::size_t size)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte goes into the low 8 bits, then eight right shifts follow, folding in 0xA001
        // whenever a 1 bit falls out; an empty input gives 0.
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<LzhMember> ReadLzhArchive(const std::vector<std::uint8_t>& b)
{
    std::vector<LzhMember> members;
    std::size_t at = 0;
    // A zero where a header's size byte would be ends the archive, as WriteLzhArchive writes it;
    // running out of bytes ends it too.
    while (at < b.size() && b[at] != 0) {
        if (at + 22 > b.size())
            throw std::runtime_error("archive ends inside a header");
        LzhMember member;
        member.Method.assign(b.begin() + at + 2, b.begin() + at + 7);
        std::uint32_t compressedSize = Get32(b, at + 7);
        member.OriginalSize = Get32(b, at + 11);
        const int level = b[at + 20];
        std::size_t dataStart = 0;
        if (level == 0 || level == 1) {
            // Byte 0 counts the header bytes after the first two: a level-0 header with a 5-byte
            // name has size 27, so its data starts at at + 29.
            const std::size_t headerEnd = at + 2 + b[at];
            const std::size_t nameLength = b[at + 21];
            member.Name.assign(b.begin() + at + 22, b.begin() + at + 22 + nameLength);
            member.Crc = static_cast<std::uint16_t>(Get16(b, at + 22 + nameLength));
            dataStart = headerEnd;
            if (level == 1) {
                // The base header's last two bytes give the first extended header's size; a
                // level-1 compressed size counts the extended headers too, so their length moves
                // the data start and comes off the size.
                const std::size_t extended = ReadExtendedHeaders(b, headerEnd, Get16(b, headerEnd - 2), 2, member);
                dataStart += extended;
                compressedSize -= static_cast<std::uint32_t>(extended);
            }
        } else if (level == 2) {
            member.Crc = static_cast<std::uint16_t>(Get16(b, at + 21));
            ReadExtendedHeaders(b, at + 26, Get16(b, at + 24), 2, member);
            // A level-2 header begins with its total length in 16 bits, extended headers included,
            // so the data follows at that offset.
            dataStart = at + Get16(b, at);
        } else {
            throw std::runtime_error("unknown header level");
        }
        if (dataStart + compressedSize > b.size())
            throw std::runtime_error("archive ends inside a member");
        member.Compressed.assign(b.begin() + dataStart, b.begin() + dataStart + compressedSize);
        members.push_back(std::move(member));
        at = dataStart + compressedSize;
    }
    return members;
}

std::vector<std::uint8_t> WriteLzhArchive(const LzhMember& member)
{
    // Level 0: size and checksum of the header, method, sizes, DOS time and
    // attribute, level, name, CRC-16 of the contents.
    std::vector<std::uint8_t> header;
    header.insert(header.end(), member.Method.begin(), member.Method.end());
    Put32(header, static_cast<std::uint32_t>(member.Compressed.size()));
    Put32(header, member.OriginalSize);
    Put32(header, 0x00210000); // 1980-01-01 00:00
    header.push_back(0x20);    // archive attribute
    header.push_back(0);       // level 0
    header.push_back(static_cast<std::uint8_t>(member.Name.size()));
    header.insert(header.end(), member.Name.begin(), member.Name.end());
    Put16(header, member.Crc);

    // Byte 1 of the archive is the sum, mod 256, of the header bytes that follow the first two.
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : header)
        checksum = static_cast<std::uint8_t>(checksum + byte);
    std::vector<std::uint8_t> archive(2 + header.size() + member.Compressed.size());
    archive[0] = static_cast<std::uint8_t>(header.size());
    archive[1] = checksum;
    std::copy(header.begin(), header.end(), archive.begin() + 2);
    std::copy(member.Compressed.begin(), member.Compressed.end(), archive.begin() + 2 + header.size());
    archive.push_back(0); // end of archive
    return archive;
}

std::vector<std::uint8_t> SizedPayload(const LzhMember& member)
{
    std::vector<std::uint8_t> payload(4 + member.Compressed.size());
    // Least significant byte first: an original size of 0x12345 becomes 45 23 01 00.
    for (int i = 0; i < 4; ++i)
        payload[i] = static_cast<std::uint8_t>(member.OriginalSize >> (8 * i));
    std::copy(member.Compressed.begin(), member.Compressed.end(), payload.begin() + 4);
    return payload;
}
