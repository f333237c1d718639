/*
 * Gives the driver two roles over the Windows clipboard. CopyText places text the way an ordinary
 * program does. WatchClipboard runs a hidden popup window that sits in the clipboard viewer chain,
 * logs each change notice with the translator window's state, and quits when a stop file appears.
 * The watcher's state lives in one Watch reached through TheWatch, which the window procedure
 * reads and which points at a local that lives only while WatchClipboard's message loop runs.
 */
#include "Clipboard.h"

#include "LumexWindows.h"

#include <windows.h>

#include <cstdio>
#include <fstream>

bool CopyText(const std::wstring& text, const std::vector<std::wstring>& markFormats)
{
    // Another program may hold the clipboard open, so this makes up to 51 tries 100 ms apart,
    // about 5 s in all, before giving up.
    for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
        if (attempt == 50)
            return false;
        Sleep(100);
    }
    EmptyClipboard();
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    for (const std::wstring& name : markFormats) {
        HGLOBAL mark = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
        *static_cast<DWORD*>(GlobalLock(mark)) = 0;
        GlobalUnlock(mark);
        // The call comes before "&& ok" so that every mark is still placed after an earlier
        // failure.
        ok = SetClipboardData(RegisterClipboardFormatW(name.c_str()), mark) != nullptr && ok;
    }
    CloseClipboard();
    return ok;
}

namespace {

struct Watch {
    std::string logPath;
    std::string stopPath;
    HWND next = nullptr;
    int notices = 0;
};

Watch* TheWatch = nullptr;

void LogNotice()
{
    HWND translator = Translator();
    std::string line = std::to_string(++TheWatch->notices) + "\t" +
                       (translator ? StateLine(ReadState(translator)) : std::string("no window"));
    // Opening the file per line in append mode closes it after each notice, so a reader sees the
    // line at once.
    std::ofstream(TheWatch->logPath, std::ios::app) << line << "\n";
}

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWCLIPBOARD:
        LogNotice();
        if (TheWatch->next)
            SendMessageW(TheWatch->next, message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        // When a viewer leaves the chain, this takes over its successor if the leaving viewer was
        // ours, and otherwise passes the news down.
        if (reinterpret_cast<HWND>(wParam) == TheWatch->next)
            TheWatch->next = reinterpret_cast<HWND>(lParam);
        else if (TheWatch->next)
            SendMessageW(TheWatch->next, message, wParam, lParam);
        return 0;
    case WM_TIMER:
        // The timer set below checks for the stop file every 200 ms.
        if (GetFileAttributesA(TheWatch->stopPath.c_str()) != INVALID_FILE_ATTRIBUTES)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ChangeClipboardChain(window, TheWatch->next);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WatchClipboard(const std::string& logPath, const std::string& stopPath)
{
    Watch watch{logPath, stopPath};
    TheWatch = &watch;
    WNDCLASSW cls{};
    cls.lpfnWndProc = WatchProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"LumexE2EClipboardWatch";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  cls.hInstance, nullptr);
    // The notice that joining brings counts as line 1: the log exists from now on.
    watch.next = SetClipboardViewer(window);
    std::ofstream(logPath, std::ios::app).flush();
    SetTimer(window, 1, 200, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
