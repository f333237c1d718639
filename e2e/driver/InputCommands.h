// The commands that serve tests driven by real mouse and keyboard input:
// where to aim, and what the window shows once the input has been taken.
#pragma once

#include "Commands.h"

int PrintPlaces(const Args& args);
int PrintFocus(const Args& args);
int PrintHistory(const Args& args);
int ItemPlace(const Args& args);
int LinePlace(const Args& args);
int WaitState(const Args& args);
