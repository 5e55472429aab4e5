// What the compiler has to say about a script: errors, hints and warnings,
// each with the module, row, column and character position where it arose
// and one parameter text; and the exception that the compiler's
// registration interface raises when it is misused.
#pragma once

#include "core/exceptions.h"
#include "script/compiler/tokenizer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Every text of the compiler, in its fixed order: identifier, text. "%s"
// stands for the one parameter (a name or the message's parameter text).
#define QM_COMPILER_TEXTS(X)                                                                  \
    X(rps_onuseeventonly, "This function can only be called from within the OnUses event")    \
    X(rps_unabletoregisterfunction, "Unable to register function %s")                         \
    X(rps_unabletoregisterconst, "Unable to register constant %s")                            \
    X(rps_invalidtypeforvar, "Invalid type for variable %s")                                  \
    X(rps_invalidtype, "Invalid Type")                                                        \
    X(rps_unabletoregistertype, "Unable to register type %s")                                 \
    X(rps_unknowninterface, "Unknown interface: %s")                                          \
    X(rps_constantvaluemismatch, "Constant Value Type Mismatch")                              \
    X(rps_constantvaluenotassigned, "Constant Value is not assigned")                         \
    X(rps_error, "Error")                                                                     \
    X(rps_unknownidentifier, "Unknown identifier '%s'")                                       \
    X(rps_identifierexpected, "Identifier expected")                                          \
    X(rps_commenterror, "Comment error")                                                      \
    X(rps_stringerror, "String error")                                                        \
    X(rps_charerror, "Char error")                                                            \
    X(rps_syntaxerror, "Syntax error")                                                        \
    X(rps_eof, "Unexpected end of file")                                                      \
    X(rps_semicolonexpected, "Semicolon (';') expected")                                      \
    X(rps_beginexpected, "'BEGIN' expected")                                                  \
    X(rps_periodexpected, "period ('.') expected")                                            \
    X(rps_duplicateident, "Duplicate identifier '%s'")                                        \
    X(rps_colonexpected, "colon (':') expected")                                              \
    X(rps_unknowntype, "Unknown type '%s'")                                                   \
    X(rps_closeroundexpected, "Close round expected")                                         \
    X(rps_typemismatch, "Type mismatch")                                                      \
    X(rps_internalerror, "Internal error (%s)")                                               \
    X(rps_assignmentexpected, "Assignment expected")                                          \
    X(rps_thenexpected, "'THEN' expected")                                                    \
    X(rps_doexpected, "'DO' expected")                                                        \
    X(rps_noresult, "No result")                                                              \
    X(rps_openroundexpected, "open round ('(')expected")                                      \
    X(rps_commaexpected, "comma (',') expected")                                              \
    X(rps_toexpected, "'TO' expected")                                                        \
    X(rps_isexpected, "is ('=') expected")                                                    \
    X(rps_ofexpected, "'OF' expected")                                                        \
    X(rps_closeblockexpected, "Close block(']') expected")                                    \
    X(rps_variableexpected, "Variable Expected")                                              \
    X(rps_stringexpected, "String Expected")                                                  \
    X(rps_endexpected, "'END' expected")                                                      \
    X(rps_unsetlabel, "Label '%s' not set")                                                   \
    X(rps_notinloop, "Not in a loop")                                                         \
    X(rps_invalidjump, "Invalid jump")                                                        \
    X(rps_openblockexpected, "Open Block ('[') expected")                                     \
    X(rps_writeonlyproperty, "Write-only property")                                           \
    X(rps_readonlyproperty, "Read-only property")                                             \
    X(rps_classtypeexpected, "Class type expected")                                           \
    X(rps_dividebyzero, "Divide by Zero")                                                     \
    X(rps_matherror, "Math Error")                                                            \
    X(rps_unsatisfiedforward, "Unsatisfied Forward %s")                                       \
    X(rps_forwardparametermismatch, "Forward Parameter Mismatch")                             \
    X(rps_invalidnumberofparameter, "Invalid number of parameters")                           \
    X(rps_unknownerror, "Unknown error")                                                      \
    X(rps_hint, "Hint")                                                                       \
    X(rps_variablenotused, "Variable '%s' never used")                                        \
    X(rps_functionnotused, "Function '%s' never used")                                        \
    X(rps_unknownhint, "Unknown hint")                                                        \
    X(rps_warning, "Warning")                                                                 \
    X(rps_calculationalwaysevaluatesto, "Calculation always evaluates to %s")                 \
    X(rps_isnotneeded, "%s is not needed")                                                    \
    X(rps_abstractclass, "Abstract Class Construction")                                       \
    X(rps_unknownwarning, "Unknown warning")                                                  \
    X(rps_notarrayproperty, "Not an array property")                                          \
    X(rps_notproperty, "Not a property")                                                      \
    X(rps_unknownproperty, "Unknown Property")

enum class TPSCompilerText : uint8_t {
#define QM_TEXT_ENUM(id, text) id,
    QM_COMPILER_TEXTS(QM_TEXT_ENUM)
#undef QM_TEXT_ENUM
};
constexpr int CompilerTextCount = 64;

// The text itself, with "%s" unreplaced.
const char* CompilerText(TPSCompilerText id);
// The text with its "%s" replaced by param; a text without "%s" ignores it.
std::string FormatCompilerText(TPSCompilerText id, std::string_view param);

// Message kinds: kind, the text of its short form. The custom kinds have no
// text of their own: their short form is the parameter text itself.
#define QM_ERROR_KINDS(X)                                  \
    X(ecUnknownIdentifier, rps_unknownidentifier)          \
    X(ecIdentifierExpected, rps_identifierexpected)        \
    X(ecCommentError, rps_commenterror)                    \
    X(ecStringError, rps_stringerror)                      \
    X(ecCharError, rps_charerror)                          \
    X(ecSyntaxError, rps_syntaxerror)                      \
    X(ecUnexpectedEndOfFile, rps_eof)                      \
    X(ecSemicolonExpected, rps_semicolonexpected)          \
    X(ecBeginExpected, rps_beginexpected)                  \
    X(ecPeriodExpected, rps_periodexpected)                \
    X(ecDuplicateIdentifier, rps_duplicateident)           \
    X(ecColonExpected, rps_colonexpected)                  \
    X(ecUnknownType, rps_unknowntype)                      \
    X(ecCloseRoundExpected, rps_closeroundexpected)        \
    X(ecTypeMismatch, rps_typemismatch)                    \
    X(ecInternalError, rps_internalerror)                  \
    X(ecAssignmentExpected, rps_assignmentexpected)        \
    X(ecThenExpected, rps_thenexpected)                    \
    X(ecDoExpected, rps_doexpected)                        \
    X(ecNoResult, rps_noresult)                            \
    X(ecOpenRoundExpected, rps_openroundexpected)          \
    X(ecCommaExpected, rps_commaexpected)                  \
    X(ecToExpected, rps_toexpected)                        \
    X(ecIsExpected, rps_isexpected)                        \
    X(ecOfExpected, rps_ofexpected)                        \
    X(ecCloseBlockExpected, rps_closeblockexpected)        \
    X(ecVariableExpected, rps_variableexpected)            \
    X(ecStringExpected, rps_stringexpected)                \
    X(ecEndExpected, rps_endexpected)                      \
    X(ecUnSetLabel, rps_unsetlabel)                        \
    X(ecNotInLoop, rps_notinloop)                          \
    X(ecInvalidJump, rps_invalidjump)                      \
    X(ecOpenBlockExpected, rps_openblockexpected)          \
    X(ecWriteOnlyProperty, rps_writeonlyproperty)          \
    X(ecReadOnlyProperty, rps_readonlyproperty)            \
    X(ecClassTypeExpected, rps_classtypeexpected)          \
    X(ecCustomError, custom)                               \
    X(ecDivideByZero, rps_dividebyzero)                    \
    X(ecMathError, rps_matherror)                          \
    X(ecUnsatisfiedForward, rps_unsatisfiedforward)        \
    X(ecForwardParameterMismatch, rps_forwardparametermismatch) \
    X(ecInvalidnumberOfParameters, rps_invalidnumberofparameter)

#define QM_HINT_KINDS(X)                        \
    X(ehVariableNotUsed, rps_variablenotused)   \
    X(ehFunctionNotUsed, rps_functionnotused)   \
    X(ehCustomHint, custom)

#define QM_WARNING_KINDS(X)                                            \
    X(ewCalculationAlwaysEvaluatesTo, rps_calculationalwaysevaluatesto) \
    X(ewIsNotNeeded, rps_isnotneeded)                                  \
    X(ewAbstractClass, rps_abstractclass)                              \
    X(ewCustomWarning, custom)

#define QM_KIND_ENUM(kind, text) kind,
enum TPSPascalCompilerErrorType : uint8_t { QM_ERROR_KINDS(QM_KIND_ENUM) };
enum TPSPascalCompilerHintType : uint8_t { QM_HINT_KINDS(QM_KIND_ENUM) };
enum TPSPascalCompilerWarningType : uint8_t { QM_WARNING_KINDS(QM_KIND_ENUM) };
#undef QM_KIND_ENUM

constexpr int CompilerErrorKindCount = 42;
constexpr int CompilerHintKindCount = 3;
constexpr int CompilerWarningKindCount = 4;

// The error a scan error of the tokenizer becomes.
TPSPascalCompilerErrorType CompilerErrorForParserError(TPSParserErrorKind kind);

// One message. Row, column and position are those of the token that was
// current when the message was made; the preprocessor's line map later
// moves them (and sets Module) to the file the text came from.
class TPSPascalCompilerMessage {
public:
    virtual ~TPSPascalCompilerMessage() = default;

    // "Error", "Hint" or "Warning".
    virtual std::string MessageKindText() const = 0;
    virtual std::string FormatShortMessage() const = 0;
    // "[Error] module(row:col): short text".
    std::string FormatFullMessage() const;

    void SetParserPosition(const TPSPascalParser& parser);
    void SetSourcePosition(uint32_t pos, uint32_t row, uint32_t col);

    uint32_t Row = 0;  // 1-based
    uint32_t Col = 0;  // 1-based
    std::string Module;
    std::string ParamText;
    uint32_t Pos = 0;  // 0-based, in the text that was compiled
};

class TPSPascalCompilerError : public TPSPascalCompilerMessage {
public:
    std::string MessageKindText() const override;
    std::string FormatShortMessage() const override;
    TPSPascalCompilerErrorType Kind = ecUnknownIdentifier;
};

class TPSPascalCompilerHint : public TPSPascalCompilerMessage {
public:
    std::string MessageKindText() const override;
    // A Kind outside the enumeration gives "Unknown hint".
    std::string FormatShortMessage() const override;
    TPSPascalCompilerHintType Kind = ehVariableNotUsed;
};

class TPSPascalCompilerWarning : public TPSPascalCompilerMessage {
public:
    std::string MessageKindText() const override;
    // A Kind outside the enumeration gives "Unknown warning".
    std::string FormatShortMessage() const override;
    TPSPascalCompilerWarningType Kind = ewCalculationAlwaysEvaluatesTo;
};

// The compiler's messages in the order in which they arose. The list owns
// them. Each new message takes its position from the parser given (the
// compiler's main parser); without one it stands at position 0, row 0,
// column 0.
class TPSCompilerMessageList {
public:
    TPSCompilerMessageList() = default;
    TPSCompilerMessageList(const TPSCompilerMessageList&) = delete;
    TPSCompilerMessageList& operator=(const TPSCompilerMessageList&) = delete;

    TPSPascalCompilerError& AddErrorMessage(const TPSPascalParser* parser, std::string_view module,
                                            TPSPascalCompilerErrorType kind, std::string_view param);
    TPSPascalCompilerHint& AddHintMessage(const TPSPascalParser* parser, std::string_view module,
                                          TPSPascalCompilerHintType kind, std::string_view param);
    TPSPascalCompilerWarning& AddWarningMessage(const TPSPascalParser* parser, std::string_view module,
                                                TPSPascalCompilerWarningType kind, std::string_view param);

    uint32_t GetMessageCount() const { return uint32_t(messages_.size()); }
    // nullptr when the index is out of range.
    TPSPascalCompilerMessage* GetMessageItem(uint32_t index) const {
        return index < messages_.size() ? messages_[index].get() : nullptr;
    }
    bool HasErrors() const;
    // Frees every message, the last first.
    void Clear();
    ~TPSCompilerMessageList() { Clear(); }

private:
    template <class M, class K>
    M& add(const TPSPascalParser* parser, std::string_view module, K kind, std::string_view param);

    std::vector<std::unique_ptr<TPSPascalCompilerMessage>> messages_;
};

// Raised by the compiler's registration interface only (a call outside a
// compile, a declaration it cannot accept); script errors are messages.
class EPSCompilerException : public Exception {
public:
    using Exception::Exception;
    // The compiler text, with the offending name in place of its "%s".
    explicit EPSCompilerException(TPSCompilerText text, std::string_view name = {})
        : Exception(FormatCompilerText(text, name)) {}
};
