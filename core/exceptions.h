// The program's own exception hierarchy. Pascal-style failures inside
// native code are these exceptions; they are caught at the subsystem
// boundaries (the level reader, the compiler's registration window, the
// virtual machine's native calls) and turned into messages or error codes.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

// Base of every failure raised by this program's code.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// File creation, reading and writing failures.
class EInOutError : public Exception { using Exception::Exception; };
// Text that does not convert to a number.
class EConvertError : public Exception { using Exception::Exception; };
// How every subsystem words memory running out.
constexpr const char* OutOfMemoryMessage = "Out of memory";
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception(OutOfMemoryMessage) {}
};
// Integer arithmetic failures.
class EIntError : public Exception { using Exception::Exception; };
class EDivByZero : public EIntError { using EIntError::EIntError; };
// Floating-point arithmetic failures; float division by zero has its own class.
class EMathError : public Exception { using Exception::Exception; };
class EZeroDivide : public EMathError { using EMathError::EMathError; };

// The text that reports a caught exception to a user: std::bad_alloc's own
// text ("std::bad_alloc") says nothing to one. Allocates nothing, so it can
// be used while memory is short.
inline const char* ExceptionText(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return OutOfMemoryMessage;
    return e.what();
}
