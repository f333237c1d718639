/*
 * Finds the executable's folder through the /proc/self/exe link, and falls back to "." when the
 * link cannot be read or holds no slash.
 */
#include "ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

std::string ProgramFolder()
{
    char path[PATH_MAX];
    // readlink does not end the text with a null, so the length it returns bounds the string.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string full(path, static_cast<std::size_t>(n));
    const std::size_t slash = full.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/prog" the slash is at 0, which gives the root "/" instead of an empty string.
    return slash == 0 ? std::string("/") : full.substr(0, slash);
}

char PathSeparator()
{
    return '/';
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
