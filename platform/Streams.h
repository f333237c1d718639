// Byte streams: the abstract stream, the resizable memory stream that payloads
// and tables travel in, and the read-only file stream that letter files open with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes; returns how many were read.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Writes up to count bytes; returns how many were written.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Beginning); }
    virtual std::int64_t Size();

    // Reads exactly count bytes or raises EReadError.
    void ReadBuffer(void* buffer, std::int64_t count);
    // Writes exactly count bytes or raises EWriteError.
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies count bytes from source's position; a count of 0 copies the whole
    // source from its first byte. Returns the bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    ~TMemoryStream() override;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return FSize; }

    // Resizes the stream; new bytes are not cleared. A negative size raises
    // EStreamError and leaves the stream as it was. The position is kept
    // unless it lies beyond the new end.
    void SetSize(std::int64_t newSize);
    void Clear();
    // Direct access to the bytes; valid until the next resize.
    std::uint8_t* Memory() { return FMemory; }
    const std::uint8_t* Memory() const { return FMemory; }

private:
    void Reserve(std::int64_t capacity);

    std::uint8_t* FMemory = nullptr;
    std::int64_t FSize = 0;
    std::int64_t FCapacity = 0;
    std::int64_t FPosition = 0;
};

// A file opened read-only; the file is closed when the stream is destroyed.
class TFileStream : public TStream {
public:
    // Raises EFOpenError when the file cannot be opened for reading.
    explicit TFileStream(const std::string& fileName);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

private:
    std::FILE* FFile = nullptr;
};
