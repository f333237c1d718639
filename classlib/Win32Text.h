// Text between UTF-16 and single-byte code pages, with the code page named.
#pragma once

#include <string>

inline constexpr unsigned ArabicCodePage = 1256; // the dictionary's text

// The system's standard conversions: no flags, no default character of our
// own, so an unrepresentable character becomes the code page's default or a
// best-fit substitute.
std::string WideToCodePage(const std::wstring& text, unsigned codePage);
std::wstring CodePageToWide(const std::string& text, unsigned codePage);

// The same with the system's ANSI code page.
std::string WideToAnsi(const std::wstring& text);
std::wstring AnsiToWide(const std::string& text);
