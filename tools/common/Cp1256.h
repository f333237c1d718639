// Text in Windows code page 1256, the single-byte Arabic-script code page of
// the letter files, and its conversion to and from UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character of a code page 1256 byte (every byte has one).
char32_t Cp1256ToUnicode(std::uint8_t byte);

// The code page 1256 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp1256(char32_t ch);

// The spelling that the Persian search expects: keheh as kaf, Farsi yeh and
// alef maksura as Arabic yeh. Every other character is returned unchanged.
char32_t FoldPersianSpelling(char32_t ch);

struct TCp1256Conversion {
    bool Ok = true;
    std::string Text;   // the converted bytes, up to the first error
    std::string Error;  // what went wrong, when !Ok
};

// UTF-8 to code page 1256 with the Persian spelling folded. Invalid UTF-8 and
// characters that the code page cannot hold are errors, never a silent '?'.
TCp1256Conversion Utf8ToCp1256(std::string_view utf8);

// Code page 1256 to UTF-8.
std::string Cp1256ToUtf8(std::string_view cp1256);
