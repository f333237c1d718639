// Test-side builders of the store's byte layouts: decoded payloads, letter
// table streams, records and whole stream collection files, written out by
// hand from the file format so that the tests do not lean on the reader.
#pragma once

#include "Streams.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::string;

Bytes Le16(std::uint16_t v);
Bytes Le32(std::int32_t v);

struct Entry {
    Bytes name;
    Bytes data;
};

// One entry as stored: name length, name, data size, data.
Bytes EntryBytes(const Entry& entry);
// Signature, entry count, then the entries; count defaults to the entries given.
Bytes Payload(const std::vector<Entry>& entries);
Bytes Payload(std::int32_t count, const std::vector<Entry>& entries);
// Two flag bytes (spaces: neither compressed nor enciphered), then the payload.
Bytes PlainFile(const Bytes& payload, char compressionFlag = ' ', char encryptionFlag = ' ');

// A 202-byte record; the length bytes default to the texts' lengths.
Bytes Record(const Bytes& word, const Bytes& meaning);
Bytes RawRecord(std::uint8_t wordLength, const Bytes& word, std::uint8_t meaningLength, const Bytes& meaning);
Bytes LetterTableBytes(const std::vector<Bytes>& records);
Bytes LetterTableBytes(std::int32_t count, const std::vector<Bytes>& records);

Bytes StreamBytes(TMemoryStream& stream);
void SetBytes(TMemoryStream& stream, const Bytes& bytes);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFileBytes(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};
