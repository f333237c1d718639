// lumex-e2e: drives the real LUMEX.EXE from beside it, under Wine or Windows,
// and reports what a user would see. Each command does one step and exits
// with 0 when its check holds, 1 when it does not, 2 on a usage error.
//
//   wait-translator <s>      a visible translator window within s seconds
//   wait-gone <s>            no LUMEX.EXE process and no translator window within s seconds
//   state                    direction, word, meaning and pane height of the translator window
//   type <word>              the word into the word box, then Enter; prints the state afterwards
//   direction                clicks the direction button; prints its caption
//   placement                the window stands where the placement rule puts it
//   tray present|absent <s>  the notification area holds (or not) the icon within s seconds
//   tray-of <hwnd> present|absent <s>   the same for a window that may be gone by now
//   window                   prints the translator window's handle
//   no-about                 no About box is open
//   tray-click               the icon's callback message for a left click
//   menu <item>              opens the tray menu and chooses translate|active|showhide|about|exit
//   visible                  prints 1 when the translator window is visible, else 0
//   splash                   the start-up About box: shown without tray icon, closes by itself
//                            after about ten seconds, then the icon is added
//   about-close              finds the About box opened from the menu, prints its title, presses Enter
//   copy <text> [format...]  copies the text, marked with the registered formats named
//   watch <log> <stop>       a clipboard viewer that logs the translator's state at each notice
//   second-start <exe>       starts another copy: it ends, and the first comes to the front
//   count                    prints the number of LUMEX.EXE processes
//   places                   the screen rectangles of the strip's controls, one "name left top right bottom"
//                            a line: screen, translator, direction, word, word-edit, word-arrow, collapse,
//                            pane, and list while the history is dropped down
//   focus                    prints the control that has the keyboard focus (names as in places)
//   history                  prints the word box's history, one item a line, top first
//   item-place <text>        prints the screen rectangle of that item in the dropped-down history
//   line-place <n>           prints the screen rectangle of the meaning pane's line n (from 0)
//   wait-state <s> [check...] waits until every check holds and the window is still, then prints the
//                            fields: direction, word, meaning, height (of the pane), focus, dropped (0/1),
//                            history (|-joined), box (the word box's width), menu (1 when a pop-up menu
//                            is open). A check is <field><op><value>: = equals, ^ begins with,
//                            ! differs, > greater than
#include "Clipboard.h"
#include "Commands.h"
#include "InputCommands.h"
#include "LumexWindows.h"
#include "Texts.h"
#include "WindowPlacement.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT TrayCallback = WM_USER + 1;

int WaitTranslator(const Args& args)
{
    if (!WaitFor(Seconds(args, 0, 30), [] { return VisibleTranslator() != nullptr; }))
        return Fail("no visible translator window");
    std::printf("ok\n");
    return 0;
}

int WaitGone(const Args& args)
{
    if (!WaitFor(Seconds(args, 0, 30),
                 [] { return CountProcesses(L"LUMEX.EXE") == 0 && TranslatorWindows().empty(); }))
        return Fail("LUMEX.EXE still running: " + std::to_string(CountProcesses(L"LUMEX.EXE")) + " process(es)");
    std::printf("ok\n");
    return 0;
}

int PrintState(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    std::printf("%s\n", StateLine(ReadState(translator)).c_str());
    return 0;
}

int Type(const Args& args)
{
    if (args.size() != 1)
        return 2;
    HWND translator = Translator();
    HWND combo = translator ? WordBox(translator) : nullptr;
    HWND edit = translator ? WordBoxEdit(translator) : nullptr;
    if (!combo || !edit)
        return Fail("no word box");
    TranslatorState before = ReadState(translator);
    std::wstring word = Wide(args[0]);
    SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str()));
    // Enter as the keyboard delivers it to the focused edit field.
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(edit, WM_CHAR, L'\r', 0x001C0001);
    PostMessageW(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    TranslatorState after;
    WaitFor(10, [&] {
        after = ReadState(translator);
        return after.PaneHeight > 0 && (after.Meaning != before.Meaning || before.PaneHeight > 0);
    });
    // The pane has finished sliding once its height stops changing.
    WaitFor(3, [&] {
        Sleep(100);
        TranslatorState now = ReadState(translator);
        bool still = now.PaneHeight == after.PaneHeight;
        after = now;
        return still;
    });
    std::printf("%s\n", StateLine(after).c_str());
    return 0;
}

int Direction(const Args&)
{
    HWND translator = Translator();
    HWND button = translator ? DirectionButton(translator) : nullptr;
    if (!button)
        return Fail("no direction button");
    // A click as the mouse delivers it, in the middle of the button.
    RECT r{};
    GetClientRect(button, &r);
    LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    std::wstring before = WindowText(button);
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(button, WM_LBUTTONUP, 0, middle);
    WaitFor(5, [&] { return WindowText(button) != before; });
    std::printf("%s\n", Utf8(WindowText(button)).c_str());
    return 0;
}

std::optional<TScreenRect> TaskbarRect()
{
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &bar))
        return std::nullopt;
    return TScreenRect{int(bar.rc.left), int(bar.rc.top), int(bar.rc.right), int(bar.rc.bottom)};
}

int Placement(const Args&)
{
    HWND translator = VisibleTranslator();
    if (!translator)
        return Fail("no visible translator window");
    RECT window{};
    GetWindowRect(translator, &window);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::optional<TScreenRect> bar = TaskbarRect();
    TWindowPlace expected =
        PlaceBesideTaskbar(int(window.right - window.left), int(window.bottom - window.top), GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN), bar,
                           {int(work.left), int(work.top), int(work.right), int(work.bottom)});
    std::printf("window %ld,%ld %ldx%ld; taskbar %s; expected %d,%d\n", window.left, window.top,
                window.right - window.left, window.bottom - window.top,
                bar ? (std::to_string(bar->Left) + "," + std::to_string(bar->Top) + "," + std::to_string(bar->Right) +
                       "," + std::to_string(bar->Bottom)).c_str()
                    : "unknown",
                expected.Left, expected.Top);
    if (window.left != expected.Left || window.top != expected.Top)
        return Fail("the window is not where the placement rule puts it");
    return 0;
}

int Tray(const Args& args)
{
    if (args.empty() || (args[0] != "present" && args[0] != "absent"))
        return 2;
    bool wanted = args[0] == "present";
    if (!WaitFor(Seconds(args, 1, 5), [&] { return TrayIconPresent(Translator()) == wanted; }))
        return Fail(std::string("tray icon ") + (wanted ? "missing" : "still there"));
    std::printf("ok\n");
    return 0;
}

int TrayOf(const Args& args)
{
    if (args.size() < 2 || (args[1] != "present" && args[1] != "absent"))
        return 2;
    HWND window = reinterpret_cast<HWND>(std::stoull(args[0]));
    bool wanted = args[1] == "present";
    if (!WaitFor(Seconds(args, 2, 5), [&] { return TrayIconPresent(window) == wanted; }))
        return Fail(std::string("tray icon ") + (wanted ? "missing" : "still there"));
    std::printf("ok\n");
    return 0;
}

int Window(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(translator)));
    return 0;
}

int TrayClick(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    // What the shell posts for a click: the button goes down, then up.
    PostMessageW(translator, TrayCallback, 1, WM_LBUTTONDOWN);
    PostMessageW(translator, TrayCallback, 1, WM_LBUTTONUP);
    // The click has been handled once a message sent after it returns.
    DWORD_PTR ignored;
    SendMessageTimeoutW(translator, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    std::printf("ok\n");
    return 0;
}

int Menu(const Args& args)
{
    static const std::map<std::string, int> items = {
        {"translate", 1}, {"active", 2}, {"showhide", 3}, {"about", 4}, {"exit", -1}};
    auto item = args.size() == 1 ? items.find(args[0]) : items.end();
    if (item == items.end())
        return 2;
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    PostMessageW(translator, TrayCallback, 1, WM_RBUTTONDOWN);
    PostMessageW(translator, TrayCallback, 1, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!WaitFor(10, [&] { return (menu = OpenMenuWindow()) != nullptr; }))
        return Fail("the tray menu did not open");
    // Keys reach the menu's own loop through the queue of the program that opened it.
    auto press = [&](UINT key) {
        PostMessageW(menu, WM_KEYDOWN, key, 0);
        PostMessageW(menu, WM_KEYUP, key, 0xC0000001);
    };
    if (item->second < 0)
        press(VK_UP); // from no selection, Up selects the last item
    for (int i = 0; i < item->second; ++i)
        press(VK_DOWN);
    press(VK_RETURN);
    if (!WaitFor(10, [] { return OpenMenuWindow() == nullptr; }))
        return Fail("the tray menu did not close");
    std::printf("ok\n");
    return 0;
}

int Visible(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    std::printf("%d\n", IsWindowVisible(translator) ? 1 : 0);
    return 0;
}

HWND AboutBox()
{
    return FindWindowWithChildText(L"LUMEX ");
}

std::wstring AboutTitle(HWND about)
{
    struct Search {
        std::wstring text;
    } search;
    EnumChildWindows(
        about,
        [](HWND child, LPARAM context) -> BOOL {
            std::wstring text = WindowText(child);
            if (text.rfind(L"LUMEX ", 0) != 0)
                return TRUE;
            reinterpret_cast<Search*>(context)->text = text;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

int Splash(const Args&)
{
    HWND about = nullptr;
    if (!WaitFor(30, [&] { return (about = AboutBox()) != nullptr; }))
        return Fail("no About box at start");
    DWORD shown = GetTickCount();
    std::printf("splash title: %s\n", Utf8(AboutTitle(about)).c_str());
    if (AboutTitle(about) != L"LUMEX 4.8")
        return Fail("the title is not LUMEX 4.8");
    // While the splash shows, the icon is not added yet and the window is not on screen.
    bool iconEarly = false;
    bool windowEarly = false;
    bool closed = WaitFor(30, [&] {
        if (!IsWindow(about) || !IsWindowVisible(about))
            return true;
        // Seen only if the box is still up after the look: the sequence may
        // have gone on between the two.
        for (HWND w : TranslatorWindows()) {
            bool icon = TrayIconPresent(w);
            bool shown = IsWindowVisible(w);
            bool stillUp = IsWindow(about) && IsWindowVisible(about);
            iconEarly = iconEarly || (icon && stillUp);
            windowEarly = windowEarly || (shown && stillUp);
        }
        return false;
    });
    double seconds = (GetTickCount() - shown) / 1000.0;
    std::printf("splash closed after %.1f s\n", seconds);
    if (!closed)
        return Fail("the splash did not close by itself");
    if (iconEarly)
        return Fail("the tray icon was added while the splash showed");
    if (windowEarly)
        return Fail("the translator window was on screen while the splash showed");
    if (seconds < 9 || seconds > 15)
        return Fail("the splash did not last about ten seconds");
    if (!WaitFor(10, [] { return TrayIconPresent(Translator()); }))
        return Fail("no tray icon after the splash");
    std::printf("ok\n");
    return 0;
}

int NoAbout(const Args&)
{
    if (AboutBox() != nullptr)
        return Fail("an About box is open");
    std::printf("ok\n");
    return 0;
}

int AboutClose(const Args&)
{
    HWND about = nullptr;
    if (!WaitFor(10, [&] { return (about = AboutBox()) != nullptr; }))
        return Fail("no About box");
    std::printf("about title: %s\n", Utf8(AboutTitle(about)).c_str());
    // Enter presses the default button, wherever the focus is in the box.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(about, nullptr), &info);
    HWND target = info.hwndFocus ? info.hwndFocus : about;
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC01C0001);
    if (!WaitFor(10, [&] { return !IsWindow(about) || !IsWindowVisible(about); }))
        return Fail("Enter did not close the About box");
    std::printf("ok\n");
    return 0;
}

int Copy(const Args& args)
{
    if (args.empty())
        return 2;
    std::vector<std::wstring> marks;
    for (size_t i = 1; i < args.size(); ++i)
        marks.push_back(Wide(args[i]));
    if (!CopyText(Wide(args[0]), marks))
        return Fail("could not put the text on the clipboard");
    std::printf("ok\n");
    return 0;
}

int Watch(const Args& args)
{
    if (args.size() != 2)
        return 2;
    return WatchClipboard(args[0], args[1]);
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the driver's own that holds the foreground while the second copy starts.
HWND ForegroundDecoy()
{
    WNDCLASSW cls{};
    cls.lpfnWndProc = PlainWindowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"LumexE2EDecoy";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, cls.lpszClassName, L"decoy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                  nullptr, nullptr, cls.hInstance, nullptr);
    SetForegroundWindow(window);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    return window;
}

int SecondStart(const Args& args)
{
    if (args.empty())
        return 2;
    HWND first = Translator();
    if (!first)
        return Fail("no first instance");
    HWND decoy = ForegroundDecoy();
    std::printf("foreground before: %s\n", GetForegroundWindow() == decoy ? "the driver" : "another window");
    std::wstring commandLine = L"\"" + Wide(args[0]) + L"\"";
    for (size_t i = 1; i < args.size(); ++i)
        commandLine += L" " + Wide(args[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return Fail("cannot start the second copy");
    // The decoy stays a live window meanwhile: it answers its messages.
    auto pump = [] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    };
    DWORD waited = WAIT_TIMEOUT;
    for (DWORD start = GetTickCount(); waited != WAIT_OBJECT_0 && GetTickCount() - start < 30000;) {
        waited = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 100, QS_ALLINPUT);
        pump();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (waited != WAIT_OBJECT_0)
        return Fail("the second copy did not end");
    bool front = WaitFor(5, [&] {
        pump();
        return GetForegroundWindow() == first && IsWindowVisible(first);
    });
    HWND foreground = GetForegroundWindow();
    std::printf("foreground after: %s \"%s\"\n", Utf8(ClassName(foreground)).c_str(),
                Utf8(WindowText(foreground)).c_str());
    DestroyWindow(decoy);
    int processes = CountProcesses(L"LUMEX.EXE");
    size_t windows = TranslatorWindows().size();
    std::printf("after: %d process(es), %zu translator window(s), first %s\n", processes, windows,
                front ? "in front" : "not in front");
    if (processes != 1 || windows != 1)
        return Fail("a second instance stayed");
    if (!front)
        return Fail("the first instance did not come to the front");
    return 0;
}

int Count(const Args&)
{
    std::printf("%d\n", CountProcesses(L"LUMEX.EXE"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    static const std::map<std::string, int (*)(const Args&)> commands = {
        {"wait-translator", WaitTranslator}, {"wait-gone", WaitGone},   {"state", PrintState},
        {"type", Type},                      {"direction", Direction},  {"placement", Placement},
        {"tray", Tray},                      {"tray-click", TrayClick}, {"menu", Menu},
        {"visible", Visible},                {"splash", Splash},        {"about-close", AboutClose},
        {"copy", Copy},                      {"watch", Watch},          {"second-start", SecondStart},
        {"count", Count},                    {"tray-of", TrayOf},       {"window", Window},
        {"no-about", NoAbout},               {"places", PrintPlaces},   {"focus", PrintFocus},
        {"history", PrintHistory},           {"item-place", ItemPlace}, {"wait-state", WaitState},
        {"line-place", LinePlace},
    };
    if (argc < 2 || !commands.count(argv[1])) {
        std::fprintf(stderr, "usage: lumex-e2e <command> [arguments]; see the source for the commands\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    int result = commands.at(argv[1])(Args(argv + 2, argv + argc));
    if (result == 2)
        std::fprintf(stderr, "lumex-e2e %s: wrong arguments\n", argv[1]);
    return result;
}
