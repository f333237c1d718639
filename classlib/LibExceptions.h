// The class library's own errors, each with the message the library reports.
#pragma once

#include "Exceptions.h"

#include <string>

// A Win32 call that failed. The message is the library's own text; the
// system's error code and its description travel with it.
class EWin32Error : public Exception {
public:
    EWin32Error(const std::string& message, unsigned long code);
    unsigned long Code() const { return FCode; }
    // The system's description of the code in UTF-8, without the line break
    // the system ends it with; empty when the system has none.
    const std::string& SystemText() const { return FSystemText; }

private:
    unsigned long FCode;
    std::string FSystemText;
};

// Raises EWin32Error with the calling thread's last error, taken at once.
[[noreturn]] void RaiseLastWin32Error(const std::string& message);

// An INI file that the system refused to write.
class EIniFileException : public EWin32Error {
public:
    EIniFileException(const std::string& fileName, unsigned long code)
        : EWin32Error("Unable to write to " + fileName, code) {}
};

// A stored text that names no value of an enumerated property.
class EPropertyConvertError : public Exception {
public:
    explicit EPropertyConvertError(const std::string& text)
        : Exception("Invalid property element: " + text) {}
};

// The clipboard is held open by another program.
class EClipboardException : public EWin32Error {
public:
    explicit EClipboardException(unsigned long code) : EWin32Error("Cannot open clipboard", code) {}
    // With the calling thread's last error.
    EClipboardException();
};

// An operation the control cannot do in its present state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A silent exception: it ends what is running without an error box.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};
