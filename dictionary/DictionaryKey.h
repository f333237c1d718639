// The key of the letter files and of the settings names. Its value is a build
// setting (LUMEX_DICTIONARY_KEY in the top-level CMakeLists.txt).
#pragma once

#include <string>

#ifndef LUMEX_DICTIONARY_KEY
#error "LUMEX_DICTIONARY_KEY is set by the build"
#endif

inline const std::string DictionaryKey = LUMEX_DICTIONARY_KEY;
