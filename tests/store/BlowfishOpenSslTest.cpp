// The payload cipher against OpenSSL's Blowfish: the whole key schedule and
// random blocks under random keys, and the weak-key verdict on the S-boxes
// that OpenSSL computes for the same key.
#include "PayloadCipher.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace {

// Runs OpenSSL's key schedule on the same bytes the cipher under test gets, so the two P-arrays
// and S-boxes can be compared word for word.
BF_KEY OpenSslSchedule(const std::string& key)
{
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
    return schedule;
}

std::string RandomKey(std::mt19937& random)
{
    // Lengths of 1 to 100 bytes cover short keys and keys past the 72 bytes that a Blowfish
    // schedule uses; char(random()) keeps the low byte of each draw, zero bytes included.
    std::string key(std::uniform_int_distribution<int>(1, 100)(random), '\0');
    for (char& c : key)
        c = char(random());
    return key;
}

TEST(BlowfishOpenSsl, KeyScheduleMatches)
{
    std::mt19937 random(20240601);
    for (int n = 0; n < 200; ++n) {
        const std::string key = RandomKey(random);
        BlowfishSetKey(key);
        const BF_KEY theirs = OpenSslSchedule(key);
        // 18 P words and 4 x 256 S words: the whole schedule that BlowfishSetKey leaves in the
        // global BlowfishState.
        ASSERT_TRUE(std::equal(theirs.P, theirs.P + 18, BlowfishState.P)) << "key length " << key.size();
        ASSERT_TRUE(std::equal(theirs.S, theirs.S + 1024, &BlowfishState.S[0][0])) << "key length " << key.size();
    }
}

TEST(BlowfishOpenSsl, RandomBlocksDecipherAlike)
{
    std::mt19937 random(7);
    for (int n = 0; n < 100; ++n) {
        const std::string key = RandomKey(random);
        const BF_KEY theirs = OpenSslSchedule(key);
        BlowfishSetKey(key);
        for (int b = 0; b < 20; ++b) {
            unsigned char stored[8], expected[8], ours[8];
            for (unsigned char& c : stored)
                c = static_cast<unsigned char>(random());
            // OpenSSL reads each half big-endian: hand it the halves reversed.
            unsigned char reversed[8] = {stored[3], stored[2], stored[1], stored[0],
                                         stored[7], stored[6], stored[5], stored[4]};
            unsigned char plain[8];
            // BF_ecb_encrypt loads each half big-endian; reversing the bytes before and reordering
            // them after makes it work on the store's little-endian halves.
            BF_ecb_encrypt(reversed, plain, &theirs, BF_DECRYPT);
            const int order[8] = {3, 2, 1, 0, 7, 6, 5, 4};
            for (int i = 0; i < 8; ++i)
                expected[i] = plain[order[i]];
            std::copy(stored, stored + 8, ours);
            BlowfishDecryptBuffer(ours, 8);
            ASSERT_TRUE(std::equal(ours, ours + 8, expected));
        }
    }
}

bool OpenSslHasRepeatedSBoxEntry(const std::string& key)
{
    const BF_KEY theirs = OpenSslSchedule(key);
    for (int box = 0; box < 4; ++box) {
        // A set of a box's 256 words has fewer than 256 members exactly when some word repeats.
        const std::set<BF_LONG> values(theirs.S + 256 * box, theirs.S + 256 * (box + 1));
        if (values.size() != 256)
            return true;
    }
    return false;
}

TEST(BlowfishOpenSsl, WeakKeyVerdictFollowsTheSBoxes)
{
    // BlowfishSetKey must return true exactly when OpenSSL's S-boxes for the same key hold no
    // repeated entry.
    for (const std::string key : {"key2031", "key4129", "key2030", "lockedzephyr"})
        EXPECT_EQ(BlowfishSetKey(key), !OpenSslHasRepeatedSBoxEntry(key)) << key;
    // Checked outright too, so the comparison above cannot pass with both sides wrong.
    EXPECT_FALSE(BlowfishSetKey("key2031"));
}

} // namespace
