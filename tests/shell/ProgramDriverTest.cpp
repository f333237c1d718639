// The real program end to end: LUMEX.EXE started beside this driver, its
// window found, a word typed into the word box with Enter, the meaning read
// from the pane; a second start ends at once and leaves the one window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\')) + L"\\LUMEX.EXE";
}

PROCESS_INFORMATION Start(const std::wstring& arguments)
{
    std::wstring command = L"\"" + ProgramPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        ADD_FAILURE() << "LUMEX.EXE did not start";
    return process;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::vector<HWND> TranslatorWindows()
{
    std::vector<HWND> found;
    EnumWindows([](HWND w, LPARAM list) {
        if (ClassOf(w) == L"TfrmMain")
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Polls until the condition holds; the program needs a moment to start.
template <class F>
bool WaitFor(F condition)
{
    for (int i = 0; i < 600; ++i) {
        if (condition())
            return true;
        Sleep(100);
    }
    return false;
}

struct TStrip {
    HWND Window = nullptr;
    HWND WordEdit = nullptr; // the edit field of the word box
    HWND Pane = nullptr;     // the meaning pane
};

TStrip FindStrip(HWND window)
{
    TStrip strip;
    strip.Window = window;
    EnumChildWindows(window, [](HWND child, LPARAM data) {
        auto* s = reinterpret_cast<TStrip*>(data);
        if (ClassOf(child) == L"Edit") {
            if (ClassOf(GetParent(child)) == L"ComboBox")
                s->WordEdit = child;
            else if (GetParent(child) == s->Window)
                s->Pane = child;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&strip));
    return strip;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

DWORD WaitForExit(const PROCESS_INFORMATION& process)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    return code;
}

TEST(Program, TranslatesATypedWordAndStaysSingle)
{
    ASSERT_TRUE(TranslatorWindows().empty()) << "another Lumex is running";
    PROCESS_INFORMATION first = Start(L"/Silent");
    ASSERT_TRUE(WaitFor([] { return TranslatorWindows().size() == 1 && IsWindowVisible(TranslatorWindows()[0]); }));
    const TStrip strip = FindStrip(TranslatorWindows()[0]);
    ASSERT_NE(strip.WordEdit, nullptr);
    ASSERT_NE(strip.Pane, nullptr);

    for (wchar_t c : std::wstring(L"House"))
        PostMessageW(strip.WordEdit, WM_CHAR, c, 1);
    PostMessageW(strip.WordEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ASSERT_TRUE(WaitFor([&] { return !TextOf(strip.Pane).empty(); }));
    // The shipped list grows: its first equivalent is what the program must show first.
    EXPECT_TRUE(TextOf(strip.Pane).starts_with(L"خانه،")) << "the meaning of house, its first equivalent first";
    EXPECT_EQ(TextOf(strip.WordEdit), L"house");

    PROCESS_INFORMATION second = Start(L"/Silent");
    EXPECT_EQ(WaitForExit(second), 0u) << "the second start ends by itself";
    EXPECT_EQ(TranslatorWindows().size(), 1u);
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the first runs on";

    PostMessageW(strip.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(first), 0u);
    EXPECT_TRUE(TranslatorWindows().empty());
    for (const PROCESS_INFORMATION& p : {first, second}) {
        CloseHandle(p.hThread);
        CloseHandle(p.hProcess);
    }

    // With the first gone, the next start is a first instance again.
    PROCESS_INFORMATION again = Start(L"/Silent");
    ASSERT_TRUE(WaitFor([] { return TranslatorWindows().size() == 1; }));
    PostMessageW(TranslatorWindows()[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(again), 0u);
    CloseHandle(again.hThread);
    CloseHandle(again.hProcess);
}

} // namespace
