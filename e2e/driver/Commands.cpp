/*
 * Helpers shared by the driver's commands: reporting a failure, polling with a deadline, and
 * reading a seconds argument.
 */
#include "Commands.h"

#include <windows.h>

#include <cstdio>

int Fail(const std::string& why)
{
    std::printf("FAIL: %s\n", why.c_str());
    return 1;
}

bool WaitFor(double seconds, const std::function<bool()>& condition)
{
    DWORD end = GetTickCount() + DWORD(seconds * 1000);
    for (;;) {
        if (condition())
            return true;
        // Casting the unsigned difference to int keeps the test correct when the tick count wraps.
        if (int(GetTickCount() - end) >= 0)
            return false;
        Sleep(50);
    }
}

double Seconds(const Args& args, size_t index, double fallback)
{
    return args.size() > index ? std::stod(args[index]) : fallback;
}
