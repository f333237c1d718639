/*
 * Reads and writes INI entries through the system's private-profile routines, naming the file by
 * FileName on every call. Destroying the object flushes the system's cached copy of the file.
 */
#include "IniFiles.h"

#include "LibExceptions.h"

#include <windows.h>

TIniFile::~TIniFile()
{
    UpdateFile();
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue)
{
    char buffer[2048];
    const DWORD n = GetPrivateProfileStringA(section.c_str(), ident.c_str(), defaultValue.c_str(), buffer,
                                             sizeof buffer, FileName().c_str());
    // The returned count leaves out the terminating null, so the string holds just the copied
    // characters, or the default when the entry is missing.
    return std::string(buffer, n);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), FileName().c_str())) {
        const DWORD code = GetLastError();
        throw EIniFileException(FileName(), code);
    }
}

void TIniFile::UpdateFile()
{
    // With section, key and value all null, the system writes its cached copy of the file to disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, FileName().c_str());
}
