// Where the running program lives, and how paths are joined on this platform.
#pragma once

#include <string>

// The folder of the running executable, without a trailing separator unless
// the folder is a drive root (C:\) or the file-system root (/).
std::string ProgramFolder();

// The separator between a folder and a name: '\' on Windows, '/' elsewhere.
char PathSeparator();

// Whether a regular file (not a folder) exists at the path.
bool FileExists(const std::string& path);
