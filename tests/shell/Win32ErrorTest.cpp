// A failing Win32 call as the class library reports it: its own message, with
// the system's code and description beside it.
#include "LibExceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Win32Error, KeepsTheLibrarysMessageAndCarriesTheSystemsCodeAndText)
{
    SetLastError(ERROR_ACCESS_DENIED);
    try {
        RaiseLastWin32Error("Cannot open clipboard");
        FAIL() << "nothing raised";
    } catch (const EWin32Error& error) {
        EXPECT_STREQ(error.what(), "Cannot open clipboard");
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
        ASSERT_FALSE(error.SystemText().empty());
        EXPECT_NE(error.SystemText().back(), '\n');
        EXPECT_NE(error.SystemText().back(), '\r');
    }
}

TEST(Win32Error, ACodeTheSystemCannotDescribeHasNoText)
{
    const EWin32Error error("Cannot create window", 0x2FFFFFFF);
    EXPECT_EQ(error.Code(), 0x2FFFFFFFul);
    EXPECT_EQ(error.SystemText(), "");
}

} // namespace
