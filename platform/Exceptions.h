// Exceptions with messages: the base class of every error the system raises,
// and the stream, file and range errors of the platform layer.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A read that could not deliver every byte asked for.
class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError("Stream write error") {}
};

// A file that cannot be opened; the message names the file.
class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string& fileName)
        : EStreamError("Cannot open file \"" + fileName + "\"") {}
};

// A count or index outside the range its type allows (a negative table size).
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};
