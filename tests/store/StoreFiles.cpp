/*
 * Builds the store's byte layouts by hand for the tests: little-endian integers, entries of name
 * length, name, data size and data, payloads of an eight-byte signature, a count and entries, and
 * files of two flag bytes before a payload. Letter tables are a 32-bit count followed by fixed
 * 202-byte records. Helpers move those bytes in and out of memory streams and files, and
 * TempFolder gives each test its own folder that is deleted with everything in it.
 */
#include "StoreFiles.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

Bytes Le16(std::uint16_t v)
{
    // Low byte first: 0x1234 gives "\x34\x12".
    return Bytes{char(v & 0xFF), char(v >> 8)};
}

Bytes Le32(std::int32_t v)
{
    // Going through unsigned lets negative counts be written too: -1 gives four 0xFF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    return Bytes{char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
}

Bytes EntryBytes(const Entry& entry)
{
    // The name length is cut to 16 bits and the size to 32, so oversized inputs would wrap rather
    // than fail.
    return Le16(static_cast<std::uint16_t>(entry.name.size())) + entry.name
        + Le32(static_cast<std::int32_t>(entry.data.size())) + entry.data;
}

Bytes Payload(std::int32_t count, const std::vector<Entry>& entries)
{
    Bytes out("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    out += Le32(count);
    for (const Entry& e : entries)
        out += EntryBytes(e);
    return out;
}

Bytes Payload(const std::vector<Entry>& entries)
{
    return Payload(static_cast<std::int32_t>(entries.size()), entries);
}

Bytes PlainFile(const Bytes& payload, char compressionFlag, char encryptionFlag)
{
    return Bytes{compressionFlag, encryptionFlag} + payload;
}

Bytes RawRecord(std::uint8_t wordLength, const Bytes& word, std::uint8_t meaningLength, const Bytes& meaning)
{
    // Throws rather than spill past the fixed fields; bytes the texts do not fill stay zero.
    if (word.size() > 20 || meaning.size() > 180)
        throw std::invalid_argument("record field too long");
    // Layout: word length at 0, word in 1 to 20, meaning length at 21, meaning in 22 to 201.
    Bytes out(202, '\0');
    out[0] = char(wordLength);
    out.replace(1, word.size(), word);
    out[21] = char(meaningLength);
    out.replace(22, meaning.size(), meaning);
    return out;
}

Bytes Record(const Bytes& word, const Bytes& meaning)
{
    // The length bytes are the sizes cut to 8 bits, which RawRecord already limits to 20 and 180.
    return RawRecord(std::uint8_t(word.size()), word, std::uint8_t(meaning.size()), meaning);
}

Bytes LetterTableBytes(std::int32_t count, const std::vector<Bytes>& records)
{
    Bytes out = Le32(count);
    for (const Bytes& r : records)
        out += r;
    return out;
}

Bytes LetterTableBytes(const std::vector<Bytes>& records)
{
    return LetterTableBytes(static_cast<std::int32_t>(records.size()), records);
}

Bytes StreamBytes(TMemoryStream& stream)
{
    // The whole content, whatever the stream's position.
    return Bytes(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

void SetBytes(TMemoryStream& stream, const Bytes& bytes)
{
    stream.Clear();
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Rewound so that readers start at the first byte.
    stream.SetPosition(0);
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a file that failed to open is reported as well.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempFolder::TempFolder()
{
    static std::atomic<unsigned> serial{0};
    // The clock stamp and a per-process serial keep folder names distinct within one run and
    // between runs.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    FPath = std::filesystem::temp_directory_path()
        / ("lumex-store-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(FPath);
}

TempFolder::~TempFolder()
{
    // Removal errors are ignored so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}
