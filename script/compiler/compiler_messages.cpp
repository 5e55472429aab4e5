/*
 * Stores the compiler's messages and turns them into text on demand. The list's add functions
 * create a message with its kind, position, module and parameter; no text is built until a Format
 * method is called, which uses the kind as an index into a table of text identifiers and fills in
 * the parameter. The tables and the enumerations are expanded from the same macro lists, so their
 * order must stay the same for the lookups to hold.
 */
#include "script/compiler/compiler_messages.h"

#include <iterator>

namespace {

// Indexed by the value of TPSCompilerText, whose enumerators come from the same rows.
constexpr const char* CompilerTexts[] = {
#define QM_TEXT_ROW(id, text) text,
    QM_COMPILER_TEXTS(QM_TEXT_ROW)
#undef QM_TEXT_ROW
};
// A row added to the list needs CompilerTextCount raised as well, or the build stops here.
static_assert(std::size(CompilerTexts) == CompilerTextCount);

// The texts of the kind tables: a compiler text, or `custom` for the kinds
// whose short form is their parameter.
enum class KindText : int {
// The same rows in the same order as TPSCompilerText, so a value can be cast from one to the
// other. `custom` follows the last row and has the value 64, which is no valid text index.
#define QM_TEXT_ENUM(id, text) id,
    QM_COMPILER_TEXTS(QM_TEXT_ENUM)
#undef QM_TEXT_ENUM
    custom
};

#define QM_KIND_TEXT(kind, text) KindText::text,
// Entry k belongs to the kind with value k: ecUnknownIdentifier is 0 and finds
// rps_unknownidentifier in the first place.
constexpr KindText ErrorTexts[] = {QM_ERROR_KINDS(QM_KIND_TEXT)};
constexpr KindText HintTexts[] = {QM_HINT_KINDS(QM_KIND_TEXT)};
constexpr KindText WarningTexts[] = {QM_WARNING_KINDS(QM_KIND_TEXT)};
#undef QM_KIND_TEXT
static_assert(std::size(ErrorTexts) == CompilerErrorKindCount);
static_assert(std::size(HintTexts) == CompilerHintKindCount);
static_assert(std::size(WarningTexts) == CompilerWarningKindCount);

// The short form of a kind: its text formatted with the parameter, the
// parameter itself for a custom kind, `unknown` outside the table.
template <size_t N>
std::string shortText(const KindText (&table)[N], unsigned kind, const std::string& param,
                      TPSCompilerText unknown) {
    // The range test must precede the table access, as Kind is a public field that can hold a
    // value outside the enumeration.
    if (kind >= N) return CompilerText(unknown);
    // Handled before the cast below, because `custom` has no counterpart in TPSCompilerText.
    if (table[kind] == KindText::custom) return param;
    // For example, ecDuplicateIdentifier with the parameter "A" gives "Duplicate identifier 'A'".
    return FormatCompilerText(TPSCompilerText(table[kind]), param);
}

}  // namespace

// An identifier outside the table gives an empty string and not null, so the result can go
// straight into a std::string.
const char* CompilerText(TPSCompilerText id) {
    const auto index = size_t(id);
    return index < std::size(CompilerTexts) ? CompilerTexts[index] : "";
}

std::string FormatCompilerText(TPSCompilerText id, std::string_view param) {
    std::string text = CompilerText(id);
    const size_t at = text.find("%s");
    // Only the first "%s" is replaced, and the inserted text is not searched again, so a parameter
    // that itself contains "%s" stays as it is.
    if (at != std::string::npos) text.replace(at, 2, param);
    return text;
}

TPSPascalCompilerErrorType CompilerErrorForParserError(TPSParserErrorKind kind) {
    switch (kind) {
    case iCommentError: return ecCommentError;
    case iStringError: return ecStringError;
    case iCharError: return ecCharError;
    // All other scan errors share the general syntax error.
    default: return ecSyntaxError;
    }
}

// The derived class supplies the kind word and the short text, as in "[Error] MAIN(3:7): Syntax
// error" for row 3, column 7.
std::string TPSPascalCompilerMessage::FormatFullMessage() const {
    return "[" + MessageKindText() + "] " + Module + "(" + std::to_string(Row) + ":" + std::to_string(Col) +
           "): " + FormatShortMessage();
}

// Copies the numbers as they are now; later movement of the parser does not change the message.
void TPSPascalCompilerMessage::SetParserPosition(const TPSPascalParser& parser) {
    Pos = parser.TokenPosition;
    Row = parser.CurrentRow;
    Col = parser.CurrentColumn();
}

// Overwrites the position taken from the parser, for messages about something declared earlier in
// the text.
void TPSPascalCompilerMessage::SetSourcePosition(uint32_t pos, uint32_t row, uint32_t col) {
    Pos = pos;
    Row = row;
    Col = col;
}

std::string TPSPascalCompilerError::MessageKindText() const { return CompilerText(TPSCompilerText::rps_error); }
std::string TPSPascalCompilerHint::MessageKindText() const { return CompilerText(TPSCompilerText::rps_hint); }
std::string TPSPascalCompilerWarning::MessageKindText() const { return CompilerText(TPSCompilerText::rps_warning); }

// Every error kind has a text; "Unknown error" only guards a Kind value
// that lies outside the enumeration.
std::string TPSPascalCompilerError::FormatShortMessage() const {
    return shortText(ErrorTexts, Kind, ParamText, TPSCompilerText::rps_unknownerror);
}
std::string TPSPascalCompilerHint::FormatShortMessage() const {
    return shortText(HintTexts, Kind, ParamText, TPSCompilerText::rps_unknownhint);
}
std::string TPSPascalCompilerWarning::FormatShortMessage() const {
    return shortText(WarningTexts, Kind, ParamText, TPSCompilerText::rps_unknownwarning);
}

// M is the message class and K its kind enumeration. The module and parameter are copied into the
// message, so the views need to last only for the call.
template <class M, class K>
M& TPSCompilerMessageList::add(const TPSPascalParser* parser, std::string_view module, K kind,
                               std::string_view param) {
    auto message = std::make_unique<M>();
    message->Kind = kind;
    if (parser != nullptr) message->SetParserPosition(*parser);
    message->Module = module;
    message->ParamText = param;
    // Taken before the move below empties the pointer. The reference stays valid as the list
    // grows, because the vector holds pointers and the message itself does not move; it ends with
    // Clear.
    M& result = *message;
    messages_.push_back(std::move(message));
    return result;
}

TPSPascalCompilerError& TPSCompilerMessageList::AddErrorMessage(const TPSPascalParser* parser,
                                                                std::string_view module,
                                                                TPSPascalCompilerErrorType kind,
                                                                std::string_view param) {
    return add<TPSPascalCompilerError>(parser, module, kind, param);
}

TPSPascalCompilerHint& TPSCompilerMessageList::AddHintMessage(const TPSPascalParser* parser,
                                                              std::string_view module,
                                                              TPSPascalCompilerHintType kind,
                                                              std::string_view param) {
    return add<TPSPascalCompilerHint>(parser, module, kind, param);
}

TPSPascalCompilerWarning& TPSCompilerMessageList::AddWarningMessage(const TPSPascalParser* parser,
                                                                    std::string_view module,
                                                                    TPSPascalCompilerWarningType kind,
                                                                    std::string_view param) {
    return add<TPSPascalCompilerWarning>(parser, module, kind, param);
}

// Goes by the class of each message, so hints and warnings alone give false.
bool TPSCompilerMessageList::HasErrors() const {
    for (const auto& m : messages_)
        if (dynamic_cast<const TPSPascalCompilerError*>(m.get()) != nullptr) return true;
    return false;
}

// References handed out by the add functions are dangling afterwards. Popping from the back fixes
// the order of destruction, which the vector's own clear does not promise.
void TPSCompilerMessageList::Clear() {
    while (!messages_.empty()) messages_.pop_back();
}
