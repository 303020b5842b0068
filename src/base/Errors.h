// Every failure in Tessarin is an exception whose only payload is its message:
// what() returns exactly the text the user is shown.
#pragma once

#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace tessarin {

// The operating system's own text for an errno value, safe on any thread
// (strerror is not): SystemErrorText(ENOENT) -> "No such file or directory".
inline std::string SystemErrorText(int Error) {
    char Buffer[256];
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    return strerror_r(Error, Buffer, sizeof Buffer); // the GNU form returns the text
#elif defined(_WIN32)
    return strerror_s(Buffer, sizeof Buffer, Error) == 0 ? Buffer : "Unknown error";
#else
    return strerror_r(Error, Buffer, sizeof Buffer) == 0 ? Buffer : "Unknown error";
#endif
}

class EError : public std::exception {
public:
    explicit EError(std::string Message) : FMessage(std::move(Message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A matrix whose shape does not fit the operation.
class EMatrixError : public EError {
public:
    using EError::EError;
};

// The three faults of element arithmetic.
class EMathError : public EError {
public:
    using EError::EError;
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

} // namespace tessarin
