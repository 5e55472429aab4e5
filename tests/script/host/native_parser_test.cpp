// TParser's tokens, one text at a time.
#include "script/host/native_parser.h"
#include "script/host/native_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every token as kind letter, text and line: "S:abc@1" (symbol), "T:..."
// (string, decoded), "I:31" (integer, its value), "F:3.5" (float, its
// value), "C:=" (a character of its own).
std::vector<std::string> Tokens(const std::string& text) {
    TMemoryStream m;
    m.WriteBuffer(text.data(), int32_t(text.size()));
    // Writing leaves the position at the end, and the parser starts at the current position, so
    // without this it would find no text.
    m.SetPosition(0);
    TParser p(m);
    std::vector<std::string> out;
    // The parser holds its first token as soon as it is constructed, so the loop looks at the
    // token before it advances.
    for (; p.Token() != toEOF; p.NextToken()) {
        std::string t;
        switch (p.Token()) {
            case toSymbol: t = "S:" + p.TokenString(); break;
            case toString: t = "T:" + p.TokenString(); break;
            case toInteger: t = "I:" + std::to_string(p.TokenInt()); break;
            // Cut to five characters, so 3.5 reads "3.500" and 1000 reads "1000." in the expected
            // lists.
            case toFloat: t = "F:" + std::to_string(double(p.TokenFloat())).substr(0, 5); break;
            default: t = std::string("C:") + p.Token(); break;
        }
        out.push_back(t + "@" + std::to_string(p.SourceLine()));
    }
    return out;
}

struct TokenCase {
    const char* text;
    std::vector<std::string> tokens;
};

TEST(NativeParser, Tokens) {
    const TokenCase cases[] = {
        {"abc _x1\tItem.Sub", {"S:abc@1", "S:_x1@1", "S:Item@1", "C:.@1", "S:Sub@1"}},
        {"$1F -5 3.5d 1e3", {"I:31@1", "I:-5@1", "F:3.500@1", "F:1000.@1"}},
        {"'a''b'#65'c' #10", {"T:a'bAc@1", "T:\n@1"}},
        {"= (\r\n;\n\n)", {"C:=@1", "C:(@1", "C:;@2", "C:)@4"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
    // A zero byte ends the text, so b is never reached. The length is given because a plain
    // literal would stop at the zero by itself.
    EXPECT_EQ(Tokens(std::string("a\0b", 3)), std::vector<std::string>{"S:a@1"});
}

TEST(NativeParser, ErrorsNameTheirLine) {
    // Text that parses without an error gives "(none)", which matches no expected message.
    auto message = [](const std::string& text) {
        try {
            Tokens(text);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("(none)");
    };
    EXPECT_EQ(message("x\n'open"), "Invalid string constant on line 2");
    // A string may not run over a line end, and the error names the line on which it opened.
    EXPECT_EQ(message("'line\nbreak'"), "Invalid string constant on line 1");
    EXPECT_EQ(message("$"), "'$' is not a valid integer value");
}

TEST(NativeParser, FreeingTheParserSetsTheStreamBackToItsToken) {
    TMemoryStream m;
    // Position 5 is the second of the two blanks, so the parser skips one character and its token
    // begins at 6.
    m.WriteBuffer("skip  next rest", 15);
    m.SetPosition(5);
    {
        TParser p(m);
        EXPECT_EQ(p.TokenString(), "next");
        EXPECT_EQ(p.SourcePos(), 6);
        // The parser has read ahead to the end of all 15 bytes. Only its destruction moves the
        // stream back to the start of the current token, so that other code can read on from
        // there.
        EXPECT_EQ(m.Position(), 15);
    }
    EXPECT_EQ(m.Position(), 6);
}

}  // namespace
