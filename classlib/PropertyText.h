// The text forms in which a published property's value is stored in an INI
// file, kind by kind, and the rules that read them back.
#pragma once

#include "TypInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the text forms take from the system: the user's decimal separator and
// the system's ANSI code page for wide strings.
struct TTextForms {
    char DecimalSeparator = '.';
    std::function<std::string(const std::wstring&)> WideToAnsi;
    std::function<std::wstring(const std::string&)> AnsiToWide;
};

// An INI integer: "0x"/"0X" and hex digits when the text is longer than two
// characters, else an optionally signed decimal number; anything else, or a
// number outside 32 bits, gives the default.
std::int32_t IniTextToInteger(const std::string& text, std::int32_t defaultValue);

// The general number format with 15 significant digits: 0.1, 1E20, 1.5E-5.
std::string FloatToIniText(double value, char decimalSeparator);
// The number, or nothing when the text is empty or not a number written with
// this decimal separator.
std::optional<double> IniTextToFloat(const std::string& text, char decimalSeparator);

// The identifier of an enumeration's value, and the value that an identifier
// names (ASCII letters in any case); EPropertyConvertError when none does.
std::string EnumerationName(const TPropInfo& prop, std::int64_t value);
std::int64_t EnumerationValue(const TPropInfo& prop, const std::string& text);

// Assigns an ordinal after the range check ("Range check error").
void SetOrdinalChecked(TObject* instance, const TPropInfo& prop, std::int64_t value);
