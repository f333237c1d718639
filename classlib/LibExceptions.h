// The class library's own errors, each with the message the library reports.
#pragma once

#include "Exceptions.h"

#include <string>

// An INI file that the system refused to write.
class EIniFileException : public Exception {
public:
    explicit EIniFileException(const std::string& fileName)
        : Exception("Unable to write to " + fileName) {}
};

// A stored text that names no value of an enumerated property.
class EPropertyConvertError : public Exception {
public:
    explicit EPropertyConvertError(const std::string& text)
        : Exception("Invalid property element: " + text) {}
};

// The clipboard is held open by another program.
class EClipboardException : public Exception {
public:
    EClipboardException() : Exception("Cannot open clipboard") {}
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
