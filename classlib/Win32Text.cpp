/*
 * Converts between UTF-16 and a code page with the system's two-pass calls: the first measures the
 * output, and the second fills a string of that size.
 */
#include "Win32Text.h"

#include <windows.h>

std::string WideToCodePage(const std::wstring& text, unsigned codePage)
{
    // Empty input returns early, because a zero length would make the measuring call fail.
    if (text.empty())
        return std::string();
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    // A failed measurement gives 0, and so an empty result.
    std::string result(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), n,
                        nullptr, nullptr);
    return result;
}

std::wstring CodePageToWide(const std::string& text, unsigned codePage)
{
    if (text.empty())
        return std::wstring();
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), n);
    return result;
}

std::string WideToAnsi(const std::wstring& text)
{
    return WideToCodePage(text, CP_ACP);
}

std::wstring AnsiToWide(const std::string& text)
{
    return CodePageToWide(text, CP_ACP);
}
