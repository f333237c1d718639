/*
 * Works out where the translator's controls stand on screen, which one has the focus and what the
 * history list holds, using only messages whose answers come back as values. The controls are
 * found through the LumexWindows finders. The dropped-down list is a separate top-level window of
 * the program, found only while the combo reports itself open. The line and item places are
 * computed in client coordinates, rejected when they are not wholly inside the client area, and
 * only then mapped to the screen.
 */
#include "Places.h"

#include "LumexWindows.h"
#include "Texts.h"

namespace {

RECT ScreenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The combo box's drop-down arrow: the part of the box beside its edit field
// (GetComboBoxInfo does not reach into another process under Wine).
RECT ArrowRect(HWND combo, HWND edit)
{
    RECT box = ScreenRect(combo);
    RECT field = ScreenRect(edit);
    // The arrow takes the wider gap beside the edit field. For a box spanning 100 to 300 and a
    // field spanning 103 to 280, the right gap is 20 and the left gap is 3, so the arrow spans 280
    // to 300.
    if (box.right - field.right >= field.left - box.left)
        return {field.right, box.top, box.right, box.bottom};
    return {box.left, box.top, field.left, box.bottom};
}

struct ListSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchDroppedList(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<ListSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Lists belonging to other processes, hidden lists and windows of any class other than
    // ComboLBox are all passed over; the first one left ends the walk.
    if (process != search->process || !IsWindowVisible(window) || ClassName(window) != L"ComboLBox")
        return TRUE;
    search->found = window;
    return FALSE;
}

// The dropped-down list: a top-level window of the program, shown only while open.
HWND DroppedList(HWND translator)
{
    HWND combo = WordBox(translator);
    // Checking the dropped state first means a closed list is reported as null without enumerating
    // any windows.
    if (!combo || !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        return nullptr;
    ListSearch search{0, nullptr};
    GetWindowThreadProcessId(translator, &search.process);
    EnumWindows(MatchDroppedList, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

std::vector<ControlPlace> ControlPlaces(HWND translator)
{
    std::vector<ControlPlace> places;
    auto add = [&](const char* name, HWND window) {
        if (window && IsWindowVisible(window))
            places.push_back({name, ScreenRect(window)});
    };
    add("translator", translator);
    add("direction", DirectionButton(translator));
    HWND combo = WordBox(translator);
    HWND edit = WordBoxEdit(translator);
    add("word", combo);
    add("word-edit", edit);
    // The arrow rectangle is derived rather than read from a window, so it is added only when both
    // parts exist and the combo is visible.
    if (combo && edit && IsWindowVisible(combo))
        places.push_back({"word-arrow", ArrowRect(combo, edit)});
    add("collapse", CollapseButton(translator));
    add("pane", MeaningPane(translator));
    add("list", DroppedList(translator));
    return places;
}

std::string FocusedControl(HWND translator)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The focus is read from the translator's GUI thread. A failed call or a thread with no focus
    // window both give "none".
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(translator, nullptr), &info) || !info.hwndFocus)
        return "none";
    const std::pair<const char*, HWND> controls[] = {
        {"translator", translator},         {"direction", DirectionButton(translator)},
        {"word", WordBox(translator)},      {"word-edit", WordBoxEdit(translator)},
        {"collapse", CollapseButton(translator)}, {"pane", MeaningPane(translator)},
    };
    // Null controls are skipped so that they can never match; the first name whose window is the
    // focus window is returned.
    for (const auto& [name, window] : controls)
        if (window && window == info.hwndFocus)
            return name;
    return "other " + Utf8(ClassName(info.hwndFocus));
}

std::vector<std::wstring> History(HWND translator)
{
    std::vector<std::wstring> items;
    HWND combo = WordBox(translator);
    if (!combo)
        return items;
    // CB_ERR (-1) makes the count negative, so the loop does not run and the list comes back
    // empty.
    int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        // An item whose length is CB_ERR still adds an empty entry, so each index keeps matching
        // its row in the list; otherwise the extra slot holds the terminator and is trimmed after
        // the copy.
        std::wstring text(length == CB_ERR ? 0 : size_t(length) + 1, L'\0');
        if (!text.empty()) {
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            text.resize(size_t(length));
        }
        items.push_back(text);
    }
    return items;
}

bool HistoryDropped(HWND translator)
{
    HWND combo = WordBox(translator);
    return combo && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool MeaningLinePlace(HWND translator, int line, RECT& place)
{
    HWND pane = MeaningPane(translator);
    if (!pane || !IsWindowVisible(pane))
        return false;
    // Character places come back as values: no pointer has to cross into the program.
    auto topLeft = [&](int index) {
        LRESULT start = SendMessageW(pane, EM_LINEINDEX, index, 0);
        // EM_LINEINDEX gives -1 for a line past the end, which is carried through as the point
        // (-1, -1).
        LRESULT at = start < 0 ? -1 : SendMessageW(pane, EM_POSFROMCHAR, start, 0);
        return at < 0 ? POINT{-1, -1} : POINT{short(LOWORD(at)), short(HIWORD(at))};
    };
    POINT first = topLeft(line);
    POINT next = topLeft(line + 1);
    POINT previous = line > 0 ? topLeft(line - 1) : POINT{-1, -1};
    // A line's height is the step to the next line, or from the previous one for the last.
    int height = next.y > first.y ? next.y - first.y : previous.y >= 0 ? first.y - previous.y : 0;
    RECT client{};
    GetClientRect(pane, &client);
    place = {first.x, first.y, client.right, first.y + height};
    // A line scrolled out of view or cut off at the top or bottom edge is reported as not showing.
    if (first.y < 0 || height <= 0 || place.top < client.top || place.bottom > client.bottom)
        return false;
    MapWindowPoints(pane, nullptr, reinterpret_cast<POINT*>(&place), 2);
    return true;
}

bool HistoryItemPlace(HWND translator, const std::wstring& text, RECT& place)
{
    HWND list = DroppedList(translator);
    if (!list)
        return false;
    std::vector<std::wstring> items = History(translator);
    int index = -1;
    // With duplicate texts, the first matching row is taken.
    for (size_t i = 0; i < items.size() && index < 0; ++i)
        if (items[i] == text)
            index = int(i);
    if (index < 0)
        return false;
    // Rows of one height from the top row shown: no pointer has to cross into the program.
    int height = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    int top = int(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    // For a row height of 16, top index 2 and item 5, the rectangle spans client.top+48 to
    // client.top+64. An item above the top index gets a negative offset and is rejected below.
    place = {client.left, client.top + (index - top) * height, client.right, client.top + (index - top + 1) * height};
    if (height <= 0 || place.top < client.top || place.bottom > client.bottom)
        return false;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&place), 2);
    return true;
}
