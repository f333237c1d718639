// lumex: the dictionary store's two lookups and a check of the letter files,
// with UTF-8 text in and out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr int LumexFound = 0;
inline constexpr int LumexNotFound = 1;
inline constexpr int LumexError = 2;

// The window's preparation of a typed word: ASCII letters lower-cased, bytes
// up to the space trimmed at both ends.
std::string PrepareWord(std::string word);

// args are the command-line arguments after the program name, in UTF-8.
int RunLumex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
