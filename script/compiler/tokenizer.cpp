/*
 * Splits script text into Pascal tokens, one per NextToken call, and names token kinds for
 * messages. NextToken has two sources: live text, where scanToken measures one token into a Scan
 * and NextToken publishes it, or a recording that ScanWholeText made and SetScannedText replays.
 * Row and line start are kept twice, for the current token and for the place after it, so a token
 * spanning lines is reported at its first line. An error looks to the caller like the end of the
 * text, plus a call to OnParserError, and it comes again on each further call.
 */
#include "script/compiler/tokenizer.h"

#include "core/ps_utils.h"

#include <algorithm>

namespace {

struct TokenNameRow {
    const char* name;
    int value;
};
// Indexed directly by token kind in PasTokenName, so a row's place must equal its value. Reserved
// words follow the other tokens and get their names from the macro with the CSTII_ prefix.
constexpr TokenNameRow TokenNames[] = {
#define QM_TOKEN_NAME(name, value, text) {#name, value},
    QM_PAS_TOKENS(QM_TOKEN_NAME)
#undef QM_TOKEN_NAME
#define QM_WORD_NAME(name, value, word) {"CSTII_" #name, value},
    QM_RESERVED_WORDS(QM_WORD_NAME)
#undef QM_WORD_NAME
};
static_assert(std::size(TokenNames) == PasTokenKindCount);

// Compares each row's value with its index at compile time. A gap or a swapped pair in the token
// lists then stops the build instead of making PasTokenName return a neighbour's name.
constexpr bool valuesAreConsecutive() {
    for (int i = 0; i < PasTokenKindCount; ++i)
        if (TokenNames[i].value != i) return false;
    return true;
}
static_assert(valuesAreConsecutive(), "token kinds must be listed in value order without gaps");

// Sorted here because LookupReservedWord does a binary search, which leaves the word list itself
// free to be in another order.
constexpr std::array<TRTab, ReservedWordCount> sortedKeywordTable() {
    std::array<TRTab, ReservedWordCount> table{{
#define QM_WORD_ROW(name, value, word) {word, CSTII_##name},
        QM_RESERVED_WORDS(QM_WORD_ROW)
#undef QM_WORD_ROW
    }};
    std::sort(table.begin(), table.end(), [](const TRTab& a, const TRTab& b) { return a.Name < b.Name; });
    return table;
}

constexpr size_t longestReservedWord() {
    size_t n = 0;
    for (const TRTab& row : sortedKeywordTable()) n = std::max(n, row.Name.size());
    return n;
}
// Sizes the upper-case buffer in scanToken and lets it skip the lookup for longer identifiers. It
// is derived from the table, so a longer reserved word enlarges both together.
constexpr size_t MaxReservedWordLength = longestReservedWord();

// ASCII tests of our own: they don't depend on the locale and accept negative char values, which
// the C library's functions do not. The underscore counts as a letter, so it may start an
// identifier.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

const std::array<TRTab, ReservedWordCount> KeywordTable = sortedKeywordTable();

const char* PasTokenName(TPSPasToken token) {
    return token < PasTokenKindCount ? TokenNames[token].name : "?";
}

// The name must already be in upper case, as the comparison is exact. On failure token is left
// unassigned, so callers have to test the result before reading it.
bool LookupReservedWord(std::string_view upperName, TPSPasToken& token) {
    // Signed, because high becomes -1 when the name sorts before the first word.
    int low = 0, high = ReservedWordCount - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int cmp = upperName.compare(KeywordTable[middle].Name);
        if (cmp == 0) {
            token = KeywordTable[middle].Token;
            return true;
        }
        if (cmp > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return false;
}

// One token scanned at a position: its kind and length, the row and line
// start after it, or the error and where it lies.
struct TPSPascalParser::Scan {
    uint32_t pos;        // first character
    uint32_t end;        // one past the last character
    uint32_t row;        // row and line start at `end` (or at the error)
    uint32_t lineStart;
    TPSPasToken kind = CSTI_EOF;
    TPSParserErrorKind error = iNoError;
    // A NUL inside the text stops the scan where it stands: the error is
    // reported there, with the lines up to it counted, instead of at `pos`.
    bool errorAtEnd = false;
};

// Scans the first token before returning, so OnParserError must be set beforehand to hear of an
// error in it. The recording is dropped first, since NextToken would otherwise go on replaying it.
void TPSPascalParser::SetSourceText(std::string text) {
    scanned_.reset();
    SourceString = std::move(text);
    // Text over the limit is cut by a NUL, not shortened: textLength_ still holds the full size,
    // so the scan meets the NUL as an embedded one and reports a syntax error there rather than a
    // normal end.
    if (SourceString.size() > MaxSourceLength) SourceString[MaxSourceLength] = '\0';
    textLength_ = SourceString.size();
    SourceChars = SourceString.empty() ? nullptr : SourceString.c_str();
    TokenLength = 0;
    TokenPosition = 0;
    TokenId = CSTI_EOF;
    LineStart = nextLineStart_ = 0;
    CurrentRow = nextRow_ = 1;
    NextToken();
}

// Needs a recording with at least one token, which ScanWholeText ensures by storing the final
// CSTI_EOF. KeepComments and KeepWhitespace have no effect on a replay: what the recording left
// out stays out. The recording is shared and read-only, while the index into it belongs to this
// parser.
void TPSPascalParser::SetScannedText(std::shared_ptr<const TPSScannedText> scanned) {
    SourceString.clear();
    SourceChars = nullptr;
    textLength_ = 0;
    scanned_ = std::move(scanned);
    scannedIndex_ = 0;
    presentScannedToken();
}

void TPSPascalParser::presentScannedToken() {
    const TPSScannedToken& token = scanned_->Tokens[scannedIndex_];
    TokenId = token.Id;
    TokenPosition = token.Position;
    TokenLength = token.Length;
    CurrentRow = token.Row;
    LineStart = token.LineStart;
    TokenText = token.Text;
    RawTokenText = token.RawText;
    // Like the scan itself, the last token reports its error every time
    // it is reached.
    if (scannedIndex_ + 1 == scanned_->Tokens.size() && scanned_->Error != iNoError && OnParserError)
        OnParserError(*this, scanned_->Error);
}

std::shared_ptr<const TPSScannedText> ScanWholeText(std::string_view text) {
    auto scanned = std::make_shared<TPSScannedText>();
    TPSPascalParser parser;
    // Set before SetSourceText, which already scans the first token and may report its error.
    parser.OnParserError = [&](TPSPascalParser&, TPSParserErrorKind kind) { scanned->Error = kind; };
    parser.SetSourceText(std::string(text));
    for (;;) {
        TPSScannedToken& token = scanned->Tokens.emplace_back();
        token.Id = parser.TokenId;
        token.Position = parser.TokenPosition;
        token.Length = parser.TokenLength;
        token.Row = parser.CurrentRow;
        token.LineStart = parser.LineStart;
        token.Text = parser.TokenText;
        token.RawText = parser.RawTokenText;
        if (token.Id == CSTI_Identifier) token.KeyHash = ComputeNameHash(token.Text);
        // Ends the loop for errors too, as NextToken turns them into CSTI_EOF. The last entry thus
        // carries the error's position and row, and presentScannedToken relies on that.
        if (token.Id == CSTI_EOF) break;
        parser.NextToken();
    }
    scanned->Tokens.shrink_to_fit();
    return scanned;
}

void TPSPascalParser::NextToken() {
    if (scanned_) {
        // Stays on the last token once it is reached, so further calls repeat the end or the
        // error.
        if (scannedIndex_ + 1 < scanned_->Tokens.size()) ++scannedIndex_;
        presentScannedToken();
        return;
    }
    if (SourceChars == nullptr) {
        TokenLength = 0;
        TokenPosition = 0;
        TokenId = CSTI_EOF;
        TokenText.clear();
        RawTokenText.clear();
        return;
    }
    for (;;) {
        // Steps over the previous token. After an error or at the end the length is 0, so the same
        // place is scanned again with the same outcome.
        TokenPosition += TokenLength;
        CurrentRow = nextRow_;
        LineStart = nextLineStart_;
        Scan scan{TokenPosition, TokenPosition, CurrentRow, LineStart};
        scanToken(scan);
        if (scan.error != iNoError) {
            if (scan.errorAtEnd) {
                TokenPosition = scan.end;
                CurrentRow = nextRow_ = scan.row;
                LineStart = nextLineStart_ = scan.lineStart;
            }
            // The state is complete before the handler runs, so the handler can read the error's
            // position and row from the parser.
            TokenLength = 0;
            TokenId = CSTI_EOF;
            TokenText.clear();
            RawTokenText.clear();
            if (OnParserError) OnParserError(*this, scan.error);
            return;
        }
        TokenLength = scan.end - scan.pos;
        TokenId = scan.kind;
        // Stored before the skip below, so line ends inside dropped comments and white space still
        // count.
        nextRow_ = scan.row;
        nextLineStart_ = scan.lineStart;
        if ((TokenId == CSTIINT_Comment && !KeepComments) || (TokenId == CSTIINT_WhiteSpace && !KeepWhitespace))
            continue;
        switch (TokenId) {
        case CSTI_Identifier:
            // Identifiers compare without regard to case through the upper-case TokenText, while
            // RawTokenText keeps the spelling of the source.
            RawTokenText.assign(SourceChars + TokenPosition, TokenLength);
            TokenText = AsciiUpperCase(RawTokenText);
            break;
        case CSTIINT_Comment:
        case CSTIINT_WhiteSpace:
        case CSTI_Integer:
        case CSTI_Real:
        case CSTI_String:
        case CSTI_Char:
        case CSTI_HexInt:
            RawTokenText.assign(SourceChars + TokenPosition, TokenLength);
            TokenText = RawTokenText;
            break;
        // Reserved words and symbols carry no text, their kind says it all.
        default:
            TokenText.clear();
            RawTokenText.clear();
            break;
        }
        return;
    }
}

// Relies on the NUL that c_str() puts at index textLength_: a character further on is read only
// after the one before it proved not to be NUL, so lookahead stays inside the buffer.
void TPSPascalParser::scanToken(Scan& scan) const {
    const char* s = SourceChars;
    uint32_t i = scan.pos;
    // Takes the line end at i (CR, LF or CR LF) and starts a new line.
    auto lineEnd = [&] {
        // CR LF is one line end: without the extra step the LF would count a second row.
        if (s[i] == '\r' && s[i + 1] == '\n') ++i;
        ++i;
        ++scan.row;
        scan.lineStart = i;
    };
    // A NUL reached inside a comment or string: the real end of the text
    // gives the token's own error, an embedded one a syntax error at it.
    auto nulInside = [&](TPSParserErrorKind atEnd) {
        if (i < textLength_) {
            scan.error = iSyntaxError;
            scan.errorAtEnd = true;
            scan.end = i;
        } else {
            scan.error = atEnd;
        }
    };
    auto token = [&](TPSPasToken kind, uint32_t length) {
        scan.kind = kind;
        scan.end = scan.pos + length;
    };

    const char c = s[i];
    switch (c) {
    case '\0':
        if (i < textLength_)
            scan.error = iSyntaxError;
        else
            token(CSTI_EOF, 0);
        return;
    case '\t': case '\n': case '\r': case ' ':
        while (isBlank(s[i])) {
            if (s[i] == '\r' || s[i] == '\n')
                lineEnd();
            else
                ++i;
        }
        scan.kind = CSTIINT_WhiteSpace;
        scan.end = i;
        return;
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': {
        bool real = false;
        while (isDigit(s[i])) {
            ++i;
            // "1..5" is a range, so a '.' followed by another '.' ends the number.
            if (s[i] == '.' && !real && s[i + 1] != '.') {
                real = true;
                ++i;
            }
        }
        // An exponent needs a digit, directly or after a sign. "1.5e-3" is one real of 6
        // characters, but "2e" gives the integer "2" and then the identifier "e".
        if ((s[i] == 'E' || s[i] == 'e') &&
            (isDigit(s[i + 1]) || ((s[i + 1] == '+' || s[i + 1] == '-') && isDigit(s[i + 2])))) {
            real = true;
            i += 2;  // the 'E' and a sign or the first digit
            while (isDigit(s[i])) ++i;
        }
        scan.kind = real ? CSTI_Real : CSTI_Integer;
        scan.end = i;
        return;
    }
    case '$':
        ++i;
        while (isHexDigit(s[i])) ++i;
        scan.kind = CSTI_HexInt;
        scan.end = i;
        return;
    case '#':
        ++i;
        if (s[i] == '$') {
            ++i;
            while (isHexDigit(s[i])) ++i;
        } else {
            while (isDigit(s[i])) ++i;
            // "#65a" is refused as a whole, with the error placed at the '#', instead of being
            // split into a character and an identifier.
            if (isLetter(s[i])) {
                scan.error = iCharError;
                return;
            }
        }
        scan.kind = CSTI_Char;
        scan.end = i;
        return;
    case '\'':
        ++i;
        for (;;) {
            const char d = s[i];
            if (d == '\0') {
                nulInside(iStringError);
                return;
            }
            if (d == '\r' || d == '\n') {
                scan.error = iStringError;
                return;
            }
            if (d == '\'') {
                // For 'a''b' the quote at index 2 is followed by another, so both are passed; the
                // one at index 5 ends the string, 6 characters in all. The token text keeps the
                // outer quotes and the doubling.
                if (s[i + 1] != '\'') break;
                ++i;  // a doubled quote stands for one quote
            }
            ++i;
        }
        scan.kind = CSTI_String;
        scan.end = i + 1;
        return;
    case '{':
        ++i;
        for (;;) {
            const char d = s[i];
            // Comments don't nest: the first '}' ends the comment, whatever was opened inside it.
            if (d == '}') break;
            if (d == '\0') {
                nulInside(iCommentError);
                return;
            }
            if (d == '\r' || d == '\n')
                lineEnd();
            else
                ++i;
        }
        scan.kind = CSTIINT_Comment;
        scan.end = i + 1;
        return;
    case '(':
        if (s[i + 1] != '*') return token(CSTI_OpenRound, 1);
        // The search for "*)" starts at the opening '*', so "(*)" is a whole comment.
        ++i;
        for (;;) {
            const char d = s[i];
            if (d == '*' && s[i + 1] == ')') break;
            if (d == '\0') {
                nulInside(iCommentError);
                return;
            }
            if (d == '\r' || d == '\n')
                lineEnd();
            else
                ++i;
        }
        scan.kind = CSTIINT_Comment;
        scan.end = i + 2;
        return;
    case '/':
        if (s[i + 1] != '/') return token(CSTI_Divide, 1);
        while (s[i] != '\0' && s[i] != '\r' && s[i] != '\n') ++i;
        // The line end is left for the white space token that follows, which counts the row.
        scan.kind = CSTIINT_Comment;
        scan.end = i;
        return;
    case ':': return s[i + 1] == '=' ? token(CSTI_Assignment, 2) : token(CSTI_Colon, 1);
    case '<':
        if (s[i + 1] == '=') return token(CSTI_LessEqual, 2);
        if (s[i + 1] == '>') return token(CSTI_NotEqual, 2);
        return token(CSTI_Less, 1);
    case '>': return s[i + 1] == '=' ? token(CSTI_GreaterEqual, 2) : token(CSTI_Greater, 1);
    case '.': return s[i + 1] == '.' ? token(CSTI_TwoDots, 2) : token(CSTI_Period, 1);
    case ')': return token(CSTI_CloseRound, 1);
    case ';': return token(CSTI_SemiColon, 1);
    case ',': return token(CSTI_Comma, 1);
    case '=': return token(CSTI_Equal, 1);
    case '+': return token(CSTI_Plus, 1);
    case '-': return token(CSTI_Minus, 1);
    case '*': return token(CSTI_Multiply, 1);
    case '[': return token(CSTI_OpenBlock, 1);
    case ']': return token(CSTI_CloseBlock, 1);
    case '@': return token(CSTI_AddressOf, 1);
    case '^': return token(CSTI_Dereference, 1);
    default:
        break;
    }
    if (!isLetter(c)) {
        scan.error = iSyntaxError;
        return;
    }
    while (isLetter(s[i]) || isDigit(s[i])) ++i;
    scan.end = i;
    scan.kind = CSTI_Identifier;
    // Longer identifiers cannot be reserved words: no need to look them up.
    if (i - scan.pos <= MaxReservedWordLength) {
        char upper[MaxReservedWordLength];
        // Fits the buffer because of the length test above. Subtracting 32 turns 'a' (97) into 'A'
        // (65), the case the table is searched in.
        for (uint32_t k = 0; k < i - scan.pos; ++k) {
            char d = s[scan.pos + k];
            upper[k] = (d >= 'a' && d <= 'z') ? char(d - 32) : d;
        }
        TPSPasToken word;
        if (LookupReservedWord(std::string_view(upper, i - scan.pos), word)) scan.kind = word;
    }
}
