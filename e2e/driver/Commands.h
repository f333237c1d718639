// What every driver command shares: its arguments, how it fails and how it waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

// Prints "FAIL: <why>" and gives the failing exit status, 1.
int Fail(const std::string& why);

// Polls until the condition holds or the seconds are over.
bool WaitFor(double seconds, const std::function<bool()>& condition);

// The argument at the index as seconds, or the fallback when there is none.
double Seconds(const Args& args, size_t index, double fallback);
