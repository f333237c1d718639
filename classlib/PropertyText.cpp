/*
 * Converts property values between their INI text and their typed form: 32-bit integers in decimal
 * or 0x hex, floating-point numbers with a chosen decimal separator, and enumeration identifiers.
 * The parsers return nothing on bad text, which IniTextToInteger replaces with the caller's
 * default. The enumeration and ordinal helpers throw instead.
 */
#include "PropertyText.h"

#include "LibExceptions.h"
#include "NameIndex.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

bool IsHexText(const std::string& text)
{
    // "0x" alone is too short to count as hex and goes to the decimal parser, which rejects it.
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Up to eight hex digits; the bits are taken as a 32-bit two's complement value.
std::optional<std::int32_t> HexToInteger(const std::string& digits)
{
    // A ninth digit would not fit 32 bits. Within eight, "FFFFFFFF" gives -1 and "80000000" gives
    // INT32_MIN.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> DecimalToInteger(const std::string& text)
{
    std::size_t i = 0;
    // Leading spaces are skipped, but a trailing space fails the digit test below.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The cap keeps the 64-bit value small and still lets 2147483648 through for the negative
        // case.
        if (value > std::int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // So "2147483648" is rejected and "-2147483648" gives INT32_MIN.
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t IniTextToInteger(const std::string& text, std::int32_t defaultValue)
{
    const auto value = IsHexText(text) ? HexToInteger(text.substr(2)) : DecimalToInteger(text);
    return value.value_or(defaultValue);
}

std::string FloatToIniText(double value, char decimalSeparator)
{
    char buffer[64];
    // %G writes the exponent with a sign and at least two digits, e.g. 1.5e-5 as 1.5E-05 and 1e20
    // as 1E+20. The loop turns these into 1.5E-5 and 1E20.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text;
    // The exponent is written without a plus sign and without leading zeros.
    for (const char* p = buffer; *p != '\0'; ++p) {
        if (*p == '.') {
            text += decimalSeparator;
        } else if (*p == 'E') {
            text += 'E';
            ++p;
            if (*p == '-')
                text += *p++;
            else if (*p == '+')
                ++p;
            // Zeros are dropped only while another character follows, so the last exponent digit
            // stays.
            while (*p == '0' && p[1] != '\0')
                ++p;
            text += p;
            break;
        } else {
            text += *p;
        }
    }
    return text;
}

std::optional<double> IniTextToFloat(const std::string& text, char decimalSeparator)
{
    // [spaces] [sign] digits [separator digits] [E [sign] digits] [spaces]
    std::size_t b = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    // Empty or all-space text. Past this check s is non-empty, so s[0] can be read.
    if (b == std::string::npos)
        return std::nullopt;
    const std::string s = text.substr(b, e - b + 1);
    std::string plain;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        plain += s[i++];
    std::size_t digits = 0;
    // Digits on both sides of the separator count together: with ',' the texts "5", "5," and ",5"
    // pass, but a lone sign or separator does not.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits)
        plain += s[i];
    // The user's separator becomes '.', the form that from_chars reads whatever the locale.
    if (i < s.size() && s[i] == decimalSeparator) {
        plain += '.';
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits)
            plain += s[i];
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        std::size_t expDigits = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++expDigits)
            plain += s[i];
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double value = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus is skipped.
    const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, plain.data() + plain.size(), value);
    // Out-of-range text such as "1E999" gives result_out_of_range, and so nothing.
    if (ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string EnumerationName(const TPropInfo& prop, std::int64_t value)
{
    // Identifiers are listed from MinValue upward: with MinValue 1, value 3 is Identifiers[2]. A
    // value outside the list is written as its number.
    const std::int64_t index = value - prop.MinValue;
    if (index < 0 || index >= static_cast<std::int64_t>(prop.Identifiers.size()))
        return std::to_string(value);
    return prop.Identifiers[static_cast<std::size_t>(index)];
}

std::int64_t EnumerationValue(const TPropInfo& prop, const std::string& text)
{
    for (std::size_t i = 0; i < prop.Identifiers.size(); ++i)
        if (CompareTextAscii(prop.Identifiers[i], text) == 0)
            return prop.MinValue + static_cast<std::int64_t>(i);
    throw EPropertyConvertError(text);
}

void SetOrdinalChecked(TObject* instance, const TPropInfo& prop, std::int64_t value)
{
    // The check comes before the setter, so an out-of-range value leaves the instance unchanged.
    if (value < prop.MinValue || value > prop.MaxValue)
        throw ERangeError();
    prop.SetOrd(instance, value);
}
