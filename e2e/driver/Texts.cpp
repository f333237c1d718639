#include "Texts.h"

#include <windows.h>

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

static std::wstring WideFromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

std::wstring Wide(const std::string& text)
{
    std::wstring plain = WideFromUtf8(text);
    std::wstring result;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == L'\\' && i + 5 < plain.size() && plain[i + 1] == L'u') {
            result += wchar_t(std::stoul(Utf8(plain.substr(i + 2, 4)), nullptr, 16));
            i += 5;
        } else {
            result += plain[i];
        }
    }
    return result;
}

std::string OneLine(const std::wstring& text)
{
    std::wstring result;
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is dropped so the pair becomes one "\n"; "a\r\nb" prints as a\nb,
        // while a lone CR or LF each become "\n" too.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        if (text[i] == L'\n' || text[i] == L'\r')
            result += L"\\n";
        else
            result += text[i];
    }
    return Utf8(result);
}
