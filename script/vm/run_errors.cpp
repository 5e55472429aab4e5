/*
 * Turns failures into error codes and codes into text. Tables generated from the header's two
 * lists give each code its name, message and parameter form, and ErrorText builds the final text
 * from them. In the other direction, a native exception is classified by its dynamic type into a
 * TPSConvertedError, which record then passes to the sink, at the exception's own place if it has
 * one. Nothing here keeps mutable state, and a nil sink drops the error.
 */
#include "script/vm/run_errors.h"

#include "script/vm/set_routines.h"

#include <new>

namespace {

enum ParamForm : uint8_t { NoParam, FirstLineParam, WholeParam, ParamInParens, ParamOnly };

struct ErrorKind {
    const char* name;
    TPSRuntimeMessage message;
    ParamForm form;
};

constexpr ErrorKind ErrorKinds[] = {
#define QM_ERROR_KIND(name, value, message, form) {#name, message, form},
    QM_RUNTIME_ERRORS(QM_ERROR_KIND)
#undef QM_ERROR_KIND
};
static_assert(sizeof ErrorKinds / sizeof ErrorKinds[0] == TPSErrorCount);
// The table is indexed by code, so the list must hold the codes 0, 1, 2, ... in order.
constexpr uint8_t ErrorValues[] = {
#define QM_ERROR_VALUE(name, value, message, form) value,
    QM_RUNTIME_ERRORS(QM_ERROR_VALUE)
#undef QM_ERROR_VALUE
};
// Evaluated at compile time: were the list entries for 5 and 6 swapped, ErrorValues[5] would be 6
// and the build would stop, instead of codes silently getting each other's texts.
constexpr bool valuesInOrder() {
    for (uint8_t i = 0; i < TPSErrorCount; ++i)
        if (ErrorValues[i] != i) return false;
    return true;
}
static_assert(valuesInOrder());

constexpr const char* MessageTexts[] = {
#define QM_MESSAGE_TEXT(id, text) text,
    QM_RUNTIME_MESSAGES(QM_MESSAGE_TEXT)
#undef QM_MESSAGE_TEXT
};
static_assert(sizeof MessageTexts / sizeof MessageTexts[0] == TPSRuntimeMessageCount);

// Puts the argument where the message has "%s". The parameter is inserted
// as it is: a "%" in it is not read as a format.
std::string insertParam(std::string_view message, std::string_view arg) {
    std::string out(message);
    size_t at = out.find("%s");
    // Only the first "%s" is replaced, so one inside the argument stays as text; a message without
    // the mark comes back unchanged.
    if (at != std::string::npos) out.replace(at, 2, arg);
    return out;
}

}  // namespace

const char* RuntimeMessageText(TPSRuntimeMessage id) {
    return id < TPSRuntimeMessageCount ? MessageTexts[id] : "";
}

const char* ErrorCodeName(uint8_t code) { return code < TPSErrorCount ? ErrorKinds[code].name : ""; }

std::string ErrorText(uint8_t code, std::string_view param) {
    // Checked before the table is indexed, since the code is a raw byte. Code 30 gives "Unknown
    // error (30)".
    if (code >= TPSErrorCount)
        return std::string(RuntimeMessageText(rps_unknownerror)) + " (" + std::to_string(code) + ")";
    const ErrorKind& kind = ErrorKinds[code];
    const char* message = RuntimeMessageText(kind.message);
    switch (kind.form) {
        case NoParam: return message;
        case FirstLineParam: return insertParam(message, FirstLineOf(param));
        case WholeParam: return insertParam(message, param);
        case ParamInParens:
            if (param.empty()) return message;
            return std::string(message) + " (" + std::string(param) + ")";
        case ParamOnly: return std::string(param);
    }
    return message;
}

std::string RuntimeErrorToText(uint8_t code, std::string_view param) { return ErrorText(code, param); }

void RaiseRuntimeError(TPSErrorSink* sink, TPSError code) {
    if (sink) sink->ReportRuntimeError(code, std::string(), nullptr);
}

TPSConvertedError ConvertNativeException(std::exception_ptr ex) {
    // Rethrowing a null exception_ptr is undefined, so it is answered here as erException with an
    // empty parameter.
    if (!ex) {
        TPSConvertedError out;
        out.Code = erException;
        return out;
    }
    // An exception_ptr cannot be inspected directly; throwing it again is what reveals the type.
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        return ConvertCaughtException(e, ex);
    } catch (...) {
        TPSConvertedError out;
        out.ExceptionObject = ex;
        out.Code = erException;
        return out;
    }
}

// The classes are tried in the order a catch list would take them (the
// more derived first).
TPSConvertedError ConvertCaughtException(const std::exception& e, std::exception_ptr ex) {
    TPSConvertedError out;
    out.ExceptionObject = ex;
    if (const auto* ps = dynamic_cast<const EPSException*>(&e)) {
        out.Code = erCustomError;
        out.Param = ps->what();
        // The message and place copied from the exception stand in for it, so the object is not
        // kept.
        out.ExceptionObject = nullptr;
        out.HasPlace = true;
        out.ProcNo = ps->ProcNo;
        out.Position = ps->Pos;
    } else if (dynamic_cast<const EDivByZero*>(&e) || dynamic_cast<const EZeroDivide*>(&e)) {
        out.Code = ErDivideByZero;
    } else if (dynamic_cast<const EMathError*>(&e)) {
        out.Code = ErMathError;
    } else if (dynamic_cast<const EOutOfMemory*>(&e) || dynamic_cast<const std::bad_alloc*>(&e)) {
        out.Code = erOutOfMemory;
    } else {
        // The message is copied into Param, which erException's text shows in full: "bad cast"
        // becomes "Exception: bad cast".
        out.Code = erException;
        out.Param = e.what();
    }
    return out;
}

namespace {
void record(TPSErrorSink& sink, const TPSConvertedError& e) {
    // HasPlace is set only for an EPSException, whose object was already dropped, hence the
    // nullptr.
    if (e.HasPlace)
        sink.RecordException(e.ProcNo, e.Position, e.Code, e.Param, nullptr);
    else
        sink.ReportRuntimeError(e.Code, e.Param, e.ExceptionObject);
}
}  // namespace

void RecordNativeException(TPSErrorSink* sink, std::exception_ptr ex) {
    if (sink) record(*sink, ConvertNativeException(std::move(ex)));
}

void RecordCaughtNativeException(TPSErrorSink* sink, const std::exception& e, std::exception_ptr ex) {
    if (sink) record(*sink, ConvertCaughtException(e, std::move(ex)));
}
