// What the Wine tests of the shell share: one application object with its
// screen and data module for the whole test program, the small dictionary
// made for the tests, and the errors the application reported.
#pragma once

#include "Application.h"

#include <string>
#include <vector>

// The errors that reached the application's exception handler, oldest first.
extern std::vector<std::string> ReportedErrors;

// The folder of the test dictionary, and a fresh scratch folder.
std::string TestDataFolder();
std::string ScratchFolder(const std::string& name);

// Dispatches every message waiting, as the message loop would.
void PumpMessages();

std::string ReadWholeFile(const std::string& path);
