// Text conversions between the driver's command line, its output and the
// windows it reads.
#pragma once

#include <string>

// UTF-16 to UTF-8, for printing.
std::string Utf8(const std::wstring& text);
// UTF-8 to UTF-16; "\uXXXX" escapes are decoded too, so that a shell in any
// locale can pass Persian words.
std::wstring Wide(const std::string& text);
// One line of output: line breaks shown as "\n" so a text stays on its line.
std::string OneLine(const std::wstring& text);
