// TParser, the classes script library's tokenizer of form-description-like
// text: symbols, strings ('quoted' with '' for a quote, and #nn character
// codes, in any sequence), integers (decimal, optionally negative, or $
// hexadecimal) and floats (digits with ".", "e", signs, and an optional
// type letter c, d or s). Any other character is a token of its own; the
// end of the text (or a NUL character) is toEOF. Blanks (characters up to
// " ") separate tokens, and every line feed counts a source line.
//
// The parser reads the rest of its stream when it is made and holds the
// stream only by handle; when it is freed, a stream that still lives is
// set back to the start of the current token, so whoever reads on starts
// there.
#pragma once

#include "core/memory_budget.h"
#include "script/host/native_objects.h"

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

constexpr char toEOF = 0;
constexpr char toSymbol = 1;
constexpr char toString = 2;
constexpr char toInteger = 3;
constexpr char toFloat = 4;

class TParser : public TObject {
public:
    // Reads the first token.
    explicit TParser(TStream& stream);
    ~TParser() override;
    static const TObjectClass& StaticClass();

    char NextToken();
    char Token() const { return token_; }
    int32_t SourceLine() const { return sourceLine_; }
    // The stream position of the current token's start.
    int64_t SourcePos() const { return origin_ + int64_t(tokenPos_); }

    // Errors are EClassError "<message> on line <n>".
    void CheckToken(char t) const;
    void CheckTokenSymbol(std::string_view s) const;
    [[noreturn]] void Error(int32_t ident) const;
    [[noreturn]] void ErrorStr(const std::string& message) const;
    // Writes the pairs of hex digits up to the next "}" to the stream,
    // then reads the token after it.
    void HexToBinary(TStream& stream);
    // The current symbol with any ".Symbol" parts after it.
    std::string TokenComponentIdent();
    // EConvertError when the token's text is no number of the kind.
    long double TokenFloat() const;
    int32_t TokenInt() const;
    // The decoded string of a string token, the source text of any other.
    std::string TokenString() const;
    bool TokenSymbolIs(std::string_view s) const;

private:
    char At(size_t pos) const { return pos < source_.size() ? source_[pos] : '\0'; }
    void SkipBlanks();

    ObjHandle stream_;
    int64_t origin_;
    // The text and the decoded string token are charged to the script
    // memory budget.
    ScriptBytes source_;
    size_t sourcePos_ = 0;
    size_t tokenPos_ = 0;
    ScriptBytes tokenString_;
    char token_ = toEOF;
    char floatType_ = 0;
    int32_t sourceLine_ = 1;
};
