// Reading the system's clipboard (under Wine): it is closed again whatever
// the reader does, text is read no further than the block that holds it, and
// a clipboard held elsewhere is reported with the system's reason.
#include "Clipbrd.h"
#include "ImportReplacement.h"
#include "LibExceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// A window of another thread, as another program's would be; its thread
// takes the clipboard, keeps it until `release` is set (if given) and says
// through its exit code whether it could.
struct TOtherWindow {
    HANDLE Opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE Release = CreateEventW(nullptr, TRUE, TRUE, nullptr);

    static DWORD WINAPI Run(void* self)
    {
        auto* other = static_cast<TOtherWindow*>(self);
        HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const BOOL opened = OpenClipboard(window);
        SetEvent(other->Opened);
        WaitForSingleObject(other->Release, INFINITE);
        if (opened)
            CloseClipboard();
        DestroyWindow(window);
        return opened;
    }
};

bool AnotherWindowCanOpen()
{
    TOtherWindow other;
    HANDLE thread = CreateThread(nullptr, 0, TOtherWindow::Run, &other, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD opened = FALSE;
    GetExitCodeThread(thread, &opened);
    for (HANDLE handle : {thread, other.Opened, other.Release})
        CloseHandle(handle);
    return opened != FALSE;
}

// Another program holds the clipboard open for the lifetime of this object.
class THold {
public:
    THold()
    {
        ResetEvent(FOther.Release);
        FThread = CreateThread(nullptr, 0, TOtherWindow::Run, &FOther, 0, nullptr);
        WaitForSingleObject(FOther.Opened, INFINITE);
    }
    ~THold()
    {
        SetEvent(FOther.Release);
        WaitForSingleObject(FThread, INFINITE);
        for (HANDLE handle : {FThread, FOther.Opened, FOther.Release})
            CloseHandle(handle);
    }

private:
    TOtherWindow FOther;
    HANDLE FThread = nullptr;
};

// The system's clipboard ends every text block it is given with a zero of its
// own; a block without one, as another program may hand it over, comes from
// this stand-in for GetClipboardData.
HGLOBAL HandedOver = nullptr;

HANDLE WINAPI HandOver(UINT format)
{
    return format == CF_TEXT ? HandedOver : nullptr;
}

// A moveable block of exactly these bytes, followed in memory by more
// non-zero bytes of the larger block it was cut from.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 64);
    auto* memory = static_cast<char*>(GlobalLock(block));
    std::memset(memory, 'z', bytes.size() + 64);
    std::memcpy(memory, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return GlobalReAlloc(block, bytes.size(), 0);
}

TEST(Clipboard, TheGuardClosesItWhenTheReaderThrows)
{
    EXPECT_THROW(
        {
            TClipboardGuard open(Clipboard());
            EXPECT_FALSE(AnotherWindowCanOpen());
            throw std::runtime_error("the reader failed");
        },
        std::runtime_error);
    EXPECT_TRUE(AnotherWindowCanOpen());
}

TEST(Clipboard, TextEndsAtTheFirstZeroOrTheEndOfItsBlock)
{
    const struct {
        std::string block;
        std::string text;
    } cases[] = {
        {std::string("house\0", 6), "house"},
        {std::string("ab\0cd", 5), "ab"},
        {"no terminator at all", "no terminator at all"},
        {std::string(1000, 'x'), std::string(1000, 'x')},
    };
    TImportReplacement clipboardData("user32.dll", "GetClipboardData", reinterpret_cast<void*>(&HandOver));
    for (const auto& c : cases) {
        HandedOver = BlockOf(c.block);
        ASSERT_EQ(GlobalSize(HandedOver), c.block.size());
        EXPECT_EQ(Clipboard().AsText(), c.text) << c.block.size() << " bytes";
        GlobalFree(HandedOver);
    }
    EXPECT_TRUE(AnotherWindowCanOpen());
}

TEST(Clipboard, HeldElsewhereIsReportedWithTheSystemsReason)
{
    THold hold;
    try {
        Clipboard().AsText();
        FAIL() << "nothing raised";
    } catch (const EClipboardException& error) {
        EXPECT_STREQ(error.what(), "Cannot open clipboard");
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(error.SystemText().empty());
    }
}

} // namespace
