/*
 * Connects components to the program's INI file and supplies path, title and version text for the
 * running executable. Saving and loading open the file anew on each call, build the system's text
 * forms and hand off to the property routines. The settings path defaults to the executable's
 * folder plus the application title and the ini extension. The version functions are looked up in
 * the system's version DLL on first use.
 */
#include "SettingsFile.h"

#include "Application.h"
#include "IniFiles.h"
#include "PropertySettings.h"
#include "SystemLibrary.h"
#include "Win32Text.h"

#include <windows.h>

#include <vector>

namespace {

// The text forms of this system: the user's decimal separator, the ANSI code page.
TTextForms SystemTextForms()
{
    TTextForms forms;
    char separator[8] = {};
    // GetLocaleInfoA counts the terminating null, so a result above 1 means at least one
    // character. Only the first character is used, and on failure the TTextForms default stays.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 1)
        forms.DecimalSeparator = separator[0];
    forms.WideToAnsi = [](const std::wstring& text) { return WideToAnsi(text); };
    forms.AnsiToWide = [](const std::string& text) { return AnsiToWide(text); };
    return forms;
}

bool IsReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing file counts as writable so that saving can create it, and a directory never counts
    // as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace

void SaveActionProperty(TComponent* component, const std::string& propertyName, const std::string& key,
                        const std::string& iniPath)
{
    const std::string path = iniPath.empty() ? DefaultIniPath() : iniPath;
    // Only saving checks this: a read-only file is skipped without an error, while loading reads
    // it as usual.
    if (IsReadOnlyFile(path))
        return;
    TIniFile ini(path);
    WritePropertyEntry(ini, component, propertyName, SettingNames(component->Name(), propertyName, key),
                       SystemTextForms());
}

void LoadActionProperty(TComponent* component, const std::string& propertyName, const std::string& key,
                        const std::string& iniPath)
{
    const std::string path = iniPath.empty() ? DefaultIniPath() : iniPath;
    TIniFile ini(path);
    ReadPropertyEntry(ini, component, propertyName, SettingNames(component->Name(), propertyName, key),
                      SystemTextForms());
}

std::string AppTitle()
{
    return Application->Title();
}

std::string AppDir()
{
    char path[MAX_PATH + 1] = {};
    // The zeroed buffer is one longer than the size passed, so the name stays null-terminated even
    // when cut short.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOfPath(path);
}

std::string AppFilePath(const std::string& extension)
{
    // The application title, not the executable's name, names the file: C:\Apps\lumex.exe with the
    // title LUMEX gives C:\Apps\LUMEX.ini.
    return JoinAppFilePath(AppDir(), AppTitle(), extension);
}

std::string DefaultIniPath()
{
    return AppFilePath("ini");
}

namespace {

// The version-resource functions, taken from the system's version DLL at first use.
struct VersionFunctions {
    decltype(&GetFileVersionInfoSizeA) InfoSize;
    decltype(&GetFileVersionInfoA) Info;
    decltype(&VerQueryValueA) QueryValue;
    bool Present() const { return InfoSize != nullptr && Info != nullptr && QueryValue != nullptr; }
};

const VersionFunctions& Version()
{
    // As function-local statics, the DLL is loaded and the three lookups made once, on the first
    // call, and kept until the process ends.
    static const TSystemLibrary library(L"version.dll");
    static const VersionFunctions functions{
        library.Find<decltype(GetFileVersionInfoSizeA)>("GetFileVersionInfoSizeA"),
        library.Find<decltype(GetFileVersionInfoA)>("GetFileVersionInfoA"),
        library.Find<decltype(VerQueryValueA)>("VerQueryValueA")};
    return functions;
}

} // namespace

std::string FileVersionText(const std::string& path)
{
    std::string file = path;
    if (file.empty()) {
        char module[MAX_PATH + 1] = {};
        GetModuleFileNameA(nullptr, module, MAX_PATH);
        file = module;
    }
    const VersionFunctions& version = Version();
    // If any of the three lookups failed, there is no version text at all.
    if (!version.Present())
        return std::string();
    DWORD handle = 0;
    const DWORD size = version.InfoSize(file.c_str(), &handle);
    if (size == 0)
        return std::string();
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!version.Info(file.c_str(), handle, size, data.data()) ||
        !version.QueryValue(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || info == nullptr)
        return std::string();
    char text[32];
    // The high and low words of dwFileVersionMS are taken as the two numbers, so 0x00020005 gives
    // 2.5.
    wsprintfA(text, "%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS));
    return text;
}
