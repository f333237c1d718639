// Colours and fonts of the controls.
#pragma once

#include <windows.h>

#include <string>

// A colour: an RGB value (0x00BBGGRR) or, with the top bit set, a system colour.
using TColor = int;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBtnFace = static_cast<int>(0x80000000u | COLOR_BTNFACE);
inline constexpr TColor clWindow = static_cast<int>(0x80000000u | COLOR_WINDOW);
inline constexpr TColor clWindowText = static_cast<int>(0x80000000u | COLOR_WINDOWTEXT);
inline constexpr TColor clHighlight = static_cast<int>(0x80000000u | COLOR_HIGHLIGHT);
inline constexpr TColor clInfoBk = static_cast<int>(0x80000000u | COLOR_INFOBK);
inline constexpr TColor clInfoText = static_cast<int>(0x80000000u | COLOR_INFOTEXT);

COLORREF ColorToRGB(TColor color);

struct TFont {
    std::wstring Name = L"Tahoma";
    int Height = -11; // in pixels of the screen; negative: character height
    BYTE Charset = DEFAULT_CHARSET;
    bool Bold = false;
    bool Underline = false;
    TColor Color = clWindowText;

    HFONT CreateHandle() const;
};
