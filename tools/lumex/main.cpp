// lumex en|fa|check … : the dictionary's lookups in a terminal.
#include "Console.h"
#include "DllSearch.h"
#include "TerminalLookup.h"

#include <iostream>

int main(int argc, char** argv)
{
    RestrictDllSearchToSystemFolder();
    PrepareConsole();
    return RunLumex(Utf8Arguments(argc, argv), std::cout, std::cerr);
}
