/*
 * Finds the executable's folder by cutting its module path at the last backslash or slash, and
 * tells files from folders by their attributes.
 */
#include "ProgramFolder.h"

#include <windows.h>

std::string ProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, n);
    const std::size_t slash = full.find_last_of("\\/");
    // With no separator at all, the whole module path is returned as it is.
    if (slash == std::string::npos)
        return full;
    std::string folder = full.substr(0, slash);
    // A drive root keeps its own separator: "C:\".
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';
    return folder;
}

char PathSeparator()
{
    return '\\';
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, and a folder carries the directory attribute;
    // both count as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
