// Every failure in Tessarin is an exception whose only payload is its message:
// what() returns exactly the text the user is shown.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tessarin {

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
