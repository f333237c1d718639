// Where the translator window stands: beside the taskbar, in the corner of
// the primary screen. Portable arithmetic; the caller asks the shell for the
// rectangles.
#pragma once

#include <optional>

struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TWindowPlace {
    int Left = 0;
    int Top = 0;
};

// The window's top-left corner for a window of width x height on a primary
// screen of screenWidth x screenHeight. With the taskbar's rectangle, the
// window stands just left of a taskbar at the right edge and on top of one at
// the bottom edge (reaching 2 pixels into it), else in the screen's corner.
// Without it (the shell could not say), the window takes the bottom-right
// corner of the work area, which already leaves out whatever bars there are.
TWindowPlace PlaceBesideTaskbar(int width, int height, int screenWidth, int screenHeight,
                                const std::optional<TScreenRect>& taskbar, const TScreenRect& workArea);
