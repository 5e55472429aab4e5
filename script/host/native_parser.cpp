/*
 * Splits the text left in a stream into tokens, one at a time. The constructor copies the rest of
 * the stream into source_ and reads the first token; from then on NextToken moves tokenPos_ and
 * sourcePos_ over that copy, and the checks and conversions work on the characters between them.
 * HexToBinary and TokenComponentIdent move sourcePos_ on themselves, starting right behind the
 * current token. The destructor looks the stream up again by handle, as it may be gone by then.
 */
#include "script/host/native_parser.h"

#include "core/ps_utils.h"
#include "script/host/native_streams.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c); }
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

const TObjectClass& TParser::StaticClass() {
    static TObjectClass cls("TParser", &TObject::StaticClass(), nullptr);
    return cls;
}

// origin_ is taken before ReadRest moves the stream, so SourcePos can map offsets back: with a
// start at 100, a token at offset 7 is at 107.
TParser::TParser(TStream& stream)
    : TObject(StaticClass()), stream_(stream.ScriptHandle()), origin_(stream.Position()) {
    source_ = stream.ReadRest(MaxMemoryStreamSize);
    NextToken();
}

TParser::~TParser() {
    TStream* stream = TObject::FromHandle<TStream>(stream_);
    if (!stream) return;
    // An exception leaving a destructor would end the program.
    try {
        stream->SetPosition(SourcePos());
    } catch (...) {
        // A stream that cannot seek keeps its position.
    }
}

void TParser::SkipBlanks() {
    while (sourcePos_ < source_.size()) {
        char c = source_[sourcePos_];
        // The cast keeps bytes from 0x80 up, negative where char is signed, from passing as
        // blanks.
        if (c == '\0' || uint8_t(c) > ' ') return;
        if (c == '\n') ++sourceLine_;
        ++sourcePos_;
    }
}

char TParser::NextToken() {
    SkipBlanks();
    size_t p = sourcePos_;
    tokenPos_ = p;
    tokenString_.clear();
    floatType_ = 0;
    char result;
    char c = At(p);
    if (IsLetter(c)) {
        while (IsIdentChar(At(++p))) {
        }
        result = toSymbol;
    } else if (c == '#' || c == '\'') {
        for (;;) {
            if (At(p) == '#') {
                // "#321" runs through 3, 32 and 321, which wraps to 65, an "A"; "#" without digits
                // gives a NUL.
                ++p;
                uint8_t code = 0;  // the character is the number's low byte
                while (IsDigit(At(p))) code = uint8_t(code * 10 + (At(p++) - '0'));
                tokenString_ += char(code);
            } else if (At(p) == '\'') {
                ++p;
                for (;;) {
                    char s = At(p);
                    if (s == '\0' || s == '\n' || s == '\r') {
                        sourcePos_ = p;
                        ErrorStr("Invalid string constant");
                    }
                    if (s == '\'') {
                        // A second quote falls through to be added once; otherwise p is already
                        // past the closing quote.
                        if (At(++p) != '\'') break;
                    }
                    tokenString_ += At(p++);
                }
            } else {
                break;
            }
        }
        result = toString;
    } else if (c == '$') {
        while (HexValue(At(++p)) >= 0) {
        }
        result = toInteger;
    } else if (c == '-' || IsDigit(c)) {
        while (IsDigit(At(++p))) {
        }
        result = toInteger;
        // Signs are taken anywhere, so "1.5e-3" and "3-2" are each one float token; TokenFloat
        // decides whether the text is a number.
        for (char d = At(p); IsDigit(d) || d == '.' || d == 'e' || d == 'E' || d == '+' || d == '-'; d = At(++p))
            result = toFloat;
        char suffix = At(p);
        if (suffix == 'c' || suffix == 'C' || suffix == 'd' || suffix == 'D' || suffix == 's' || suffix == 'S') {
            result = toFloat;
            // The letter stays in the token's text: for "12d" TokenFloat drops the "d" and
            // converts "12".
            floatType_ = suffix;
            ++p;
        }
    } else {
        result = c;
        // The end is not stepped over, so further calls return toEOF again.
        if (result != toEOF) ++p;
    }
    sourcePos_ = p;
    token_ = result;
    return result;
}

void TParser::CheckToken(char t) const {
    if (token_ == t) return;
    switch (t) {
        case toSymbol: ErrorStr("Identifier expected");
        case toString: ErrorStr("String expected");
        case toInteger:
        case toFloat: ErrorStr("Number expected");
        default: ErrorStr(std::string("'") + t + "' expected");
    }
}

void TParser::CheckTokenSymbol(std::string_view s) const {
    if (!TokenSymbolIs(s)) ErrorStr(std::string(s) + " expected");
}

void TParser::Error(int32_t ident) const { ErrorStr("Error " + std::to_string(ident)); }

void TParser::ErrorStr(const std::string& message) const {
    throw EClassError(message + " on line " + std::to_string(sourceLine_));
}

// Reads from right after the current token, so the opening brace must be current. In "{0A FF}" the
// blank ends the first run, and the bytes 10 and 255 go out in two writes. NextToken then makes
// the closing brace the current token.
void TParser::HexToBinary(TStream& stream) {
    constexpr size_t ChunkBytes = 256;
    SkipBlanks();
    while (At(sourcePos_) != '}') {
        std::string bytes;
        while (bytes.size() < ChunkBytes) {
            int high = HexValue(At(sourcePos_)), low = HexValue(At(sourcePos_ + 1));
            if (high < 0 || low < 0) break;
            bytes += char(high * 16 + low);
            sourcePos_ += 2;
        }
        // Without this, an odd digit, a foreign character or the end of the text would loop
        // forever; runs already written stay written.
        if (bytes.empty()) ErrorStr("Invalid binary value");
        stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        SkipBlanks();
    }
    NextToken();
}

std::string TParser::TokenComponentIdent() {
    CheckToken(toSymbol);
    size_t p = sourcePos_;
    while (At(p) == '.') {
        ++p;
        if (!IsLetter(At(p))) {
            sourcePos_ = p;
            ErrorStr("Identifier expected");
        }
        while (IsIdentChar(At(++p))) {
        }
    }
    // Widens the current token, so TokenString returns the whole "A.B".
    sourcePos_ = p;
    return TokenString();
}

long double TParser::TokenFloat() const {
    std::string text = TokenString();
    if (floatType_ != 0 && !text.empty()) text.pop_back();
    long double value = 0;
    if (!TryTextToFloat(text, value)) throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

int32_t TParser::TokenInt() const {
    std::string text = TokenString();
    int32_t value = 0;
    if (!TryTextToInteger(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::string TParser::TokenString() const {
    if (token_ == toString) return std::string(std::string_view(tokenString_));
    return std::string(std::string_view(source_).substr(tokenPos_, sourcePos_ - tokenPos_));
}

bool TParser::TokenSymbolIs(std::string_view s) const { return token_ == toSymbol && SameTextAscii(s, TokenString()); }
