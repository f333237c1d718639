// The clipboard, opened with the application window as its owner.
#pragma once

#include <string>

class TClipboard {
public:
    // Raises EClipboardException ("Cannot open clipboard") when another
    // program holds it open. Opens nest.
    void Open();
    void Close();
    bool HasFormat(unsigned format) const;
    // The text in the CF_TEXT format (the system's ANSI code page); empty
    // when the format is announced but no data comes.
    std::string AsText();
    void SetAsText(const std::string& text);

private:
    int FOpenRefCount = 0;
};

TClipboard& Clipboard();
