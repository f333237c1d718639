/*
 * Cuts the path after its last backslash and before the first dot of the rest, then applies
 * lowerRest: "C:\Apps\LUMEX.EXE" becomes "LUMEX" before lowerRest runs.
 */
#include "ApplicationTitle.h"

std::string DefaultTitleFromModulePath(const std::string& modulePath,
                                       const std::function<void(std::string&)>& lowerRest)
{
    std::string title = modulePath;
    const std::size_t slash = title.rfind('\\');
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    const std::size_t dot = title.find('.');
    if (dot != std::string::npos)
        title.erase(dot);
    lowerRest(title);
    return title;
}
