// lumexc: compiles UTF-8 word lists into the 26 letter files a.dat … z.dat.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses of the compiler.
inline constexpr int CompileOk = 0;
inline constexpr int CompileInputErrors = 1; // the word lists have errors; nothing written
inline constexpr int CompileFailed = 2;      // bad usage, unreadable input, failed write

// args are the command-line arguments after the program name.
int RunCompiler(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
