// The key of the letter files and of the settings names. Its value is a build
// setting (LUMEX_DICTIONARY_KEY in the top-level CMakeLists.txt), which the
// build checks and writes into DictionaryKeyValue.h.
#pragma once

#include "DictionaryKeyValue.h"

#include <string>

inline const std::string DictionaryKey = LUMEX_DICTIONARY_KEY;
