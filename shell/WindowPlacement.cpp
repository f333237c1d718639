#include "WindowPlacement.h"

TWindowPlace PlaceBesideTaskbar(int width, int height, int screenWidth, int screenHeight,
                                const std::optional<TScreenRect>& taskbar, const TScreenRect& workArea)
{
    if (!taskbar)
        return {workArea.Right - width, workArea.Bottom - height};

    // The two tests are independent: each looks at one coordinate of the
    // rectangle only, whatever edge the taskbar really holds.
    const TScreenRect& bar = *taskbar;
    TWindowPlace place;
    place.Left = bar.Left <= 0 ? screenWidth - width : bar.Left - width;
    place.Top = bar.Top <= 0 ? screenHeight - height : screenHeight - (bar.Bottom - bar.Top) - height + 2;
    return place;
}
