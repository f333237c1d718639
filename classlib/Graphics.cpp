/*
 * Turns library colours into GDI values and font descriptions into GDI font handles.
 */
#include "Graphics.h"

COLORREF ColorToRGB(TColor color)
{
    // A negative value has the top bit set, so its low byte is a system colour index: clBtnFace
    // gives GetSysColor(COLOR_BTNFACE).
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color);
}

HFONT TFont::CreateHandle() const
{
    return CreateFontW(Height, 0, 0, 0, Bold ? FW_BOLD : FW_NORMAL, FALSE, Underline ? TRUE : FALSE, FALSE,
                       Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH, Name.c_str());
}
