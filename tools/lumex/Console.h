// The terminal's side of lumex: arguments in UTF-8 and a console that shows
// UTF-8 output. On Windows the console is switched to UTF-8 and the arguments
// are taken from the wide command line; elsewhere both are UTF-8 already.
#pragma once

#include <string>
#include <vector>

void PrepareConsole();
std::vector<std::string> Utf8Arguments(int argc, char** argv);
