// The translator window's place beside the taskbar on a 1024 x 768 screen.
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

constexpr int Width = 206;
constexpr int Height = 165;
constexpr TScreenRect FullScreen{0, 0, 1024, 768};

struct TaskbarCase {
    const char* edge;
    TScreenRect taskbar;
    int left;
    int top;
};

class PlacementWithTaskbar : public testing::TestWithParam<TaskbarCase> {};

TEST_P(PlacementWithTaskbar, StandsBesideIt)
{
    const TaskbarCase& c = GetParam();
    TWindowPlace place = PlaceBesideTaskbar(Width, Height, 1024, 768, c.taskbar, FullScreen);
    EXPECT_EQ(place.Left, c.left) << c.edge;
    EXPECT_EQ(place.Top, c.top) << c.edge;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PlacementWithTaskbar,
    testing::Values(
        // Its lowest 2 pixels lie on a bottom taskbar.
        TaskbarCase{"bottom", {0, 738, 1024, 768}, 818, 575},
        // A bar that overhangs the screen by 2 pixels: the window ends at its top edge.
        TaskbarCase{"bottom, overhanging", {-2, 736, 1026, 770}, 818, 571},
        TaskbarCase{"right", {964, 0, 1024, 768}, 758, 603},
        TaskbarCase{"top", {0, 0, 1024, 30}, 818, 603},
        TaskbarCase{"left", {0, 0, 60, 768}, 818, 603}));

TEST(PlacementWithoutTaskbar, TakesTheWorkAreasBottomRightCorner)
{
    struct {
        TScreenRect workArea;
        int left;
        int top;
    } cases[] = {
        {{0, 0, 1024, 738}, 818, 573},  // a bar along the bottom
        {{60, 0, 1024, 768}, 818, 603}, // a bar along the left
        {{0, 0, 964, 768}, 758, 603},   // a bar along the right
        {{0, 0, 1024, 768}, 818, 603},  // no bar at all
    };
    for (const auto& c : cases) {
        TWindowPlace place = PlaceBesideTaskbar(Width, Height, 1024, 768, std::nullopt, c.workArea);
        EXPECT_EQ(place.Left, c.left);
        EXPECT_EQ(place.Top, c.top);
    }
}

} // namespace
