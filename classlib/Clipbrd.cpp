#include "Clipbrd.h"

#include "Application.h"
#include "LibExceptions.h"

#include <windows.h>

#include <cstring>

void TClipboard::Open()
{
    if (FOpenRefCount == 0) {
        HWND owner = Application != nullptr ? Application->Handle() : nullptr;
        if (!OpenClipboard(owner))
            throw EClipboardException();
    }
    ++FOpenRefCount;
}

void TClipboard::Close()
{
    if (FOpenRefCount == 0)
        return;
    if (--FOpenRefCount == 0)
        CloseClipboard();
}

bool TClipboard::HasFormat(unsigned format) const
{
    return IsClipboardFormatAvailable(format) != 0;
}

std::string TClipboard::AsText()
{
    Open();
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    Close();
    return text;
}

void TClipboard::SetAsText(const std::string& text)
{
    Open();
    EmptyClipboard();
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
        GlobalUnlock(data);
        if (SetClipboardData(CF_TEXT, data) == nullptr)
            GlobalFree(data);
    }
    Close();
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
