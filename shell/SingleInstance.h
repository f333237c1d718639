// Only one instance of the program runs at a time. The guard runs once the
// application object exists and before any of the program's own start-up:
// a second instance asks the first, through a registered message posted to
// all top-level windows, to come to the front, and then ends itself.
#pragma once

#include <windows.h>

#include <string>

void InitializeOneInstance();
// Puts the application window's own procedure back.
void FinalizeOneInstance();

// What the guard decided, for the program and its tests.
bool IsSecondInstance();
const std::string& OneInstanceName();
UINT OneInstanceMessage();
