// The payload cipher against the published Blowfish vectors (each 4-byte half
// read little-endian, so the bytes of each half come reversed), the initial
// table against digits of pi from the BBP formula, and the filler/count and
// weak-key rules of DecryptStream.
#include "PayloadCipher.h"
#include "StoreFiles.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A key that the weak-key test refuses: its second S-box holds a repeated
// entry (found by searching "key0", "key1", ... with OpenSSL's key schedule).
const std::string WeakKey = "key2031";

// Parses up to 16 hex digits into 64 bits; every vector field has exactly 16.
std::uint64_t FromHex(const char* hex)
{
    return std::stoull(hex, nullptr, 16);
}

// Most significant byte first: 0x0123456789ABCDEF gives the bytes 01 23 45 67 89 AB CD EF.
Bytes BigEndian64(std::uint64_t v)
{
    Bytes out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[i] = char(v >> (56 - 8 * i));
    return out;
}

// Published Blowfish vectors read their halves big-endian; the store reads
// them little-endian.
Bytes ReverseHalves(Bytes block)
{
    // Reverses each 4-byte run: 01 23 45 67 89 AB CD EF becomes 67 45 23 01 EF CD AB 89; a
    // trailing run under 4 bytes stays as it is.
    for (std::size_t i = 0; i + 4 <= block.size(); i += 4)
        std::reverse(block.begin() + i, block.begin() + i + 4);
    return block;
}

// Key, plaintext and ciphertext, each as 16 hex digits of a big-endian block.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The standard 8-byte-key ECB vectors for 16-round Blowfish.
const Vector PublishedVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(BlowfishCipher, PublishedVectorsWithEachHalfReversed)
{
    for (const Vector& v : PublishedVectors) {
        SCOPED_TRACE(v.key + std::string(" ") + v.plain);
        const Bytes key = BigEndian64(FromHex(v.key));
        // An 8-byte key and 16 rounds; the call must report the key usable.
        ASSERT_TRUE(BlowfishInitKey(reinterpret_cast<const std::uint8_t*>(key.data()), 8, 16));

        // The high 32 bits are the left half; BlowfishEncryptBlock works on the halves as numbers,
        // so no byte order enters this check.
        std::uint32_t l = std::uint32_t(FromHex(v.plain) >> 32), r = std::uint32_t(FromHex(v.plain));
        BlowfishEncryptBlock(l, r);
        EXPECT_EQ((std::uint64_t(l) << 32 | r), FromHex(v.cipher));

        // The buffer path takes bytes in the store's layout, so the cipher block is reversed per
        // half going in and the plain block compared in the same layout.
        Bytes block = ReverseHalves(BigEndian64(FromHex(v.cipher)));
        BlowfishDecryptBuffer(block.data(), 8);
        EXPECT_EQ(block, ReverseHalves(BigEndian64(FromHex(v.plain))));
    }
}

// frac(16^n * pi) by the Bailey-Borwein-Plouffe formula: hexadecimal digits of
// pi from position n + 1 on, computed without the digits before them.
long double PiFractionAt(std::uint64_t n)
{
    // series(j) is the fraction of the sum over k of 16^(n-k)/(8k+j): the terms with k <= n come
    // from 16^(n-k) mod (8k+j), the tail from 20 more terms.
    auto series = [n](std::uint64_t j) {
        long double sum = 0;
        for (std::uint64_t k = 0; k <= n; ++k) {
            const std::uint64_t m = 8 * k + j;
            // Square-and-multiply over the bits of n-k gives power = 16^(n-k) mod m; m is at most
            // 8n+6, about 67654 for the largest word probed, so the products stay far inside 64
            // bits.
            std::uint64_t power = 1, base = 16 % m;
            for (std::uint64_t e = n - k; e != 0; e >>= 1, base = base * base % m)
                if (e & 1)
                    power = power * base % m;
            sum += static_cast<long double>(power) / m;
            // Dropping the integer part after each term keeps the sum below 2, so long double
            // keeps its fraction bits.
            sum -= std::floor(sum);
        }
        // Each tail term is at most a sixteenth of the one before, so 20 terms reach far below the
        // 32 bits that are kept.
        for (std::uint64_t k = n + 1; k <= n + 20; ++k)
            sum += std::pow(16.0L, static_cast<long double>(n) - k) / (8 * k + j);
        return sum;
    };
    // The BBP combination 4, -2, -1, -1 over j = 1, 4, 5, 6; the value can be negative or above 1
    // before the floor brings it into [0, 1).
    long double x = 4 * series(1) - 2 * series(4) - series(5) - series(6);
    return x - std::floor(x);
}

std::uint32_t PiFractionWord(std::uint64_t index)
{
    // Word index i is hex digits 8i+1 to 8i+8 after the point: scaling by 2^32 and truncating
    // keeps exactly those 32 bits, so index 0 gives the first eight digits.
    return static_cast<std::uint32_t>(std::ldexp(PiFractionAt(8 * index), 32));
}

TEST(BlowfishCipher, InitialTableHoldsTheFractionOfPi)
{
    // Table entry -> word of the fraction: P[0..17] are words 0..17, P[18..33]
    // the 16 words after the S-boxes (1042..1057), S0..S3 words 18..1041.
    struct Probe {
        int entry;
        std::uint64_t word;
    };
    // Entries 34 + 255 and 34 + 512 are the last of S0 and the first of S2, and 1057 the last of
    // S3, word 18 + 1023 = 1041; the loop adds all of P[18..33].
    std::vector<Probe> probes = {{0, 0}, {17, 17}, {34, 18}, {34 + 255, 18 + 255}, {34 + 512, 18 + 512},
        {1057, 1041}};
    for (int i = 18; i < 34; ++i)
        probes.push_back({i, std::uint64_t(1042 + i - 18)});
    for (const Probe& p : probes)
        EXPECT_EQ(BlowfishInitTable[p.entry], PiFractionWord(p.word)) << "table entry " << p.entry;
}

TEST(BlowfishCipher, RoundsRule)
{
    const struct {
        int asked;
        int rounds;
    } cases[] = {{0, 16}, {1, 16}, {2, 2}, {3, 4}, {16, 16}, {17, 18}, {30, 30}, {31, 32}, {32, 32}, {33, 16},
        {255, 16}};
    const std::uint8_t key[] = {'k', 'e', 'y'};
    for (const auto& c : cases) {
        // The uint8_t cast lets 255 through as a round count; the key result is not checked, only
        // the round count.
        BlowfishInitKey(key, 3, std::uint8_t(c.asked));
        EXPECT_EQ(BlowfishState.Rounds, c.rounds) << "asked for " << c.asked;
        // Every round count deciphers what it enciphers, the extra subkeys included.
        std::uint32_t l = 0x01234567, r = 0x89ABCDEF;
        BlowfishEncryptBlock(l, r);
        BlowfishDecryptBlock(l, r);
        EXPECT_EQ(l, 0x01234567u);
        EXPECT_EQ(r, 0x89ABCDEFu);
    }
    // BlowfishSetKey takes the 16-round schedule.
    EXPECT_TRUE(BlowfishSetKey("key"));
    EXPECT_EQ(BlowfishState.Rounds, 16);
}

TEST(BlowfishCipher, ResetRestoresTheInitialTable)
{
    BlowfishSetKey("lockedzephyr");
    BlowfishReset();
    // memcmp over sizeof P, then S from table entry 34, shows P holds 34 words: room for 32 rounds
    // plus two.
    EXPECT_EQ(std::memcmp(BlowfishState.P, BlowfishInitTable, sizeof BlowfishState.P), 0);
    EXPECT_EQ(std::memcmp(BlowfishState.S, BlowfishInitTable + 34, sizeof BlowfishState.S), 0);
    EXPECT_EQ(BlowfishState.Rounds, 16);
}

std::vector<std::uint32_t> StateAfter(const std::string& key)
{
    BlowfishSetKey(key);
    // P and the four S-boxes flattened into one vector, so two keys' schedules compare with ==.
    std::vector<std::uint32_t> state(std::begin(BlowfishState.P), std::end(BlowfishState.P));
    for (const auto& box : BlowfishState.S)
        state.insert(state.end(), std::begin(box), std::end(box));
    return state;
}

TEST(BlowfishCipher, OnlyTheFirst72KeyBytesCount)
{
    std::string key72;
    // 72 bytes cycling through 50 characters from 'A'.
    for (int i = 0; i < 72; ++i)
        key72 += char('A' + i % 50);
    // Bytes past the 72nd change nothing, whether 10 or 300 of them.
    EXPECT_EQ(StateAfter(key72 + "tail bytes"), StateAfter(key72));
    EXPECT_EQ(StateAfter(key72 + std::string(300, 'x')), StateAfter(key72));
    // Changing the 72nd byte does change the schedule, so the cut falls at exactly 72.
    EXPECT_NE(StateAfter(key72.substr(0, 71) + "!"), StateAfter(key72));
}

TEST(BlowfishCipher, WeakKeyIsRefusedAndItsPayloadLeftAlone)
{
    EXPECT_TRUE(BlowfishSetKey("lockedzephyr"));
    EXPECT_TRUE(BlowfishSetKey("key2030"));
    EXPECT_FALSE(BlowfishSetKey(WeakKey));

    // Sixteen bytes that would otherwise be deciphered and shortened.
    const Bytes stored("\x10\x32\x54\x76\x98\xBA\xDC\xFE\x01\x23\x45\x67\x89\xAB\xCD\x03", 16);
    TMemoryStream stream;
    SetBytes(stream, stored);
    // With the weak key DecryptStream neither deciphers nor strips the count and filler.
    DecryptStream(stream, WeakKey);
    EXPECT_EQ(StreamBytes(stream), stored);
}

TEST(BlowfishCipher, EmptyKeyIsAnError)
{
    TMemoryStream stream;
    SetBytes(stream, Bytes(8, 'x'));
    EXPECT_THROW(DecryptStream(stream, ""), Exception);
    // An empty stream returns before the key is looked at.
    TMemoryStream empty;
    EXPECT_NO_THROW(DecryptStream(empty, ""));
    // Size stays 0: nothing is added.
    EXPECT_EQ(empty.Size(), 0);
}

// Enciphers the whole 8-byte blocks of plain in the store's block layout. The
// encipher path itself is checked against the published vectors above.
Bytes Encipher(Bytes plain, const std::string& key)
{
    // The key's result is ignored; every caller here passes "lockedzephyr", which the weak-key
    // test accepts.
    BlowfishSetKey(key);
    // Whole blocks only: the last size % 8 bytes stay plain, which is how DecryptStream expects a
    // trailing count under a block.
    for (std::size_t i = 0; i + 8 <= plain.size(); i += 8) {
        std::uint32_t h[2];
        std::memcpy(h, plain.data() + i, 8); // little-endian hosts only: x86-64 here and under Wine
        BlowfishEncryptBlock(h[0], h[1]);
        std::memcpy(plain.data() + i, h, 8);
    }
    return plain;
}

TEST(BlowfishCipher, FillerAndCountRules)
{
    const std::string key = "lockedzephyr";
    // Traces: "abcdefg\x07" is one whole enciphered block whose deciphered last byte 7 removes
    // itself and 7 more, leaving nothing; in "ABCDEFGH\x03" the block is deciphered, then the
    // plain count 3 removes itself and "FGH", leaving "ABCDE"; "wxyz\x00" is under a block, stays
    // plain, and count 0 removes only itself.
    const struct {
        const char* what;
        Bytes plain;    // body, filler and count before enciphering
        Bytes expected; // what DecryptStream leaves
    } cases[] = {
        {"8 bytes ending in 7: all filler", Bytes("abcdefg\x07", 8), ""},
        {"count 0 removes only itself", Bytes("body of fifteen\x00", 16), "body of fifteen"},
        {"9 bytes: one block and a plain count", Bytes("ABCDEFGH\x03", 9), "ABCDE"},
        {"1 byte, the count", Bytes("\x00", 1), ""},
        {"5 bytes ending in 0: not deciphered", Bytes("wxyz\x00", 5), "wxyz"},
        {"7 bytes, count 6", Bytes("123456\x06", 7), ""},
        {"count of exactly size - 1", Bytes("0123456789ABCDE\x0F", 16), ""},
        {"two equal blocks", Bytes("SAMEBLKSSAMEBLKS\x00", 17), "SAMEBLKSSAMEBLKS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream stream;
        SetBytes(stream, Encipher(c.plain, key));
        DecryptStream(stream, key);
        EXPECT_EQ(StreamBytes(stream), c.expected);
    }
}

TEST(BlowfishCipher, EqualStoredBlocksDecipherAlike)
{
    const Bytes block("\x11\x22\x33\x44\x55\x66\x77\x88", 8);
    TMemoryStream stream;
    // 25 bytes: three blocks with the first and third equal, then a plain count 0.
    SetBytes(stream, block + Bytes(8, '\x5A') + block + Bytes("\x00", 1));
    DecryptStream(stream, "lockedzephyr");
    const Bytes out = StreamBytes(stream);
    // 24 is 25 minus the count byte; count 0 removes no filler.
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(out.substr(0, 8), out.substr(16, 8));
    // Equal output for equal input shows each block is deciphered on its own, and the change from
    // the input shows deciphering happened.
    EXPECT_NE(out.substr(0, 8), block);
}

TEST(BlowfishCipher, CountLargerThanThePayloadIsAStreamError)
{
    TMemoryStream stream;
    // Count 8 in an 8-byte file asks for 9 bytes to go, more than there are.
    SetBytes(stream, Encipher(Bytes("abcdefg\x08", 8), "lockedzephyr"));
    EXPECT_THROW(DecryptStream(stream, "lockedzephyr"), EStreamError);
    // After the error the stream still holds its 8 bytes.
    EXPECT_EQ(stream.Size(), 8);

    // A count of 255 against 4 bytes.
    SetBytes(stream, Bytes("abc\xFF", 4)); // under a block: stored in plain
    EXPECT_THROW(DecryptStream(stream, "lockedzephyr"), EStreamError);
}

TEST(BlowfishCipher, BufferLeavesBytesAfterTheLastWholeBlock)
{
    BlowfishSetKey("lockedzephyr");
    // 13 bytes: one whole block and a 5-byte tail that stays as it is.
    Bytes buffer = Bytes(8, 'a') + "tail!";
    BlowfishDecryptBuffer(buffer.data(), 13);
    EXPECT_EQ(buffer.substr(8), "tail!");
    EXPECT_NE(buffer.substr(0, 8), Bytes(8, 'a'));

    const Bytes short7 = "1234567";
    Bytes copy = short7;
    BlowfishDecryptBuffer(copy.data(), 7);
    // A negative length leaves the bytes alone as well.
    BlowfishDecryptBuffer(copy.data(), -8);
    EXPECT_EQ(copy, short7);
}

} // namespace
