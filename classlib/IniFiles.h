// The system's INI files: each read and write goes through the system's INI
// routines, which open and close the file themselves.
#pragma once

#include "CustomIniFile.h"

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const std::string& fileName) : TCustomIniFile(fileName) {}
    // Flushes the system's cache of the file.
    ~TIniFile() override;

    // Entries are read into a 2048-byte buffer: longer values are cut.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void UpdateFile();
};
