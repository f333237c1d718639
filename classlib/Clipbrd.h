// The clipboard, opened with the application window as its owner.
#pragma once

#include <string>

class TClipboard {
public:
    // Raises EClipboardException ("Cannot open clipboard", with the system's
    // reason) when another program holds it open. Opens nest.
    void Open();
    void Close();
    bool HasFormat(unsigned format) const;
    // The text in the CF_TEXT format (the system's ANSI code page): up to the
    // first zero byte, and never past the end of the memory block that holds
    // it. Empty when the format is announced but no data comes.
    std::string AsText();
    void SetAsText(const std::string& text);

private:
    int FOpenRefCount = 0;
};

TClipboard& Clipboard();

// Holds the clipboard open for as long as it lives: opened in the
// constructor, closed again in the destructor whatever is thrown in between.
class TClipboardGuard {
public:
    explicit TClipboardGuard(TClipboard& clipboard) : FClipboard(clipboard) { FClipboard.Open(); }
    ~TClipboardGuard() { FClipboard.Close(); }
    TClipboardGuard(const TClipboardGuard&) = delete;
    TClipboardGuard& operator=(const TClipboardGuard&) = delete;

private:
    TClipboard& FClipboard;
};
