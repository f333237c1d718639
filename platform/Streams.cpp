/*
 * Implements byte streams on a common base. TStream builds its size, exact-transfer and copying
 * operations only from the Read, Write and Seek that each subclass supplies. TMemoryStream keeps
 * its bytes in one malloc'd block, with separate size, capacity and position. TFileStream wraps a
 * C FILE opened for binary reading. Exact reads and writes turn a short transfer into an
 * exception, so callers of ReadBuffer, WriteBuffer and CopyFrom need not check counts.
 */
#include "Streams.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

std::int64_t TStream::Size()
{
    // Saves the position, measures by seeking to the end, then seeks back. At position 10 of a
    // 100-byte stream the result is 100 and the position is 10 again.
    const std::int64_t position = Seek(0, TSeekOrigin::Current);
    const std::int64_t size = Seek(0, TSeekOrigin::End);
    Seek(position, TSeekOrigin::Beginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // A request for zero bytes never reaches Read, so it cannot fail; any shorter transfer throws.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const std::int64_t total = count;
    // Copies go in chunks of at most 64 KiB, so 150000 bytes pass as 65536, 65536 and 18928. If
    // the source runs out, ReadBuffer throws after the earlier chunks are already written. A
    // negative count copies nothing and is returned as given.
    std::uint8_t buffer[65536];
    while (count > 0) {
        const std::int64_t n = std::min<std::int64_t>(count, sizeof buffer);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        count -= n;
    }
    return total;
}

TMemoryStream::~TMemoryStream()
{
    std::free(FMemory);
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    // A position before the start, as after Seek(-n), holds nothing to read.
    if (count <= 0 || FPosition < 0 || FPosition >= FSize)
        return 0;
    // With size 10, position 7 and count 5, three bytes are copied and the position ends at 10.
    const std::int64_t n = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FMemory + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0 || FPosition < 0)
        return 0;
    const std::int64_t end = FPosition + count;
    // Seek allows a position past the end, and writing there leaves a gap whose bytes are not
    // cleared. With size 4 and position 8, writing 2 bytes gives size 10.
    if (end > FSize) {
        Reserve(end);
        FSize = end;
    }
    std::memcpy(FMemory + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    // The position is not clamped, so it may land before the start or past the end; Read and Write
    // deal with both.
    switch (origin) {
    case TSeekOrigin::Beginning: FPosition = offset; break;
    case TSeekOrigin::Current: FPosition += offset; break;
    case TSeekOrigin::End: FPosition = FSize + offset; break;
    }
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t newSize)
{
    if (newSize < 0)
        throw EStreamError("Stream size error");
    // Reserve runs before FSize changes, so a failed allocation leaves the size as it was.
    // Shrinking keeps the capacity, since Reserve returns early.
    Reserve(newSize);
    FSize = newSize;
    if (FPosition > newSize)
        FPosition = newSize;
}

void TMemoryStream::Clear()
{
    std::free(FMemory);
    FMemory = nullptr;
    FSize = FCapacity = FPosition = 0;
}

// Grows the buffer geometrically so that a run of small writes stays linear.
void TMemoryStream::Reserve(std::int64_t capacity)
{
    if (capacity <= FCapacity)
        return;
    // Growth is at least half the old capacity, so a 1000-byte block asked to hold 1001 becomes
    // 1500. If realloc fails it keeps the old block, which stays in FMemory.
    const std::int64_t grown = std::max(capacity, FCapacity + FCapacity / 2);
    void* memory = std::realloc(FMemory, static_cast<std::size_t>(grown));
    if (memory == nullptr)
        throw std::bad_alloc();
    FMemory = static_cast<std::uint8_t*>(memory);
    FCapacity = grown;
}

TFileStream::TFileStream(const std::string& fileName)
    : FFile(std::fopen(fileName.c_str(), "rb"))
{
    if (FFile == nullptr)
        throw EFOpenError(fileName);
}

TFileStream::~TFileStream()
{
    std::fclose(FFile);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    // fread with one-byte items returns a byte count, which is short at the end of the file.
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), FFile));
}

// The file is opened read-only: nothing is ever written.
std::int64_t TFileStream::Write(const void*, std::int64_t)
{
    return 0;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
                     : origin == TSeekOrigin::Current   ? SEEK_CUR
                                                        : SEEK_END;
    if (std::fseek(FFile, static_cast<long>(offset), whence) != 0)
        throw EStreamError("Stream seek error");
    return static_cast<std::int64_t>(std::ftell(FFile));
}
