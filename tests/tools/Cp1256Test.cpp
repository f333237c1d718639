// Code page 1256 conversion, checked against glibc's iconv where it exists.
#include "Cp1256.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <iconv.h>
#endif

#include <string>

namespace {

#if defined(__GLIBC__)
// Converts with iconv; returns false when iconv refuses the input.
bool Iconv(const char* from, const char* to, const std::string& in, std::string& out)
{
    // iconv_open takes the target encoding first, so the arguments are swapped from this
    // function's order. A failed open returns (iconv_t)-1, for example when this iconv has no
    // CP1256.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // iconv takes a non-const char** for its input, so the input is copied into a mutable string
    // first.
    std::string input = in;
    // Sixteen bytes hold the result for the single characters these tests pass in. A result that
    // does not fit makes iconv fail, so the function returns false.
    char buffer[16];
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Whatever iconv wrote before it stopped is kept in out, even when the function returns false.
    out.assign(buffer, outPtr);
    // Success needs both a non-error result from iconv and all of the input consumed.
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

// Encodes a BMP character as UTF-8 in one to three bytes; callers pass nothing above U+FFFF.
// Example: U+06A9 is below 0x800, so it takes two bytes: 0xC0 | 0x1A = 0xDA, then 0x80 | 0x29 =
// 0xA9.
std::string Utf8Of(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
    return out;
}

TEST(Cp1256, EveryByteDecodesAsIconvDoes)
{
    for (int byte = 0; byte < 256; ++byte) {
        std::string expected;
        // The test requires iconv to decode all 256 bytes. A byte it refuses ends the test at
        // once, because there is no expected text to compare against.
        ASSERT_TRUE(Iconv("CP1256", "UTF-8", std::string(1, char(byte)), expected)) << byte;
        EXPECT_EQ(Cp1256ToUtf8(std::string(1, char(byte))), expected) << "byte " << byte;
    }
}

TEST(Cp1256, EveryBmpCharacterEncodesAsIconvDoes)
{
    // The surrogate range is skipped because it has no valid UTF-8 form to hand to iconv.
    for (char32_t ch = 1; ch < 0x10000; ++ch) {
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        std::string expected;
        const bool mapped = Iconv("UTF-8", "CP1256", Utf8Of(ch), expected);
        const int ours = UnicodeToCp1256(ch);
        // Both the mapped set and the refused set must match. Where iconv maps a character, its
        // single output byte must equal ours; where iconv refuses, ours must return -1. No folding
        // is involved, since UnicodeToCp1256 is called directly.
        if (mapped)
            ASSERT_EQ(ours, static_cast<std::uint8_t>(expected[0])) << "U+" << std::hex << static_cast<unsigned>(ch);
        else
            ASSERT_EQ(ours, -1) << "U+" << std::hex << static_cast<unsigned>(ch);
    }
}
#endif

TEST(Cp1256, PersianSpellingFoldsToKafAndArabicYeh)
{
    struct Case { const char* utf8; const char* cp1256; };
    const Case cases[] = {
        {"\xDA\xA9", "\xDF"},                 // keheh -> kaf
        {"\xDB\x8C", "\xED"},                 // Farsi yeh -> yeh
        {"\xD9\x89", "\xED"},                 // alef maksura -> yeh
        {"\xD9\x83\xD9\x8A", "\xDF\xED"},     // kaf and yeh stay
        {"\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8", "\xDF\xCA\xC7\xC8"}, // a word with keheh
        {"\xE2\x80\x8C\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F", "\x9D\x9E\xFD\xFE"}, // ZWNJ ZWJ LRM RLM
        {"\xD9\xBE\xDA\x86\xDA\x98\xDA\xAF", "\x81\x8D\x8E\x90"}, // peh tcheh jeh gaf
    };
    // Utf8ToCp1256 folds each character before mapping it. So keheh, Farsi yeh and alef maksura
    // come out as the kaf and yeh bytes, while characters that have their own byte map straight to
    // it.
    for (const Case& c : cases) {
        const TCp1256Conversion result = Utf8ToCp1256(c.utf8);
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_EQ(result.Text, c.cp1256) << c.utf8;
    }
}

TEST(Cp1256, RefusesWhatItCannotHold)
{
    struct Case { const char* utf8; const char* message; };
    const Case cases[] = {
        {"\xDB\xB1", "U+06F1"},                    // Persian digit one
        {"\xDB\x80", "U+06C0"},                    // heh with yeh above
        {"\xF0\x9F\x98\x80", "U+1F600"},           // outside the BMP
        {"ab\xC3", "invalid UTF-8"},               // cut short
        {"\xC0\xAF", "invalid UTF-8"},             // overlong
        {"\xED\xA0\x80", "invalid UTF-8"},         // a surrogate
        {"\xFF", "invalid UTF-8"},
    };
    // Each failure must say why: an unmappable character by its code point, bad UTF-8 by that
    // phrase. The check searches inside Error rather than matching it exactly, because Error
    // carries more, such as the byte position.
    for (const Case& c : cases) {
        const TCp1256Conversion result = Utf8ToCp1256(c.utf8);
        EXPECT_FALSE(result.Ok) << c.message;
        EXPECT_NE(result.Error.find(c.message), std::string::npos) << result.Error;
    }
}

} // namespace
