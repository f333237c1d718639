/*
 * Builds the library's Win32 error exceptions, each carrying the error code and the system's UTF-8
 * description of it, which is looked up once when the exception is made.
 */
#include "LibExceptions.h"

#include "Win32Text.h"

#include <windows.h>

namespace {

// The system's description of an error code, as FormatMessageW gives it.
std::string SystemErrorText(DWORD code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // When FormatMessageW allocates nothing, the pointer stays null and the text comes out empty.
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    return WideToCodePage(text, CP_UTF8);
}

} // namespace

EWin32Error::EWin32Error(const std::string& message, unsigned long code)
    : Exception(message), FCode(code), FSystemText(SystemErrorText(code))
{
}

void RaiseLastWin32Error(const std::string& message)
{
    // Read before the exception is built, because its constructor calls FormatMessageW, which may
    // change the last error.
    const DWORD code = GetLastError();
    throw EWin32Error(message, code);
}

EClipboardException::EClipboardException() : EClipboardException(GetLastError()) {}
