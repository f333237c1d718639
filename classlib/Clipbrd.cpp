/*
 * Wraps the system clipboard with a nested open count: only the first Open actually opens it, with
 * the application window as owner, and only the last matching Close closes it. AsText and
 * SetAsText hold it open through a TClipboardGuard, so they nest inside a caller's own Open.
 * Clipboard() returns a single function-local instance.
 */
#include "Clipbrd.h"

#include "Application.h"
#include "LibExceptions.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

// The bytes of a global memory block up to its first zero, read no further
// than the block's size: a block without a terminator yields all of itself.
std::string TextOfBlock(HANDLE block)
{
    const auto* chars = static_cast<const char*>(GlobalLock(block));
    if (chars == nullptr)
        return std::string();
    struct Unlock {
        HANDLE block;
        ~Unlock() { GlobalUnlock(block); }
    } unlock{block};
    // std::find stops at the first zero or at GlobalSize bytes, whichever comes first. The Unlock
    // destructor releases the lock after the string is built.
    return std::string(chars, std::find(chars, chars + GlobalSize(block), '\0'));
}

} // namespace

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
    // A Close without a matching Open is ignored, so the count never drops below zero.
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
    TClipboardGuard open(*this);
    HANDLE data = GetClipboardData(CF_TEXT);
    return data != nullptr ? TextOfBlock(data) : std::string();
}

void TClipboard::SetAsText(const std::string& text)
{
    TClipboardGuard open(*this);
    EmptyClipboard();
    // One extra byte carries the terminating zero. When the allocation fails, the clipboard is
    // left emptied.
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
        GlobalUnlock(data);
        // On success the system owns the block; on failure it is freed here.
        if (SetClipboardData(CF_TEXT, data) == nullptr)
            GlobalFree(data);
    }
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
