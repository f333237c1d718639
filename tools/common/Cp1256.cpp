// The table below is the published mapping of Windows code page 1256 for its
// upper half; bytes 0x00 to 0x7F are ASCII.
#include "Cp1256.h"

#include <cstdio>

namespace {

// Entry k is the character of byte 0x80 + k. Decoding indexes it directly; encoding searches it.
constexpr char32_t UpperHalf[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688, // 88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, // 98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, // B8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, // D0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643, // D8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, // E8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7, // F0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2, // F8
};

// Reads one UTF-8 sequence at text[i]; returns false on a malformed,
// overlong or surrogate sequence.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& ch)
{
    // Reads a byte as unsigned, so lead and continuation bytes compare as 0x80 to 0xFF rather than
    // as negative values.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    int extra;
    char32_t min;
    if (lead < 0x80) { ch = lead; ++i; return true; }
    // The top bits of the lead byte give the number of continuation bytes and its payload bits.
    // min is the smallest value that needs that length, so a longer-than-needed form is caught
    // below. Continuation bytes and 0xF8 and up cannot lead. Example: C0 AF gives 0 << 6 | 0x2F =
    // 0x2F, below 0x80, so it is refused as overlong.
    if ((lead & 0xE0) == 0xC0) { extra = 1; ch = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; ch = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; ch = lead & 0x07; min = 0x10000; }
    else return false;
    // The last continuation byte is at i + extra, so that index must lie inside the text. For
    // "ab\xC3", i = 2, extra = 1 and the size is 3, so 3 >= 3 refuses it.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        ch = (ch << 6) | (byte(i + k) & 0x3F);
    }
    // Values beyond U+10FFFF and the surrogates are refused. ED A0 80 builds 0xD, then 0x360, then
    // 0xD800.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    // i moves only on success. On failure it still points at the lead byte of the bad sequence.
    i += extra + 1;
    return true;
}

// Encodes any code point up to U+10FFFF in one to four bytes. It is used both for error text and
// for decoding code page bytes.
void AppendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string CodePointName(char32_t ch)
{
    char name[16];
    // The code point is printed in upper-case hex with at least four digits: 0x6F1 prints as
    // U+06F1, and 0x1F600 keeps all five digits as U+1F600.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(ch));
    return name;
}

} // namespace

char32_t Cp1256ToUnicode(std::uint8_t byte)
{
    // The low half maps to the same value, and the high half is looked up in the table.
    return byte < 0x80 ? char32_t(byte) : UpperHalf[byte - 0x80];
}

int UnicodeToCp1256(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<int>(ch);
    // A linear search over all 128 entries for each character. A character in no entry has no byte
    // and gets -1.
    for (int k = 0; k < 128; ++k)
        if (UpperHalf[k] == ch)
            return 0x80 + k;
    return -1;
}

char32_t FoldPersianSpelling(char32_t ch)
{
    switch (ch) {
    case 0x06A9: return 0x0643; // keheh -> kaf
    case 0x06CC:                // Farsi yeh -> Arabic yeh
    case 0x0649: return 0x064A; // alef maksura -> Arabic yeh
    default: return ch;
    }
}

TCp1256Conversion Utf8ToCp1256(std::string_view utf8)
{
    TCp1256Conversion result;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t ch;
        if (!DecodeUtf8(utf8, i, ch)) {
            result.Ok = false;
            // i still points at the lead byte of the bad sequence, so adding 1 gives a one-based
            // position.
            result.Error = "invalid UTF-8 at byte " + std::to_string(i + 1);
            return result;
        }
        // Folding comes before the lookup, so keheh is written as kaf's byte.
        const int byte = UnicodeToCp1256(FoldPersianSpelling(ch));
        if (byte < 0) {
            std::string shown;
            AppendUtf8(shown, ch);
            result.Ok = false;
            // The message shows the character as typed, not folded, both by code point and as
            // UTF-8 text.
            result.Error = "character " + CodePointName(ch) + " \"" + shown +
                           "\" cannot be written in code page 1256";
            return result;
        }
        result.Text += static_cast<char>(byte);
    }
    return result;
}

std::string Cp1256ToUtf8(std::string_view cp1256)
{
    std::string out;
    // Reserving twice the input avoids regrowth for ASCII and two-byte text; text with three-byte
    // characters may still make the string grow.
    out.reserve(cp1256.size() * 2);
    for (char c : cp1256)
        AppendUtf8(out, Cp1256ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}
