// The preprocessor's own small scanner. It knows only what it must step
// over so that a directive is never found inside a string or a comment:
// quoted strings, the three comment forms, and "{$...}" directives. All
// other text comes out in runs that the preprocessor copies unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum TPSPascalPreProcessorType : uint8_t { ptEOF = 0, ptOther = 1, ptDefine = 2 };

class TPSPascalPreProcessorParser {
public:
    // Fired at the start of the text (row 1, position 0) and after every
    // line end with the position of the first character of the new line.
    // The column passed is always 1.
    using TPSOnNewLine =
        std::function<void(TPSPascalPreProcessorParser& sender, uint32_t row, uint32_t col, uint32_t pos)>;

    // Takes the text and scans its first token. Positions are 32-bit: the
    // preprocessor never hands over a text longer than its output limit.
    void SetPreText(std::string text);
    void NextPreToken();

    std::string SourceString;
    std::string TokenText;  // the current token exactly as written
    TPSPascalPreProcessorType TokenKind = ptEOF;
    uint32_t LineStart = 0;  // position of the first character of the current line
    uint32_t TokenLength = 0;
    uint32_t CurrentRow = 1;  // row at the end of the current token
    // Row and column (1-based) of the current token's first character. A
    // token that spans lines (a string, a comment) ends on a later row than
    // the one it starts on; messages point at its start.
    uint32_t TokenRow = 1;
    uint32_t TokenColumn = 1;
    uint32_t TokenPosition = 0;  // 0-based
    TPSOnNewLine OnNewLine;

private:
    uint32_t scanTokenEnd(uint32_t pos, TPSPascalPreProcessorType& kind) const;
    void countLines(uint32_t from, uint32_t to);
    void newLine(uint32_t pos);
};
