/*
 * Builds a letter file from the inside out. The records become a letter table, and that table
 * becomes the one entry of a stream collection named by the letter. The collection is compressed
 * with -lh5- behind its size, padded and enciphered block by block, then prefixed with the two
 * flags. WriteFileReplacing stores the result, and the little-endian helpers serve both the
 * layouts and the cipher's 32-bit halves.
 */
#include "LetterFile.h"

#include "Exceptions.h"
#include "Lh5Encoder.h"
#include "PayloadCipher.h"
#include "QvStreamCol.h"
#include "ufmModule.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

void PutInt32(TBytes& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t GetUInt32(const std::uint8_t* p)
{
    // p[3] is widened first so that shifting it into the top byte stays in unsigned arithmetic.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

void SetUInt32(std::uint8_t* p, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

} // namespace

TBytes EncodeLetterTable(const std::vector<TCompiledRecord>& records)
{
    TBytes out;
    // The reserve is only a size hint; the lengths fit one byte because the word-list checks hold
    // words to 20 bytes and meanings to 180.
    out.reserve(4 + records.size() * sizeof(DictionaryRecord));
    PutInt32(out, static_cast<std::int32_t>(records.size()));
    for (const TCompiledRecord& record : records) {
        // Zero-initialised so that the bytes past each word and meaning are written as zeros.
        DictionaryRecord raw{};
        raw.WordLength = static_cast<std::uint8_t>(record.Word.size());
        std::memcpy(raw.Word, record.Word.data(), record.Word.size());
        raw.MeaningLength = static_cast<std::uint8_t>(record.Meaning.size());
        std::memcpy(raw.Meaning, record.Meaning.data(), record.Meaning.size());
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&raw);
        out.insert(out.end(), bytes, bytes + sizeof raw);
    }
    return out;
}

TBytes EncodeStreamCollection(const std::string& name, const TBytes& data)
{
    TBytes out(std::begin(StreamFileSignature), std::end(StreamFileSignature));
    PutInt32(out, 1);
    // The name length is a 16-bit little-endian field, low byte first.
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    out.insert(out.end(), name.begin(), name.end());
    PutInt32(out, static_cast<std::int32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TBytes CompressPayload(const TBytes& payload)
{
    TBytes out;
    PutInt32(out, static_cast<std::int32_t>(payload.size()));
    const TBytes coded = Lh5Encode(payload.data(), payload.size());
    out.insert(out.end(), coded.begin(), coded.end());
    return out;
}

TBytes EncipherPayload(const TBytes& payload, const std::string& key)
{
    TBytes out = payload;
    // The filler plus the count byte round the size up to a multiple of 8. For example, 13 payload
    // bytes take 2 filler bytes and the count byte, making 16, while 7 payload bytes take no
    // filler.
    const std::size_t filler = (8 - (payload.size() + 1) % 8) % 8;
    out.insert(out.end(), filler, 0);
    out.push_back(static_cast<std::uint8_t>(filler));

    // The reset also runs before throwing, so a refused key leaves no cipher state set up.
    if (!BlowfishSetKey(key)) {
        BlowfishReset();
        throw Exception("the cipher refuses this key (its S-boxes repeat an entry)");
    }
    for (std::size_t at = 0; at < out.size(); at += 8) {
        std::uint32_t l = GetUInt32(&out[at]);
        std::uint32_t r = GetUInt32(&out[at + 4]);
        BlowfishEncryptBlock(l, r);
        SetUInt32(&out[at], l);
        SetUInt32(&out[at + 4], r);
    }
    BlowfishReset(); // leave no key-derived values behind
    return out;
}

TBytes MakeLetterFile(char letter, const std::vector<TCompiledRecord>& records,
                      const std::string& key)
{
    // The stream entry is named by the single letter, as in "b".
    const TBytes payload = EncodeStreamCollection(std::string(1, letter), EncodeLetterTable(records));
    const TBytes stored = EncipherPayload(CompressPayload(payload), key);
    TBytes file{CompressedFlag, EncryptedFlag};
    file.insert(file.end(), stored.begin(), stored.end());
    return file;
}

void WriteFileReplacing(const std::string& path, const TBytes& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        // Closing before the check lets a failed flush show in the stream state; the partial
        // temporary is then removed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Exception("cannot write " + temporary);
        }
    }
    std::error_code error;
    // After a failed rename the temporary is removed and any existing file at path stays as it
    // was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Exception("cannot rename " + temporary + " to " + path + ": " + error.message());
    }
}
