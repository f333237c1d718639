// Finding Lumex's windows and reading what they show, the way any other
// program on the desktop can: by window text, class and style.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The translator window's caption.
inline constexpr wchar_t TranslatorCaption[] = L"Kestrivane Dictionary";

// Every top-level window with the translator's caption (a second instance
// has one too while it runs, hidden).
std::vector<HWND> TranslatorWindows();
// The one visible translator window, or null.
HWND VisibleTranslator();
// The translator window, visible or not, of the first instance: the one
// whose tray icon exists, else the only one; null when there is none.
HWND Translator();

// The window's text through WM_GETTEXT, which works across processes.
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// The first descendant of the given class (any, when null) that satisfies the predicate.
HWND FindDescendant(HWND parent, const wchar_t* className, bool (*accept)(HWND) = nullptr);

// What the user sees of the translator window.
struct TranslatorState {
    std::wstring Direction; // the direction button's caption
    std::wstring Word;      // the word box
    std::wstring Meaning;   // the meaning pane
    int PaneHeight = 0;     // 0 when the pane is shut
};

HWND WordBox(HWND translator);
HWND WordBoxEdit(HWND translator);
HWND MeaningPane(HWND translator);
HWND DirectionButton(HWND translator);
// The fold button at the strip's right end.
HWND CollapseButton(HWND translator);
TranslatorState ReadState(HWND translator);
// One tab-separated line: direction, word, meaning (line breaks as \n), pane height.
std::string StateLine(const TranslatorState& state);

// The open pop-up menu (the tray menu, a context menu), or null.
HWND OpenMenuWindow();

// A visible top-level window of another process that holds a child whose
// text begins with the prefix: how the About box is found.
HWND FindWindowWithChildText(const std::wstring& prefix, HWND exclude = nullptr);

// Whether the shell's notification area holds the translator's icon (id 1):
// the shell accepts a change to an icon only when it exists.
bool TrayIconPresent(HWND translator);

// Processes whose executable file name equals the name, ignoring case.
int CountProcesses(const wchar_t* exeName);
