// Run-time errors of the virtual machine.
//
// The virtual machine does not let exceptions escape while it runs a
// script: every failure becomes a TPSError code, recorded with the
// procedure number and byte-code position where it happened, a parameter
// text and, when a native exception was behind it, that exception. The
// host turns a recorded error into text with RuntimeErrorToText.
#pragma once

#include "core/exceptions.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

class TPSExec;

// The error codes, their one-byte values, the message each text is built
// from and how the parameter takes part in it:
//   NoParam         the message alone, whatever the parameter;
//   FirstLineParam  the parameter's first line in place of "%s";
//   WholeParam      the whole parameter in place of "%s";
//   ParamInParens   the message, then " (" parameter ")" when the parameter
//                   is not empty;
//   ParamOnly       the parameter itself (the message is not used).
// The script-side enumeration TIFException mirrors the values.
#define QM_RUNTIME_ERRORS(X)                                            \
    X(ErNoError, 0, rps_noerror, NoParam)                               \
    X(erCannotImport, 1, rps_cannotimport, FirstLineParam)              \
    X(erInvalidType, 2, rps_invalidtype, NoParam)                       \
    X(ErInternalError, 3, rps_internalerror, NoParam)                   \
    X(erInvalidHeader, 4, rps_invalidheader, NoParam)                   \
    X(erInvalidOpcode, 5, rps_invalidopcode, NoParam)                   \
    X(erInvalidOpcodeParameter, 6, rps_invalidopcodeparameter, NoParam) \
    X(erNoMainProc, 7, rps_nomainproc, NoParam)                         \
    X(erOutOfGlobalVarsRange, 8, rps_outofglobalvarsrange, NoParam)     \
    X(erOutOfProcRange, 9, rps_outofprocrange, NoParam)                 \
    X(ErOutOfRange, 10, rps_outofrange, NoParam)                        \
    X(erOutOfStackRange, 11, rps_outofstackrange, NoParam)              \
    X(ErTypeMismatch, 12, rps_typemismatch, NoParam)                    \
    X(erUnexpectedEof, 13, rps_unexpectedeof, NoParam)                  \
    X(erVersionError, 14, rps_versionerror, NoParam)                    \
    X(ErDivideByZero, 15, rps_dividebyzero, NoParam)                    \
    X(ErMathError, 16, rps_matherror, NoParam)                          \
    X(erCouldNotCallProc, 17, rps_couldnotcallproc, ParamInParens)      \
    X(erOutofRecordRange, 18, rps_outofrecordrange, NoParam)            \
    X(erOutOfMemory, 19, rps_outofmemory, NoParam)                      \
    X(erException, 20, rps_exception, WholeParam)                       \
    X(erNullPointerException, 21, rps_nullpointerexception, NoParam)    \
    X(erNullVariantError, 22, rps_nullvarianterror, NoParam)            \
    X(eInterfaceNotSupported, 23, rps_interfacenotsupported, NoParam)   \
    X(erCustomError, 24, rps_unknownerror, ParamOnly)

enum TPSError : uint8_t {
#define QM_ERROR_ENUM(name, value, message, form) name = value,
    QM_RUNTIME_ERRORS(QM_ERROR_ENUM)
#undef QM_ERROR_ENUM
};
constexpr uint8_t TPSErrorCount = 25;

// The message texts of the run-time unit, in their fixed order. "%s" marks
// where a parameter goes, "%.8x" a code as eight hexadecimal digits.
#define QM_RUNTIME_MESSAGES(X)                                                \
    X(rps_unknownidentifier, "Unknown Identifier")                            \
    X(rps_exception, "Exception: %s")                                         \
    X(rps_invalid, "[Invalid]")                                               \
    X(rps_noerror, "No Error")                                                \
    X(rps_cannotimport, "Cannot Import %s")                                   \
    X(rps_invalidtype, "Invalid Type")                                        \
    X(rps_internalerror, "Internal error")                                    \
    X(rps_invalidheader, "Invalid Header")                                    \
    X(rps_invalidopcode, "Invalid Opcode")                                    \
    X(rps_invalidopcodeparameter, "Invalid Opcode Parameter")                 \
    X(rps_nomainproc, "no Main Proc")                                         \
    X(rps_outofglobalvarsrange, "Out of Global Vars range")                   \
    X(rps_outofprocrange, "Out of Proc Range")                                \
    X(rps_outofrange, "Out Of Range")                                         \
    X(rps_outofstackrange, "Out Of Stack Range")                              \
    X(rps_typemismatch, "Type Mismatch")                                      \
    X(rps_unexpectedeof, "Unexpected End Of File")                            \
    X(rps_versionerror, "Version error")                                      \
    X(rps_dividebyzero, "divide by Zero")                                     \
    X(rps_matherror, "Math error")                                            \
    X(rps_couldnotcallproc, "Could not call proc")                            \
    X(rps_outofrecordrange, "Out of Record Fields Range")                     \
    X(rps_nullpointerexception, "Null Pointer Exception")                     \
    X(rps_nullvarianterror, "Null variant error")                             \
    X(rps_outofmemory, "Out Of Memory")                                       \
    X(rps_interfacenotsupported, "Interface not supported")                   \
    X(rps_unknownerror, "Unknown error")                                      \
    X(rps_invalidvariable, "Invalid variable")                                \
    X(rps_invalidarray, "Invalid array")                                      \
    X(rps_oleerror, "OLE error %.8x")                                         \
    X(rps_unknownprocedure, "Unknown procedure")                              \
    X(rps_notenoughparameters, "Not enough parameters")                       \
    X(rps_invalidparameter, "Invalid parameter")                              \
    X(rps_toomanyparameters, "Too many parameters")                           \
    X(rps_outofstringrange, "Out of string range")                            \
    X(rps_cannotcastinterface, "Cannot cast an interface")                    \
    X(rps_capacitylength, "Capacity < Length")                                \
    X(rps_canonlysendlastitem, "Can only remove last item from stack")        \
    X(rps_nilinterfaceexception, "Nil interface")                             \
    X(rps_unknownmethod, "Unknown method")

enum TPSRuntimeMessage : uint8_t {
#define QM_MESSAGE_ENUM(id, text) id,
    QM_RUNTIME_MESSAGES(QM_MESSAGE_ENUM)
#undef QM_MESSAGE_ENUM
    TPSRuntimeMessageCount
};

// The message's text; "" for a value outside the list.
const char* RuntimeMessageText(TPSRuntimeMessage id);

// The error's name as written in the enumeration ("erOutOfMemory");
// "" for a code outside 0 to 24.
const char* ErrorCodeName(uint8_t code);

// The error's text with the parameter inserted where the code takes one.
// A code outside 0 to 24 (a corrupt record, a newer host's code) gives
// "Unknown error" followed by " (" the number ")".
std::string ErrorText(uint8_t code, std::string_view param);
// The same; the host's text of the executer's last error.
std::string RuntimeErrorToText(uint8_t code, std::string_view param);

// The virtual machine's exception: a script error leaving the executer as
// an exception (a script procedure called by the host with variant
// arguments failed). Its message is the error text.
class EPSException : public Exception {
public:
    EPSException(const std::string& message, TPSExec* exec, uint32_t procNo, uint32_t position)
        : Exception(message), ProcNo(procNo), Pos(position), Exec(exec) {}
    uint32_t ProcNo;
    uint32_t Pos;
    TPSExec* Exec;
};

// No procedure: the error procedure number of an error outside any procedure.
constexpr uint32_t NoErrorProc = 0xFFFFFFFFu;

// The recorded error. The executer owns one and exposes its fields; the
// exception object is any native exception (shared ownership through
// std::exception_ptr: storing a new one, or Clear, lets the old one go).
struct TPSErrorRecord {
    uint32_t ProcNo = NoErrorProc;
    uint32_t Position = 0;
    TPSError Code = ErNoError;
    std::string Param;
    std::exception_ptr ExceptionObject;

    void Store(uint32_t procNo, uint32_t position, TPSError code, std::string param,
               std::exception_ptr exceptionObject) {
        ProcNo = procNo;
        Position = position;
        Code = code;
        Param = std::move(param);
        ExceptionObject = std::move(exceptionObject);
    }
    void Clear() { Store(NoErrorProc, 0, ErNoError, std::string(), nullptr); }
    std::string Text() const { return RuntimeErrorToText(Code, Param); }
};

// Where the value routines and the operators record their errors. The
// executer implements it: ReportRuntimeError records at the current
// procedure and position (after the OnException callback) and
// RecordException at a given place; both then unwind to the innermost
// script exception handler when the code is not ErNoError.
class TPSErrorSink {
public:
    virtual ~TPSErrorSink() = default;
    virtual void RecordException(uint32_t procNo, uint32_t position, TPSError code, const std::string& param,
                                 std::exception_ptr exceptionObject) = 0;
    virtual void ReportRuntimeError(TPSError code, const std::string& param,
                                    std::exception_ptr exceptionObject) = 0;
};

// ReportRuntimeError with an empty parameter and no exception object;
// nothing for a nil sink.
void RaiseRuntimeError(TPSErrorSink* sink, TPSError code);

// A native exception turned into the engine's error:
//   EPSException                     -> erCustomError, its message, its own
//                                       procedure and position (HasPlace),
//                                       no exception object;
//   EDivByZero, EZeroDivide          -> ErDivideByZero;
//   other EMathError                 -> ErMathError;
//   EOutOfMemory, std::bad_alloc     -> erOutOfMemory;
//   any other exception              -> erException with its message
//                                       (empty for a non-exception object).
// Every kind but EPSException keeps the exception object.
struct TPSConvertedError {
    TPSError Code = ErNoError;
    std::string Param;
    std::exception_ptr ExceptionObject;
    bool HasPlace = false;
    uint32_t ProcNo = NoErrorProc;
    uint32_t Position = 0;
};
TPSConvertedError ConvertNativeException(std::exception_ptr ex);
// The same for an exception caught as a std::exception: told from the
// object itself, without throwing it again. ex is the caught exception.
TPSConvertedError ConvertCaughtException(const std::exception& e, std::exception_ptr ex);

// Records a caught native exception on the sink as converted above: an
// EPSException at its own place, any other at the current one. Nothing
// for a nil sink.
void RecordNativeException(TPSErrorSink* sink, std::exception_ptr ex);
void RecordCaughtNativeException(TPSErrorSink* sink, const std::exception& e, std::exception_ptr ex);
