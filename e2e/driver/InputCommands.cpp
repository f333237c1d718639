/*
 * Driver commands that read the translator window: they print control rectangles, the focused
 * control and the history, and wait for a state. Seen takes one snapshot of nine observable fields
 * as text, Check is one parsed condition such as "height>120", and Holds tests a check against a
 * snapshot. WaitState combines them, polling snapshots until every check holds and the view has
 * stopped changing.
 */
#include "InputCommands.h"

#include "LumexWindows.h"
#include "Places.h"
#include "Texts.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" +
           std::to_string(r.bottom);
}

// Everything a check can look at, each as one line of text.
struct Seen {
    std::string Direction, Word, Meaning, Height, Focus, Dropped, History, Box, Menu;

    // Box is the word box's width in pixels, or 0 when the box is hidden or absent. Dropped and
    // Menu are 0 or 1, and history items are joined with '|'.
    static Seen Of(HWND translator)
    {
        Seen seen;
        TranslatorState state = ReadState(translator);
        seen.Direction = OneLine(state.Direction);
        seen.Word = OneLine(state.Word);
        seen.Meaning = OneLine(state.Meaning);
        seen.Height = std::to_string(state.PaneHeight);
        seen.Focus = FocusedControl(translator);
        seen.Dropped = std::to_string(HistoryDropped(translator) ? 1 : 0);
        // The qualifier reaches the free History function past the member of the same name.
        for (const std::wstring& item : ::History(translator)) {
            if (!seen.History.empty())
                seen.History += '|';
            seen.History += OneLine(item);
        }
        RECT box{};
        if (HWND combo = WordBox(translator); combo && IsWindowVisible(combo))
            GetWindowRect(combo, &box);
        seen.Box = std::to_string(box.right - box.left);
        seen.Menu = std::to_string(OpenMenuWindow() ? 1 : 0);
        return seen;
    }

    // Returns null for an unknown name, and WaitState relies on this to reject bad field names
    // before Holds dereferences the result.
    const std::string* Field(const std::string& name) const
    {
        const std::pair<const char*, const std::string*> fields[] = {
            {"direction", &Direction}, {"word", &Word},       {"meaning", &Meaning}, {"height", &Height},
            {"focus", &Focus},         {"dropped", &Dropped}, {"history", &History}, {"box", &Box},
            {"menu", &Menu},
        };
        for (const auto& [fieldName, value] : fields)
            if (name == fieldName)
                return value;
        return nullptr;
    }

    std::string Line() const
    {
        return Direction + "\t" + Word + "\t" + Meaning + "\t" + Height + "\t" + Focus + "\t" + Dropped + "\t" +
               History + "\t" + Box + "\t" + Menu;
    }

    // Compares the full tab-joined line, so all nine fields must match.
    bool operator==(const Seen& other) const { return Line() == other.Line(); }
};

struct Check {
    std::string Field;
    char Op;
    std::string Value;
};

bool ParseCheck(const std::string& text, Check& check)
{
    // The first operator character ends the field name, so the value may contain any of them:
    // "word^a=b" gives field "word", op '^' and value "a=b". An empty field name is refused.
    size_t at = text.find_first_of("=^!>");
    if (at == std::string::npos || at == 0)
        return false;
    check = {text.substr(0, at), text[at], Utf8(Wide(text.substr(at + 1)))};
    return true;
}

bool Holds(const Check& check, const Seen& seen)
{
    const std::string* value = seen.Field(check.Field);
    switch (check.Op) {
    case '=': return *value == check.Value;
    case '^': return value->rfind(check.Value, 0) == 0;
    case '!': return *value != check.Value;
    // '>' compares as integers, and atoi turns text that is no number into 0.
    default: return std::atoi(value->c_str()) > std::atoi(check.Value.c_str());
    }
}

} // namespace

int PrintPlaces(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    // The first line gives the whole screen in the same left, top, right, bottom layout as the
    // controls.
    std::printf("screen\t0\t0\t%d\t%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    for (const ControlPlace& place : ControlPlaces(translator))
        std::printf("%s\t%s\n", place.Name.c_str(), Rect(place.Screen).c_str());
    return 0;
}

int PrintFocus(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    std::printf("%s\n", FocusedControl(translator).c_str());
    return 0;
}

int PrintHistory(const Args&)
{
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    for (const std::wstring& item : History(translator))
        std::printf("%s\n", OneLine(item).c_str());
    return 0;
}

// Prints the screen rectangle that find gives for the one argument, or fails
// with the reason when the thing is not in sight.
template <class Find>
int PrintPlace(const Args& args, Find find, const char* notInSight)
{
    // Status 2 marks a wrong call, apart from the 1 that Fail gives when the window disagrees.
    if (args.size() != 1)
        return 2;
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    RECT place{};
    if (!find(translator, args[0], place))
        return Fail(notInSight);
    std::printf("%s\n", Rect(place).c_str());
    return 0;
}

int ItemPlace(const Args& args)
{
    return PrintPlace(
        args, [](HWND t, const std::string& item, RECT& r) { return HistoryItemPlace(t, Wide(item), r); },
        "the history is not dropped down with that item in sight");
}

int LinePlace(const Args& args)
{
    return PrintPlace(
        args, [](HWND t, const std::string& line, RECT& r) { return MeaningLinePlace(t, std::stoi(line), r); },
        "the meaning pane does not show that line");
}

int WaitState(const Args& args)
{
    // The first argument is the timeout in seconds, and every further one is a check. Any check
    // that cannot be parsed, or that names an unknown field, makes it a wrong call.
    if (args.empty())
        return 2;
    std::vector<Check> checks(args.size() - 1);
    for (size_t i = 1; i < args.size(); ++i)
        if (!ParseCheck(args[i], checks[i - 1]) || !Seen().Field(checks[i - 1].Field))
            return 2;
    HWND translator = Translator();
    if (!translator)
        return Fail("no translator window");
    auto allHold = [&](const Seen& seen) {
        for (const Check& check : checks)
            if (!Holds(check, seen))
                return false;
        return true;
    };
    // Held, and the same on two looks in a row: the pane has stopped sliding.
    Seen last = Seen::Of(translator);
    // Each look waits 150 ms first, so consecutive snapshots are at least that far apart. With no
    // checks, this waits only for stillness.
    bool held = WaitFor(Seconds(args, 0, 10), [&] {
        Sleep(150);
        Seen now = Seen::Of(translator);
        bool still = now == last && allHold(now);
        last = now;
        return still;
    });
    // The last snapshot is printed whether or not the wait succeeded, to show what was seen.
    std::printf("%s\n", last.Line().c_str());
    if (!held) {
        std::string wanted;
        for (size_t i = 1; i < args.size(); ++i)
            wanted += " " + args[i];
        // For example: "waited 5 s for word=apple".
        return Fail("waited " + args[0] + " s for" + (wanted.empty() ? std::string(" stillness") : wanted));
    }
    return 0;
}
