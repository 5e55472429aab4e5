#include "script/compiler/preprocessor_scanner.h"

#include <utility>

// The text ends at its length, not at a NUL byte. A NUL inside the text
// ends a string or comment like the end of the text would, and is then a
// one-character token of its own that the preprocessor copies to its
// output, so the compiler meets it at its exact position and reports it
// instead of the script silently ending there.

void TPSPascalPreProcessorParser::SetPreText(std::string text) {
    SourceString = std::move(text);
    TokenLength = 0;
    TokenPosition = 0;
    TokenRow = 1;
    TokenColumn = 1;
    LineStart = 0;
    CurrentRow = 1;
    if (OnNewLine) OnNewLine(*this, 1, 1, 0);
    NextPreToken();
}

void TPSPascalPreProcessorParser::newLine(uint32_t pos) {
    ++CurrentRow;
    LineStart = pos;
    if (OnNewLine) OnNewLine(*this, CurrentRow, 1, pos);
}

// A carriage return, a carriage return with the line feed after it, or a
// lone line feed each end one line.
void TPSPascalPreProcessorParser::countLines(uint32_t from, uint32_t to) {
    const std::string& s = SourceString;
    for (uint32_t i = from; i < to; ++i) {
        if (s[i] == '\r') {
            if (i + 1 < to && s[i + 1] == '\n') ++i;
            newLine(i + 1);
        } else if (s[i] == '\n') {
            newLine(i + 1);
        }
    }
}

uint32_t TPSPascalPreProcessorParser::scanTokenEnd(uint32_t pos, TPSPascalPreProcessorType& kind) const {
    const std::string& s = SourceString;
    const uint32_t n = static_cast<uint32_t>(s.size());
    auto at = [&](uint32_t p) -> char { return p < n ? s[p] : '\0'; };
    kind = ptOther;
    uint32_t p = pos;
    switch (s[pos]) {
    case '\0':
        return pos + 1;
    case '\'':
        // Two quotes in a row stay inside the string; line ends are allowed.
        for (p = pos + 1; p < n && s[p] != '\0'; ++p) {
            if (s[p] == '\'') {
                if (at(p + 1) != '\'') return p + 1;
                ++p;
            }
        }
        return p;
    case '(':
        if (at(pos + 1) != '*') return pos + 1;
        // The search for "*)" starts at the '*' of "(*", so "(*)" is a
        // whole comment.
        for (p = pos + 1; p < n && s[p] != '\0'; ++p)
            if (s[p] == '*' && at(p + 1) == ')') return p + 2;
        return p;
    case '/':
        if (at(pos + 1) != '/') return pos + 1;
        for (p = pos + 2; p < n && s[p] != '\0' && s[p] != '\r' && s[p] != '\n'; ++p) {}
        return p;
    case '{':
        for (p = pos + 1; p < n && s[p] != '\0'; ++p) {
            if (s[p] == '}') {
                if (at(pos + 1) == '$') kind = ptDefine;
                return p + 1;
            }
        }
        // Never closed: plain text, so the compiler reports the comment.
        return p;
    default:
        for (p = pos + 1; p < n; ++p) {
            char c = s[p];
            if (c == '\0' || c == '\'' || c == '(' || c == '/' || c == '{') break;
        }
        return p;
    }
}

void TPSPascalPreProcessorParser::NextPreToken() {
    TokenPosition += TokenLength;
    const uint32_t n = static_cast<uint32_t>(SourceString.size());
    if (TokenPosition >= n) {
        TokenPosition = n;
        TokenKind = ptEOF;
        TokenLength = 0;
        TokenText.clear();
        TokenRow = CurrentRow;
        TokenColumn = TokenPosition - LineStart + 1;
        return;
    }
    TPSPascalPreProcessorType kind;
    uint32_t end = scanTokenEnd(TokenPosition, kind);
    TokenKind = kind;
    TokenLength = end - TokenPosition;
    TokenRow = CurrentRow;
    TokenColumn = TokenPosition - LineStart + 1;
    TokenText.assign(SourceString, TokenPosition, TokenLength);
    countLines(TokenPosition, end);
}
