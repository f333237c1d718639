// A letter file made by lumexc, taken apart with independent peers: OpenSSL's
// Blowfish for the cipher layer and liblhasa's -lh5- decoder for the
// compression layer; the payload inside is compared with one laid out by hand.
#include "Compiler.h"
#include "DictionaryKey.h"
#include "LhasaPeer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <openssl/blowfish.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr std::uint8_t StreamSignature[8] = {1, 2, 3, 4, 5, 6, 7, 8};

TBytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(file), {});
}

// Blowfish as published reads each half big-endian; ours little-endian.
void DecipherLittleEndianHalves(TBytes& data, const std::string& key)
{
    BF_KEY bf;
    BF_set_key(&bf, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
    for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
        std::reverse(&data[at], &data[at + 4]);
        std::reverse(&data[at + 4], &data[at + 8]);
        BF_ecb_encrypt(&data[at], &data[at], &bf, BF_DECRYPT);
        std::reverse(&data[at], &data[at + 4]);
        std::reverse(&data[at + 4], &data[at + 8]);
    }
}

// The -lh5- bits of a payload (its 4-byte size left off) decoded by liblhasa.
TBytes Lh5Decode(const TBytes& coded, std::size_t size)
{
    return DecodeWithLhasa(coded.data(), coded.size(), size);
}

void PutInt32(TBytes& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void PutRecord(TBytes& out, const std::string& word, const std::string& meaning)
{
    TBytes record(202, 0);
    record[0] = static_cast<std::uint8_t>(word.size());
    std::memcpy(&record[1], word.data(), word.size());
    record[21] = static_cast<std::uint8_t>(meaning.size());
    std::memcpy(&record[22], meaning.data(), meaning.size());
    out.insert(out.end(), record.begin(), record.end());
}

TEST(LetterFilePeers, DecipherAndDecodeToTheExpectedPayload)
{
    TTempFolder folder;
    // Enough repeated text that the encoder finds matches, not only literals.
    std::string list;
    for (const char* word : {"bear", "bead", "beam", "bean", "beat", "beau", "beef", "been", "beer", "beet"})
        list += std::string(word) + "\t\xD8\xA8\xD8\xB1\xD8\xA7\xDB\x8C\xD8\xA8\xD8\xB1\xD8\xA7\xDB\x8C\n";
    std::ostringstream out, err;
    ASSERT_EQ(RunCompiler({"-o", folder.Path("Data"), folder.Write("l.tsv", list)}, out, err), CompileOk)
        << err.str();

    TBytes file = ReadFile(folder.Path("Data/b.dat"));
    ASSERT_GE(file.size(), 2u + 8u);
    EXPECT_EQ(file[0], '&');
    EXPECT_EQ(file[1], '*');
    TBytes stored(file.begin() + 2, file.end());
    EXPECT_EQ(stored.size() % 8, 0u) << "every byte of the payload is enciphered";

    DecipherLittleEndianHalves(stored, DictionaryKey);
    const std::size_t filler = stored.back();
    ASSERT_LE(filler, 7u);
    stored.resize(stored.size() - filler - 1);

    TBytes expected(StreamSignature, StreamSignature + 8);
    PutInt32(expected, 1);
    expected.push_back(1);
    expected.push_back(0);
    expected.push_back('b');
    TBytes table;
    PutInt32(table, 10);
    const std::string meaning = "\xC8\xD1\xC7\xED\xC8\xD1\xC7\xED\xA1"; // Farsi yeh folded
    for (const char* word : {"bead", "beam", "bean", "bear", "beat", "beau", "beef", "been", "beer", "beet"})
        PutRecord(table, word, meaning);
    PutInt32(expected, static_cast<std::uint32_t>(table.size()));
    expected.insert(expected.end(), table.begin(), table.end());

    ASSERT_GE(stored.size(), 4u);
    const std::uint32_t size = stored[0] | stored[1] << 8 | stored[2] << 16 | std::uint32_t(stored[3]) << 24;
    ASSERT_EQ(size, expected.size());
    EXPECT_EQ(Lh5Decode(TBytes(stored.begin() + 4, stored.end()), size), expected);
}

} // namespace
