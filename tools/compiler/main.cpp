// lumexc WORDLIST... : the dictionary compiler's command line.
#include "Compiler.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunCompiler(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
