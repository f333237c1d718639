// The settings file and the small path, title and version routines of the
// program. Names in the settings file are scrambled with a key.
#pragma once

#include "Component.h"

#include <cstdint>
#include <string>

// Adds key bytes to the first count bytes of the buffer, the key repeating;
// an empty key leaves the bytes alone.
void ScrambleBuffer(const std::string& key, void* buffer, std::uint32_t count);
// A scrambled copy of the text.
std::string ScrambleText(const std::string& key, const std::string& text);

// The folder of an executable's full path: the last component and the
// separator before it removed, a drive root keeping its separator.
std::string FolderOfPath(const std::string& path);
// folder + "\" + title + "." + extension.
std::string JoinAppFilePath(const std::string& folder, const std::string& title, const std::string& extension);

#ifdef _WIN32
// Writes the published property of the component to the INI file (empty path:
// DefaultIniPath) under names scrambled with the key. A read-only file is left
// alone, silently.
void SaveActionProperty(TComponent* component, const std::string& propertyName,
                        const std::string& key, const std::string& iniPath);
// Reads it back, the property's current value standing in for a missing entry.
void LoadActionProperty(TComponent* component, const std::string& propertyName,
                        const std::string& key, const std::string& iniPath);

std::string AppTitle();
std::string AppDir();
std::string AppFilePath(const std::string& extension);
std::string DefaultIniPath();
// "major.minor" of the file's version resource (empty path: the executable),
// or empty when it has none.
std::string FileVersionText(const std::string& path);
#endif
