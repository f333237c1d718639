// The title an application carries until the program gives it one: the name
// of its executable without folder and extension, in the form "Lumex".
#pragma once

#include <functional>
#include <string>

// modulePath: the executable's full path in the ANSI code page. lowerRest
// lower-cases, in place, the text after the first character.
std::string DefaultTitleFromModulePath(const std::string& modulePath,
                                       const std::function<void(std::string&)>& lowerRest);
