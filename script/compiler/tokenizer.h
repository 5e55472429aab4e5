// The tokenizer of the script language: turns script text into identifiers,
// reserved words, numbers, strings, character codes, operators and
// punctuation, each with its 0-based position and its 1-based row and
// column. The compiler reads the whole script through one parser and parses
// every registered declaration text with short-lived parsers of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Token kinds that are not reserved words: value, name, text as written
// (empty for kinds without a fixed text).
#define QM_PAS_TOKENS(X)                  \
    X(CSTI_EOF, 0, "")                    \
    X(CSTIINT_Comment, 1, "")             \
    X(CSTIINT_WhiteSpace, 2, "")          \
    X(CSTI_Identifier, 3, "")             \
    X(CSTI_SemiColon, 4, ";")             \
    X(CSTI_Comma, 5, ",")                 \
    X(CSTI_Period, 6, ".")                \
    X(CSTI_Colon, 7, ":")                 \
    X(CSTI_OpenRound, 8, "(")             \
    X(CSTI_CloseRound, 9, ")")            \
    X(CSTI_OpenBlock, 10, "[")            \
    X(CSTI_CloseBlock, 11, "]")           \
    X(CSTI_Assignment, 12, ":=")          \
    X(CSTI_Equal, 13, "=")                \
    X(CSTI_NotEqual, 14, "<>")            \
    X(CSTI_Greater, 15, ">")              \
    X(CSTI_GreaterEqual, 16, ">=")        \
    X(CSTI_Less, 17, "<")                 \
    X(CSTI_LessEqual, 18, "<=")           \
    X(CSTI_Plus, 19, "+")                 \
    X(CSTI_Minus, 20, "-")                \
    X(CSTI_Divide, 21, "/")               \
    X(CSTI_Multiply, 22, "*")             \
    X(CSTI_Integer, 23, "")               \
    X(CSTI_Real, 24, "")                  \
    X(CSTI_String, 25, "")                \
    X(CSTI_Char, 26, "")                  \
    X(CSTI_HexInt, 27, "")                \
    X(CSTI_AddressOf, 28, "@")            \
    X(CSTI_Dereference, 29, "^")          \
    X(CSTI_TwoDots, 30, "..")

// The reserved words, in value order: token suffix, value, word as the
// lookup compares it (upper case). The lookup table is derived from this
// list and sorted by word, so a word can never be missing from one of them.
#define QM_RESERVED_WORDS(X)                         \
    X(and, 31, "AND")                                \
    X(array, 32, "ARRAY")                            \
    X(begin, 33, "BEGIN")                            \
    X(case, 34, "CASE")                              \
    X(const, 35, "CONST")                            \
    X(div, 36, "DIV")                                \
    X(do, 37, "DO")                                  \
    X(downto, 38, "DOWNTO")                          \
    X(else, 39, "ELSE")                              \
    X(end, 40, "END")                                \
    X(for, 41, "FOR")                                \
    X(function, 42, "FUNCTION")                      \
    X(if, 43, "IF")                                  \
    X(in, 44, "IN")                                  \
    X(mod, 45, "MOD")                                \
    X(not, 46, "NOT")                                \
    X(of, 47, "OF")                                  \
    X(or, 48, "OR")                                  \
    X(procedure, 49, "PROCEDURE")                    \
    X(program, 50, "PROGRAM")                        \
    X(repeat, 51, "REPEAT")                          \
    X(record, 52, "RECORD")                          \
    X(set, 53, "SET")                                \
    X(shl, 54, "SHL")                                \
    X(shr, 55, "SHR")                                \
    X(then, 56, "THEN")                              \
    X(to, 57, "TO")                                  \
    X(type, 58, "TYPE")                              \
    X(until, 59, "UNTIL")                            \
    X(uses, 60, "USES")                              \
    X(var, 61, "VAR")                                \
    X(while, 62, "WHILE")                            \
    X(with, 63, "WITH")                              \
    X(xor, 64, "XOR")                                \
    X(exit, 65, "EXIT")                              \
    X(class, 66, "CLASS")                            \
    X(constructor, 67, "CONSTRUCTOR")                \
    X(destructor, 68, "DESTRUCTOR")                  \
    X(inherited, 69, "INHERITED")                    \
    X(private, 70, "PRIVATE")                        \
    X(public, 71, "PUBLIC")                          \
    X(published, 72, "PUBLISHED")                    \
    X(protected, 73, "PROTECTED")                    \
    X(property, 74, "PROPERTY")                      \
    X(virtual, 75, "VIRTUAL")                        \
    X(override, 76, "OVERRIDE")                      \
    X(As, 77, "AS")                                  \
    X(Is, 78, "IS")                                  \
    X(Unit, 79, "UNIT")                              \
    X(Try, 80, "TRY")                                \
    X(Except, 81, "EXCEPT")                          \
    X(Finally, 82, "FINALLY")                        \
    X(External, 83, "EXTERNAL")                      \
    X(Forward, 84, "FORWARD")                        \
    X(Export, 85, "EXPORT")                          \
    X(Label, 86, "LABEL")                            \
    X(Goto, 87, "GOTO")                              \
    X(Chr, 88, "CHR")                                \
    X(Ord, 89, "ORD")                                \
    X(Interface, 90, "INTERFACE")                    \
    X(Implementation, 91, "IMPLEMENTATION")          \
    X(initialization, 92, "INITIALIZATION")          \
    X(finalization, 93, "FINALIZATION")              \
    X(out, 94, "OUT")                                \
    X(nil, 95, "NIL")

enum TPSPasToken : uint8_t {
#define QM_TOKEN_ENUM(name, value, text) name = value,
    QM_PAS_TOKENS(QM_TOKEN_ENUM)
#undef QM_TOKEN_ENUM
#define QM_WORD_ENUM(name, value, word) CSTII_##name = value,
    QM_RESERVED_WORDS(QM_WORD_ENUM)
#undef QM_WORD_ENUM
};

constexpr int PasTokenKindCount = 96;     // values 0 .. 95
constexpr int FirstReservedWord = 31;     // CSTII_and
constexpr int ReservedWordCount = 65;     // CSTII_and .. CSTII_nil

// The enumerator's name ("CSTI_Comma", "CSTII_begin"); "?" outside 0..95.
const char* PasTokenName(TPSPasToken token);

// One row of the reserved-word table: the word in upper case, its token.
struct TRTab {
    std::string_view Name;
    TPSPasToken Token;
};
// The reserved words sorted by name in byte order (binary-searched).
extern const std::array<TRTab, ReservedWordCount> KeywordTable;

// The reserved word spelled by an upper-cased identifier; false when it is
// no reserved word.
bool LookupReservedWord(std::string_view upperName, TPSPasToken& token);

enum TPSParserErrorKind : uint8_t {
    iNoError = 0,
    iCommentError = 1,
    iStringError = 2,
    iCharError = 3,
    iSyntaxError = 4,
};

class TPSPascalParser;

// One token of a text scanned ahead: what the parser presents for it.
struct TPSScannedToken {
    TPSPasToken Id = CSTI_EOF;
    uint32_t Position = 0;
    uint32_t Length = 0;
    uint32_t Row = 0;
    uint32_t LineStart = 0;
    uint32_t KeyHash = 0;  // ComputeNameHash(Text) for an identifier, else 0
    std::string Text;      // as TokenText
    std::string RawText;   // as RawTokenText
};

// A whole text scanned ahead, comments and blanks dropped, for a text that
// is read again and again: the declarations a host registers on every
// compile are scanned once. The last token is CSTI_EOF, at the end of the
// text or, when Error is set, where that scan error stopped the scan.
struct TPSScannedText {
    std::vector<TPSScannedToken> Tokens;
    TPSParserErrorKind Error = iNoError;
};

// Scans text with the parser (no kept comments or blanks) to its end or
// its first scan error.
std::shared_ptr<const TPSScannedText> ScanWholeText(std::string_view text);

using TPSParserErrorEvent = std::function<void(TPSPascalParser& parser, TPSParserErrorKind kind)>;

// Scans one text token by token. After SetSourceText the first token is
// current; NextToken moves on. A scan error never throws: the parser calls
// OnParserError and presents CSTI_EOF (length 0, empty texts) at the
// offending character, and every further NextToken reports the same error
// again, so callers stop at the first one.
//
// TokenPosition, CurrentRow and CurrentColumn always describe the first
// character of the current token, also for a kept comment or blank run that
// spans several lines; the lines inside it count from the next token on.
class TPSPascalParser {
public:
    TPSPascalParser() = default;
    TPSPascalParser(const TPSPascalParser&) = delete;  // SourceChars points into SourceString
    TPSPascalParser& operator=(const TPSPascalParser&) = delete;

    void SetSourceText(std::string text);
    // Presents the tokens of a text scanned ahead (ScanWholeText) instead:
    // the same tokens, positions and scan errors as SetSourceText with that
    // text. SourceString stays empty.
    void SetScannedText(std::shared_ptr<const TPSScannedText> scanned);
    void NextToken();
    // 1-based column of the current token.
    uint32_t CurrentColumn() const { return TokenPosition - LineStart + 1; }

    std::string SourceString;
    // First character of SourceString, nullptr for an empty text. The text
    // ends with a NUL; a NUL before its end is a syntax error.
    const char* SourceChars = nullptr;
    uint32_t LineStart = 0;      // 0-based position of the current token's line
    uint32_t CurrentRow = 0;     // 1-based row of the current token
    uint32_t TokenPosition = 0;  // 0-based position of the current token
    uint32_t TokenLength = 0;
    TPSPasToken TokenId = CSTI_EOF;
    // Identifiers: upper-cased. Numbers, strings, character codes and kept
    // comments and blanks: as written (quotes, '#', '$' included). Else empty.
    std::string TokenText;
    // As written, for the same kinds as TokenText.
    std::string RawTokenText;
    TPSParserErrorEvent OnParserError;
    bool KeepComments = false;
    bool KeepWhitespace = false;

    // Positions are 32-bit: the character at this position of a longer
    // text is scanned as a NUL, which is a syntax error there.
    static constexpr uint32_t MaxSourceLength = 0xFFFFFFF0u;

private:
    struct Scan;
    void scanToken(Scan& scan) const;
    void presentScannedToken();

    // Row and line start after the current token: where the next scan starts.
    uint32_t nextRow_ = 0;
    uint32_t nextLineStart_ = 0;
    size_t textLength_ = 0;
    // Set while the tokens come from a text scanned ahead.
    std::shared_ptr<const TPSScannedText> scanned_;
    size_t scannedIndex_ = 0;
};
