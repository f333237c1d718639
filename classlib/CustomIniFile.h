// An INI file seen as sections of named text entries. The system's INI
// routines stand behind TIniFile; other stores can stand behind the same face.
#pragma once

#include <string>

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const { return FFileName; }
    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& defaultValue) = 0;
    // Raises EIniFileException when the store refuses the write.
    virtual void WriteString(const std::string& section, const std::string& ident,
                             const std::string& value) = 0;

private:
    std::string FFileName;
};
