// Where the translator's controls stand on the screen, which of them holds
// the keyboard focus and what its history list offers: what a test needs to
// aim real mouse clicks and key presses, read from outside the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ControlPlace {
    std::string Name; // translator, direction, word, word-edit, word-arrow, collapse, pane, list
    RECT Screen{};    // in screen pixels, right and bottom exclusive
};

// The strip's controls that exist and are visible, with the open history list when dropped down.
std::vector<ControlPlace> ControlPlaces(HWND translator);

// The name of the translator's control that has the keyboard focus (as in
// ControlPlaces), "other <class>" for another window of the program, or
// "none" when its thread has no focus window.
std::string FocusedControl(HWND translator);

// The word box's history list, top first.
std::vector<std::wstring> History(HWND translator);
// Whether the history list is dropped down.
bool HistoryDropped(HWND translator);
// The screen place of the meaning pane's line (from 0) when it shows: from its
// first character to the pane's right edge, one line high.
bool MeaningLinePlace(HWND translator, int line, RECT& place);
// The screen place of the dropped-down list's item with this text, when it shows.
bool HistoryItemPlace(HWND translator, const std::wstring& text, RECT& place);
