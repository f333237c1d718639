/*
 * Finds the translator's top-level windows and their child controls from outside the program, and
 * reads what they show. It matches windows by caption text, class name and style. Each enumeration
 * callback gets its search record through the LPARAM, stores a match there and returns FALSE to
 * stop the walk. ReadState puts the control finders together into one snapshot, which StateLine
 * flattens into a printable line. TrayIconPresent probes the notification area, and CountProcesses
 * walks a process snapshot.
 */
#include "LumexWindows.h"

#include "Texts.h"

#include <shellapi.h>
#include <tlhelp32.h>

namespace {

// Returns TRUE after every window so that the walk visits them all, hidden ones included; each
// window whose text equals the caption is added to the vector passed in.
BOOL CALLBACK CollectTranslator(HWND window, LPARAM context)
{
    if (WindowText(window) == TranslatorCaption)
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

struct DescendantSearch {
    const wchar_t* className;
    bool (*accept)(HWND);
    HWND found;
};

// A null class name or a null predicate lets that test pass. The class comparison ignores case,
// and the first descendant that matches ends the walk.
BOOL CALLBACK MatchDescendant(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<DescendantSearch*>(context);
    if ((search->className == nullptr || _wcsicmp(ClassName(window).c_str(), search->className) == 0) &&
        (search->accept == nullptr || search->accept(window))) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool IsMultiLine(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
}

// The button is recognised only by one of two exact captions, so any earlier descendant showing
// either text would be taken in its place.
bool IsDirectionCaption(HWND window)
{
    std::wstring text = WindowText(window);
    return text == L"En" || text == L"\x0641\x0640\x0627";
}

struct ChildTextSearch {
    std::wstring prefix;
    HWND exclude;
    HWND found;
};

// rfind at position 0 is a prefix test. A match returns FALSE to stop the child walk early, and
// the caller reads that stop from EnumChildWindows' result.
BOOL CALLBACK ChildHasPrefix(HWND child, LPARAM context)
{
    auto* search = reinterpret_cast<ChildTextSearch*>(context);
    return WindowText(child).rfind(search->prefix, 0) == 0 ? FALSE : TRUE;
}

BOOL CALLBACK TopLevelWithChildText(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<ChildTextSearch*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The excluded window, every window of the driver's own process and every hidden window are
    // skipped, so only other programs' visible windows can match.
    if (window == search->exclude || pid == GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    if (!EnumChildWindows(window, ChildHasPrefix, context)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::vector<HWND> TranslatorWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectTranslator, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND VisibleTranslator()
{
    for (HWND window : TranslatorWindows())
        if (IsWindowVisible(window))
            return window;
    return nullptr;
}

// With two or more windows and none holding the icon, neither is chosen and the result is null.
HWND Translator()
{
    std::vector<HWND> windows = TranslatorWindows();
    for (HWND window : windows)
        if (TrayIconPresent(window))
            return window;
    return windows.size() == 1 ? windows[0] : nullptr;
}

std::wstring WindowText(HWND window)
{
    DWORD_PTR length = 0;
    // The timeout and SMTO_ABORTIFHUNG keep a hung target from blocking the driver for longer than
    // 5 s; on failure the text is empty.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    // One extra slot holds the terminator. Trimming to the copied count drops it, and a failed
    // second call leaves copied at 0, which gives an empty string.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassName(HWND window)
{
    // The buffer starts zeroed, so a failed GetClassNameW yields an empty name; longer names are
    // cut to fit the buffer.
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

HWND FindDescendant(HWND parent, const wchar_t* className, bool (*accept)(HWND))
{
    DescendantSearch search{className, accept, nullptr};
    EnumChildWindows(parent, MatchDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WordBox(HWND translator)
{
    return FindDescendant(translator, L"ComboBox");
}

HWND WordBoxEdit(HWND translator)
{
    HWND combo = WordBox(translator);
    return combo ? FindDescendant(combo, L"Edit") : nullptr;
}

HWND MeaningPane(HWND translator)
{
    // Of the Edit descendants, the first one with ES_MULTILINE in its style is taken.
    return FindDescendant(translator, L"Edit", IsMultiLine);
}

HWND DirectionButton(HWND translator)
{
    // Found by its caption: a speed button need not be a system button.
    return FindDescendant(translator, nullptr, IsDirectionCaption);
}

HWND CollapseButton(HWND translator)
{
    // The strip's only system button: the direction button is drawn by the program.
    return FindDescendant(translator, L"Button");
}

// A control that cannot be found leaves its field empty; PaneHeight is the pane's outer height,
// and 0 when the pane is hidden or absent.
TranslatorState ReadState(HWND translator)
{
    TranslatorState state;
    if (HWND button = DirectionButton(translator))
        state.Direction = WindowText(button);
    if (HWND combo = WordBox(translator))
        state.Word = WindowText(combo);
    if (HWND pane = MeaningPane(translator)) {
        state.Meaning = WindowText(pane);
        RECT r{};
        GetWindowRect(pane, &r);
        state.PaneHeight = IsWindowVisible(pane) ? int(r.bottom - r.top) : 0;
    }
    return state;
}

std::string StateLine(const TranslatorState& state)
{
    return OneLine(state.Direction) + "\t" + OneLine(state.Word) + "\t" + OneLine(state.Meaning) + "\t" +
           std::to_string(state.PaneHeight);
}

HWND OpenMenuWindow()
{
    // "#32768" is the system class for pop-up menus; only the first such top-level window is
    // checked.
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

HWND FindWindowWithChildText(const std::wstring& prefix, HWND exclude)
{
    ChildTextSearch search{prefix, exclude, nullptr};
    EnumWindows(TopLevelWithChildText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool TrayIconPresent(HWND translator)
{
    NOTIFYICONDATAW probe{};
    probe.cbSize = NOTIFYICONDATAW_V1_SIZE;
    probe.hWnd = translator;
    probe.uID = 1;
    probe.uFlags = 0; // change nothing: only ask whether the icon is there
    // The short-circuit means a null window never reaches the shell and yields false.
    return translator != nullptr && Shell_NotifyIconW(NIM_MODIFY, &probe);
}

int CountProcesses(const wchar_t* exeName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // -1 signals a failed snapshot, so a caller waiting for a count of 0 keeps waiting.
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, exeName) == 0)
            ++count;
    CloseHandle(snapshot);
    return count;
}
