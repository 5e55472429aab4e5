/*
 * Feeds short texts to TPSPascalParser and checks the kind, texts and place of the tokens it
 * presents. Setting a text already scans its first token, so handlers and flags are set beforehand
 * and loops read the current token before calling NextToken. Both the end of the text and a scan
 * error appear as CSTI_EOF, and only the error handler tells them apart. The last tests scan a
 * text in one go and require its replay to match step-by-step scanning.
 */
#include "script/compiler/tokenizer.h"

#include "core/ps_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// For identifiers, text is the upper-case form and raw the spelling in the source. Reserved words
// and punctuation leave both empty. Positions count bytes from 0, rows and columns count from 1.
struct Tok {
    int kind;
    std::string text;
    std::string raw;
    uint32_t pos, row, col;
};

// The error keeps its initial iNoError unless the handler runs, which is how a test sees that a
// text was scanned to its real end.
struct ScanOutcome {
    std::vector<Tok> tokens;  // up to, not including, the final CSTI_EOF
    TPSParserErrorKind error = iNoError;
    uint32_t endPos = 0, endRow = 0, endCol = 0;  // where the EOF or the error stands
};

// Collects a whole text into plain data, so the tests can compare tokens after the parser is gone.
ScanOutcome scanAll(std::string text, bool keepComments = false, bool keepWhitespace = false) {
    ScanOutcome out;
    TPSPascalParser p;
    p.KeepComments = keepComments;
    p.KeepWhitespace = keepWhitespace;
    // The handler has to be in place before SetSourceText, because a text such as "?" fails on its
    // first token, inside that call.
    p.OnParserError = [&](TPSPascalParser& parser, TPSParserErrorKind kind) {
        EXPECT_EQ(&parser, &p);
        out.error = kind;
    };
    p.SetSourceText(std::move(text));
    // The guard ends the loop if the scanner keeps returning tokens without reaching the end. The
    // caller's comparison then fails, where the run would otherwise hang.
    for (int guard = 0; p.TokenId != CSTI_EOF && guard < 1000; ++guard) {
        // The fields are copied now because NextToken overwrites them.
        out.tokens.push_back({p.TokenId, p.TokenText, p.RawTokenText, p.TokenPosition, p.CurrentRow,
                              p.CurrentColumn()});
        p.NextToken();
    }
    // After an error these values give its place, and after a complete scan they give the spot
    // just past the last character.
    out.endPos = p.TokenPosition;
    out.endRow = p.CurrentRow;
    out.endCol = p.CurrentColumn();
    EXPECT_TRUE(p.TokenText.empty());
    EXPECT_TRUE(p.RawTokenText.empty());
    return out;
}

std::vector<int> kindsOf(const ScanOutcome& o) {
    std::vector<int> kinds;
    for (const Tok& t : o.tokens) kinds.push_back(t.kind);
    return kinds;
}

// The reserved words as the language defines them: row in the sorted
// table, word, token value.
struct WordCase {
    int row;
    const char* word;
    // The value is written out as a number beside the enumerator, so renumbering the enumeration
    // is noticed even though the code would still build.
    int value;
    TPSPasToken token;
};
// Rows follow the alphabet but values do not: AS is in row 2 with value 77. The 65 words take the
// values 31 to 95 without a gap.
const WordCase kWords[] = {
    {0, "AND", 31, CSTII_and},           {1, "ARRAY", 32, CSTII_array},
    {2, "AS", 77, CSTII_As},             {3, "BEGIN", 33, CSTII_begin},
    {4, "CASE", 34, CSTII_case},         {5, "CHR", 88, CSTII_Chr},
    {6, "CLASS", 66, CSTII_class},       {7, "CONST", 35, CSTII_const},
    {8, "CONSTRUCTOR", 67, CSTII_constructor}, {9, "DESTRUCTOR", 68, CSTII_destructor},
    {10, "DIV", 36, CSTII_div},          {11, "DO", 37, CSTII_do},
    {12, "DOWNTO", 38, CSTII_downto},    {13, "ELSE", 39, CSTII_else},
    {14, "END", 40, CSTII_end},          {15, "EXCEPT", 81, CSTII_Except},
    {16, "EXIT", 65, CSTII_exit},        {17, "EXPORT", 85, CSTII_Export},
    {18, "EXTERNAL", 83, CSTII_External}, {19, "FINALIZATION", 93, CSTII_finalization},
    {20, "FINALLY", 82, CSTII_Finally},  {21, "FOR", 41, CSTII_for},
    {22, "FORWARD", 84, CSTII_Forward},  {23, "FUNCTION", 42, CSTII_function},
    {24, "GOTO", 87, CSTII_Goto},        {25, "IF", 43, CSTII_if},
    {26, "IMPLEMENTATION", 91, CSTII_Implementation}, {27, "IN", 44, CSTII_in},
    {28, "INHERITED", 69, CSTII_inherited}, {29, "INITIALIZATION", 92, CSTII_initialization},
    {30, "INTERFACE", 90, CSTII_Interface}, {31, "IS", 78, CSTII_Is},
    {32, "LABEL", 86, CSTII_Label},      {33, "MOD", 45, CSTII_mod},
    {34, "NIL", 95, CSTII_nil},          {35, "NOT", 46, CSTII_not},
    {36, "OF", 47, CSTII_of},            {37, "OR", 48, CSTII_or},
    {38, "ORD", 89, CSTII_Ord},          {39, "OUT", 94, CSTII_out},
    {40, "OVERRIDE", 76, CSTII_override}, {41, "PRIVATE", 70, CSTII_private},
    {42, "PROCEDURE", 49, CSTII_procedure}, {43, "PROGRAM", 50, CSTII_program},
    {44, "PROPERTY", 74, CSTII_property}, {45, "PROTECTED", 73, CSTII_protected},
    {46, "PUBLIC", 71, CSTII_public},    {47, "PUBLISHED", 72, CSTII_published},
    {48, "RECORD", 52, CSTII_record},    {49, "REPEAT", 51, CSTII_repeat},
    {50, "SET", 53, CSTII_set},          {51, "SHL", 54, CSTII_shl},
    {52, "SHR", 55, CSTII_shr},          {53, "THEN", 56, CSTII_then},
    {54, "TO", 57, CSTII_to},            {55, "TRY", 80, CSTII_Try},
    {56, "TYPE", 58, CSTII_type},        {57, "UNIT", 79, CSTII_Unit},
    {58, "UNTIL", 59, CSTII_until},      {59, "USES", 60, CSTII_uses},
    {60, "VAR", 61, CSTII_var},          {61, "VIRTUAL", 75, CSTII_virtual},
    {62, "WHILE", 62, CSTII_while},      {63, "WITH", 63, CSTII_with},
    {64, "XOR", 64, CSTII_xor},
};

// Shifts the letters A to Z by 32, so 'A' (65) becomes 'a' (97), and leaves other bytes alone
// whatever the locale.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

}  // namespace

TEST(ReservedWords, TableRowsAndValues) {
    // Equal sizes are required first, as the rows below index directly into KeywordTable.
    ASSERT_EQ(std::size(kWords), KeywordTable.size());
    // Indexed by token value, so it needs room up to 95, the value of NIL.
    bool seen[96] = {};
    for (const WordCase& w : kWords) {
        EXPECT_EQ(KeywordTable[w.row].Name, w.word) << w.row;
        EXPECT_EQ(int(KeywordTable[w.row].Token), w.value) << w.word;
        EXPECT_EQ(int(w.token), w.value) << w.word;
        EXPECT_FALSE(seen[w.value]) << w.word;
        seen[w.value] = true;
    }
    // With the check for repeated values above, this shows that words and reserved token values
    // match one to one.
    for (int v = FirstReservedWord; v < PasTokenKindCount; ++v) EXPECT_TRUE(seen[v]) << v;
}

TEST(ReservedWords, ScanInAnyCaseWithEmptyTexts) {
    for (const WordCase& w : kWords) {
        std::string lower = lowerCase(w.word);
        std::string mixed = lower;
        // Restores the first capital only, giving spellings such as "Begin".
        mixed[0] = w.word[0];
        for (const std::string& spelling : {std::string(w.word), lower, mixed}) {
            ScanOutcome o = scanAll(spelling);
            ASSERT_EQ(o.tokens.size(), 1u) << spelling;
            EXPECT_EQ(o.tokens[0].kind, w.value) << spelling;
            EXPECT_EQ(o.tokens[0].text, "") << spelling;
            EXPECT_EQ(o.tokens[0].raw, "") << spelling;
        }
        // One letter more or less is an identifier, unless it spells another word.
        const std::string word = w.word;
        // A letter, an underscore or a digit after the word must stay part of it and yield a
        // single identifier.
        for (const std::string& near : {word + "x", word + "_", word + "1", word.substr(0, word.size() - 1)}) {
            int expected = CSTI_Identifier;
            // Shortening can produce another reserved word: ORD without its last letter is OR, so
            // 48 is expected there instead of an identifier.
            for (const WordCase& other : kWords)
                if (other.word == near) expected = other.value;
            ScanOutcome o = scanAll(near);
            ASSERT_EQ(o.tokens.size(), 1u) << near;
            EXPECT_EQ(o.tokens[0].kind, expected) << near;
            if (expected == CSTI_Identifier) {
                // The upper-case text serves for comparing names, while raw keeps the mixed
                // spelling: "BEGINx" gives "BEGINX" and "BEGINx".
                EXPECT_EQ(o.tokens[0].text, AsciiUpperCase(near));
                EXPECT_EQ(o.tokens[0].raw, near);
            }
        }
    }
}

TEST(TokenKinds, NamesFollowValues) {
    EXPECT_STREQ(PasTokenName(CSTI_EOF), "CSTI_EOF");
    EXPECT_STREQ(PasTokenName(CSTI_TwoDots), "CSTI_TwoDots");
    EXPECT_STREQ(PasTokenName(CSTII_and), "CSTII_and");
    EXPECT_STREQ(PasTokenName(CSTII_nil), "CSTII_nil");
    // 96 is one past the last token value, and the lookup answers with a placeholder name instead
    // of reading beyond its names.
    EXPECT_STREQ(PasTokenName(TPSPasToken(96)), "?");
}

// Every operator and punctuation token alone and packed between letters.
TEST(TokenKinds, OperatorsAndPunctuation) {
    struct Case { const char* text; int value; };
    const Case cases[] = {
        {";", 4},  {",", 5},  {".", 6},   {":", 7},   {"(", 8},   {")", 9},   {"[", 10},
        {"]", 11}, {":=", 12}, {"=", 13}, {"<>", 14}, {">", 15},  {">=", 16}, {"<", 17},
        {"<=", 18}, {"+", 19}, {"-", 20}, {"/", 21},  {"*", 22},  {"@", 28},  {"^", 29},
        {"..", 30},
    };
    for (const Case& c : cases) {
        // With letters directly on both sides, the operator has to end by its own rules and not at
        // a blank.
        ScanOutcome o = scanAll(std::string("a") + c.text + "b");
        // Exactly three tokens means the longest operator wins: "a:=b" must not split into a colon
        // and an equals sign.
        ASSERT_EQ(o.tokens.size(), 3u) << c.text;
        EXPECT_EQ(o.tokens[1].kind, c.value) << c.text;
        EXPECT_EQ(o.tokens[1].text, "") << c.text;
        EXPECT_EQ(o.tokens[1].raw, "") << c.text;
        EXPECT_EQ(o.tokens[1].pos, 1u) << c.text;
        // The length of the operator shows in where the next token starts: after ":=" at position
        // 1, the b stands at 3.
        EXPECT_EQ(o.tokens[2].pos, 1u + std::char_traits<char>::length(c.text)) << c.text;
        EXPECT_EQ(o.error, iNoError);
    }
}

TEST(TokenKinds, AssignmentSequence) {
    ScanOutcome o = scanAll("a:=b");
    EXPECT_EQ(kindsOf(o), (std::vector<int>{CSTI_Identifier, CSTI_Assignment, CSTI_Identifier}));
    EXPECT_EQ(o.tokens[0].text, "A");
    // The end of the text is reported at its length, one past the b at position 3.
    EXPECT_EQ(o.endPos, 4u);
    EXPECT_EQ(o.error, iNoError);
}

TEST(TokenKinds, IdentifiersKeepRawText) {
    ScanOutcome o = scanAll("Beginx _a1 z\xe4");
    // Tokens before the bad byte are still delivered. ASSERT_GE guards the indexing, and the error
    // checks below settle where scanning stopped.
    ASSERT_GE(o.tokens.size(), 3u);
    EXPECT_EQ(o.tokens[0].kind, CSTI_Identifier);
    EXPECT_EQ(o.tokens[0].text, "BEGINX");
    EXPECT_EQ(o.tokens[0].raw, "Beginx");
    EXPECT_EQ(o.tokens[1].text, "_A1");
    EXPECT_EQ(o.tokens[2].raw, "z");  // a byte above 127 is no letter
    EXPECT_EQ(o.error, iSyntaxError);
    // The bad byte follows the z at position 11, and the identifier before it is completed first.
    EXPECT_EQ(o.endPos, 12u);
}

// Numbers, hexadecimal numbers, character codes and strings: the tokens
// they split into, each with its text as written.
TEST(Literals, Forms) {
    struct Expected { int kind; const char* text; };
    struct Case { const char* source; std::vector<Expected> tokens; };
    // A dot joins a number unless a second dot follows, so "1..5" stays a range while "1." is a
    // real. An exponent counts only once a digit is found: "1e+" falls back to the integer 1, the
    // name E and a plus. Quotes, prefixes and doubled apostrophes remain in the text, since the
    // scanner does not work out values. "$" and "#" are accepted without digits.
    const Case cases[] = {
        {"0", {{CSTI_Integer, "0"}}},
        {"12345", {{CSTI_Integer, "12345"}}},
        {"1.5", {{CSTI_Real, "1.5"}}},
        {"1.", {{CSTI_Real, "1."}}},
        {"1. ", {{CSTI_Real, "1."}}},
        {"1..5", {{CSTI_Integer, "1"}, {CSTI_TwoDots, ""}, {CSTI_Integer, "5"}}},
        {"1.5.2", {{CSTI_Real, "1.5"}, {CSTI_Period, ""}, {CSTI_Integer, "2"}}},
        {"1e5", {{CSTI_Real, "1e5"}}},
        {"1.5E-3", {{CSTI_Real, "1.5E-3"}}},
        {"2E+10", {{CSTI_Real, "2E+10"}}},
        {"1.e2", {{CSTI_Real, "1.e2"}}},
        {"1e", {{CSTI_Integer, "1"}, {CSTI_Identifier, "E"}}},
        {"1e+", {{CSTI_Integer, "1"}, {CSTI_Identifier, "E"}, {CSTI_Plus, ""}}},
        {"1ex", {{CSTI_Integer, "1"}, {CSTI_Identifier, "EX"}}},
        {"12ab", {{CSTI_Integer, "12"}, {CSTI_Identifier, "AB"}}},
        {"$FF", {{CSTI_HexInt, "$FF"}}},
        {"$0aBc9", {{CSTI_HexInt, "$0aBc9"}}},
        {"$", {{CSTI_HexInt, "$"}}},
        {"$1G", {{CSTI_HexInt, "$1"}, {CSTI_Identifier, "G"}}},
        {"#65", {{CSTI_Char, "#65"}}},
        {"#$41", {{CSTI_Char, "#$41"}}},
        {"#$", {{CSTI_Char, "#$"}}},
        {"#$4G", {{CSTI_Char, "#$4"}, {CSTI_Identifier, "G"}}},
        {"#13#10", {{CSTI_Char, "#13"}, {CSTI_Char, "#10"}}},
        {"# ", {{CSTI_Char, "#"}}},
        {"#", {{CSTI_Char, "#"}}},
        {"''", {{CSTI_String, "''"}}},
        {"'abc'", {{CSTI_String, "'abc'"}}},
        {"'it''s'", {{CSTI_String, "'it''s'"}}},
        {"''''", {{CSTI_String, "''''"}}},
        {"'a''''b'x", {{CSTI_String, "'a''''b'"}, {CSTI_Identifier, "X"}}},
        {"'a'#13'b'", {{CSTI_String, "'a'"}, {CSTI_Char, "#13"}, {CSTI_String, "'b'"}}},
        {"'{not a comment}'", {{CSTI_String, "'{not a comment}'"}}},
    };
    for (const Case& c : cases) {
        ScanOutcome o = scanAll(c.source);
        EXPECT_EQ(o.error, iNoError) << c.source;
        ASSERT_EQ(o.tokens.size(), c.tokens.size()) << c.source;
        for (size_t i = 0; i < c.tokens.size(); ++i) {
            EXPECT_EQ(o.tokens[i].kind, c.tokens[i].kind) << c.source << " #" << i;
            EXPECT_EQ(o.tokens[i].text, c.tokens[i].text) << c.source << " #" << i;
            // Identifiers are left out because their text is upper case while raw keeps the source
            // spelling, as with "AB" and "ab".
            if (o.tokens[i].kind != CSTI_Identifier) {
                EXPECT_EQ(o.tokens[i].raw, c.tokens[i].text) << c.source << " #" << i;
            }
        }
    }
}

// The three comment forms are skipped; kept, they come back as written.
TEST(Comments, ThreeFormsSkippedOrKept) {
    struct Case { const char* source; const char* comment; };
    // Comments do not nest, and an opener of another form inside one is plain text. In "(*)" the
    // star of the opener also serves the closer, so the comment is complete after three
    // characters. A '//' comment stops before the line end, which is not part of its text.
    const Case cases[] = {
        {"a{x}b", "{x}"},
        {"a{}b", "{}"},
        {"a{ (* // }b", "{ (* // }"},
        {"a(*x*)b", "(*x*)"},
        {"a(*)b", "(*)"},
        {"a(**)b", "(**)"},
        {"a(* { *)b", "(* { *)"},
        {"a//x}\nb", "//x}"},
        {"a//\rb", "//"},
    };
    for (const Case& c : cases) {
        ScanOutcome skipped = scanAll(c.source);
        EXPECT_EQ(skipped.error, iNoError) << c.source;
        // The comment still separates: "a{x}b" gives two identifiers, not one named AB.
        EXPECT_EQ(kindsOf(skipped), (std::vector<int>{CSTI_Identifier, CSTI_Identifier})) << c.source;

        ScanOutcome kept = scanAll(c.source, true);
        // Each source starts with the identifier a, so the kept comment is at index 1. At least
        // two tokens are required before it is read.
        ASSERT_GE(kept.tokens.size(), 2u) << c.source;
        EXPECT_EQ(kept.tokens[1].kind, CSTIINT_Comment) << c.source;
        EXPECT_EQ(kept.tokens[1].text, c.comment) << c.source;
        EXPECT_EQ(kept.tokens[1].raw, c.comment) << c.source;
    }
    // A '//' comment at the end of the text ends with it.
    EXPECT_EQ(kindsOf(scanAll("a // tail")), std::vector<int>{CSTI_Identifier});
    // '(' and '/' on their own.
    EXPECT_EQ(kindsOf(scanAll("(a/b)")), (std::vector<int>{CSTI_OpenRound, CSTI_Identifier, CSTI_Divide,
                                                           CSTI_Identifier, CSTI_CloseRound}));
}

TEST(Comments, WhitespaceKept) {
    ScanOutcome o = scanAll("a \t\r\n b", false, true);
    // A run of blanks, tabs and line ends comes back as one token.
    ASSERT_EQ(o.tokens.size(), 3u);
    EXPECT_EQ(o.tokens[1].kind, CSTIINT_WhiteSpace);
    EXPECT_EQ(o.tokens[1].text, " \t\r\n ");
    // The token stands at its first blank, before the line end it contains, and the new row shows
    // from the next token on. CR LF counts once, so b is in row 2, after one blank.
    EXPECT_EQ(o.tokens[1].row, 1u);
    EXPECT_EQ(o.tokens[1].col, 2u);
    EXPECT_EQ(o.tokens[2].row, 2u);
    EXPECT_EQ(o.tokens[2].col, 2u);
}

// Rows and columns of the tokens after line ends inside blanks and
// comments: CR LF counts once, CR and LF alone once each.
TEST(Positions, RowsAndColumns) {
    // The last member reuses Tok for the place of the end. Its kind and texts are not compared.
    struct Case { const char* source; bool keepComments; std::vector<Tok> tokens; Tok end; };
    // LF followed by CR is two line ends, so "a\n\rb" puts b in row 3. In "{1\r\n2\n3\r}  x" three
    // line ends precede the x, and its last line starts at 8, so position 11 gives row 4, column
    // 11 - 8 + 1 = 4.
    const Case cases[] = {
        {"a\nb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 2, 2, 1}}, {0, "", "", 3, 2, 2}},
        {"a\r\nb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 3, 2, 1}}, {0, "", "", 4, 2, 2}},
        {"a\rb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 2, 2, 1}}, {0, "", "", 3, 2, 2}},
        {"a\n\rb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 3, 3, 1}}, {0, "", "", 4, 3, 2}},
        {"a\r\r\nb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 4, 3, 1}}, {0, "", "", 5, 3, 2}},
        {"{1\r\n2\n3\r}  x", false, {{CSTI_Identifier, "X", "x", 11, 4, 4}}, {0, "", "", 12, 4, 5}},
        {"(*\n*) x", false, {{CSTI_Identifier, "X", "x", 6, 2, 4}}, {0, "", "", 7, 2, 5}},
        {"a // c\nb", false, {{CSTI_Identifier, "A", "a", 0, 1, 1}, {CSTI_Identifier, "B", "b", 7, 2, 1}}, {0, "", "", 8, 2, 2}},
        {"  'it''s' x\n y", false,
         {{CSTI_String, "'it''s'", "'it''s'", 2, 1, 3}, {CSTI_Identifier, "X", "x", 10, 1, 11}, {CSTI_Identifier, "Y", "y", 13, 2, 2}},
         {0, "", "", 14, 2, 3}},
        // A kept comment stands at its first character; its lines count from the next token on.
        {"x {a\nb} y", true,
         {{CSTI_Identifier, "X", "x", 0, 1, 1}, {CSTIINT_Comment, "{a\nb}", "{a\nb}", 2, 1, 3}, {CSTI_Identifier, "Y", "y", 8, 2, 4}},
         {0, "", "", 9, 2, 5}},
        // Only comments and blanks: EOF, with the lines counted.
        {"{a}\n(*b\n*)\n// c\n", false, {}, {0, "", "", 16, 5, 1}},
        {"", false, {}, {0, "", "", 0, 1, 1}},
    };
    for (const Case& c : cases) {
        ScanOutcome o = scanAll(c.source, c.keepComments);
        EXPECT_EQ(o.error, iNoError) << c.source;
        ASSERT_EQ(o.tokens.size(), c.tokens.size()) << c.source;
        for (size_t i = 0; i < c.tokens.size(); ++i) {
            const Tok& got = o.tokens[i];
            const Tok& want = c.tokens[i];
            EXPECT_EQ(got.kind, want.kind) << c.source << " #" << i;
            EXPECT_EQ(got.text, want.text) << c.source << " #" << i;
            EXPECT_EQ(got.raw, want.raw) << c.source << " #" << i;
            EXPECT_EQ(got.pos, want.pos) << c.source << " #" << i;
            EXPECT_EQ(got.row, want.row) << c.source << " #" << i;
            EXPECT_EQ(got.col, want.col) << c.source << " #" << i;
        }
        // The end has its own check because trailing comments and line ends move it without
        // producing a token, as in the row that expects no tokens but ends in row 5.
        EXPECT_EQ(o.endPos, c.end.pos) << c.source;
        EXPECT_EQ(o.endRow, c.end.row) << c.source;
        EXPECT_EQ(o.endCol, c.end.col) << c.source;
    }
}

// Scan errors stop the token stream at the offending token: CSTI_EOF with
// empty texts, its position, row and column; a NUL inside the text is a
// syntax error at the NUL.
TEST(ScanErrors, KindAndPlace) {
    using namespace std::string_literals;
    // The source is a std::string, since a C string would end at the first NUL that some rows
    // contain.
    struct Case { std::string source; size_t tokensBefore; TPSParserErrorKind error; uint32_t pos, row, col; };
    // An unclosed comment or string is reported where it opens, however far the scan went, while a
    // NUL is reported at the NUL itself. A line end inside quotes leaves the string unclosed even
    // if a quote follows. In "a {x\ny\0}" the second line starts at 5 and the NUL is at 6, hence
    // row 2, column 2. A letter right after a decimal code is an error at its '#', unlike the G in
    // "#$4G", which starts a new token.
    const Case cases[] = {
        {"a\n  {never closed\n", 1, iCommentError, 4, 2, 3},
        {"a (* never *", 1, iCommentError, 2, 1, 3},
        {"(*", 0, iCommentError, 0, 1, 1},
        {"x 'abc", 1, iStringError, 2, 1, 3},
        {"x 'abc\n'", 1, iStringError, 2, 1, 3},
        {"x 'abc\r'", 1, iStringError, 2, 1, 3},
        {"'it''", 0, iStringError, 0, 1, 1},
        {"a #65x", 1, iCharError, 2, 1, 3},
        {"#x", 0, iCharError, 0, 1, 1},
        {"#_", 0, iCharError, 0, 1, 1},
        {"a \"b\"", 1, iSyntaxError, 2, 1, 3},
        {"a }", 1, iSyntaxError, 2, 1, 3},
        {"\n\xff", 0, iSyntaxError, 1, 2, 1},
        {"a\x7f", 1, iSyntaxError, 1, 1, 2},
        {"!", 0, iSyntaxError, 0, 1, 1},
        {"%", 0, iSyntaxError, 0, 1, 1},
        {"&", 0, iSyntaxError, 0, 1, 1},
        {"?", 0, iSyntaxError, 0, 1, 1},
        {"\\", 0, iSyntaxError, 0, 1, 1},
        {"`", 0, iSyntaxError, 0, 1, 1},
        {"|", 0, iSyntaxError, 0, 1, 1},
        {"~", 0, iSyntaxError, 0, 1, 1},
        {"\x01", 0, iSyntaxError, 0, 1, 1},
        {"\x0b", 0, iSyntaxError, 0, 1, 1},
        // NUL bytes inside the text.
        {"a\0b"s, 1, iSyntaxError, 1, 1, 2},
        {"begin\n end.\0"s, 3, iSyntaxError, 11, 2, 6},
        {"\0"s, 0, iSyntaxError, 0, 1, 1},
        {"a // c\0d"s, 1, iSyntaxError, 6, 1, 7},
        {"a {x\ny\0}"s, 1, iSyntaxError, 6, 2, 2},
        {"a (*x\ny\0*)"s, 1, iSyntaxError, 7, 2, 2},
        {"a 'x\0'"s, 1, iSyntaxError, 4, 1, 5},
    };
    for (const Case& c : cases) {
        const std::string shown = c.source;
        ScanOutcome o = scanAll(c.source);
        // The tokens before the error must arrive whole, so the count tells an early stop from a
        // late one.
        EXPECT_EQ(o.tokens.size(), c.tokensBefore) << shown;
        EXPECT_EQ(o.error, c.error) << shown;
        EXPECT_EQ(o.endPos, c.pos) << shown;
        EXPECT_EQ(o.endRow, c.row) << shown;
        EXPECT_EQ(o.endCol, c.col) << shown;
    }
}

TEST(ScanErrors, RepeatedOnEveryCall) {
    TPSPascalParser p;
    std::vector<TPSParserErrorKind> errors;
    p.OnParserError = [&](TPSPascalParser&, TPSParserErrorKind kind) { errors.push_back(kind); };
    p.SetSourceText("a\n {x");
    // This step moves from the a to the unclosed comment and causes the first report. The three in
    // the loop bring the total to four.
    p.NextToken();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.TokenId, CSTI_EOF);
        // The failed token has no length, so the scanner does not move on and meets the same
        // comment at the next call.
        EXPECT_EQ(p.TokenLength, 0u);
        EXPECT_EQ(p.TokenPosition, 3u);
        EXPECT_EQ(p.CurrentRow, 2u);
        EXPECT_EQ(p.CurrentColumn(), 2u);
        p.NextToken();
    }
    EXPECT_EQ(errors, std::vector<TPSParserErrorKind>(4, iCommentError));

    // Without a handler the error still stops the stream.
    TPSPascalParser quiet;
    // The handler is optional: without one, the error shows only as an end of text that comes too
    // early.
    quiet.SetSourceText("?");
    EXPECT_EQ(quiet.TokenId, CSTI_EOF);
    EXPECT_EQ(quiet.TokenPosition, 0u);
}

TEST(Parser, FreshAndReset) {
    TPSPascalParser p;
    EXPECT_EQ(p.TokenId, CSTI_EOF);
    // A parser without a text has no character buffer, and setting an empty text below leads back
    // to that state.
    EXPECT_EQ(p.SourceChars, nullptr);
    p.NextToken();  // nothing to scan
    EXPECT_EQ(p.TokenId, CSTI_EOF);

    p.SetSourceText("a\nb c");
    p.NextToken();
    p.NextToken();
    EXPECT_EQ(p.TokenText, "C");
    EXPECT_EQ(p.CurrentRow, 2u);
    // The old text is replaced while the parser stands in its second row, so row, column and
    // position must all start afresh.
    p.SetSourceText("x");
    EXPECT_EQ(p.TokenText, "X");
    EXPECT_EQ(p.TokenPosition, 0u);
    EXPECT_EQ(p.CurrentRow, 1u);
    EXPECT_EQ(p.CurrentColumn(), 1u);
    p.SetSourceText("");
    EXPECT_EQ(p.TokenId, CSTI_EOF);
    EXPECT_EQ(p.SourceChars, nullptr);
    EXPECT_EQ(p.CurrentRow, 1u);
    EXPECT_EQ(p.TokenText, "");
}

// Over a whole script: the tokens cover the text without gaps when blanks
// and comments are kept, and every token's row and column agree with a
// plain count of the line ends before it.
TEST(Positions, WholeScriptAgreesWithLineCount) {
    // The script mixes LF, CR and CR LF, also inside comments, so that a miscounted pair would
    // disturb the rows after it.
    const std::string script =
        "program Demo; // first line\r\n"
        "{ a comment\n over two lines }\r"
        "var s: string;\n"
        "    n: Integer;\r\n"
        "(* another\r\n one *) begin\n"
        "  s := 'it''s ' + #65#$42;\tn := $1F + 3 * 2.5e1;\n"
        "  if (n >= 1) and (n <> 2) then s := s + 'x';\n"
        "  // done\n"
        "end.\n";
    // Counts independently of the scanner: it walks to pos from the start each time and keeps no
    // state between calls.
    auto reference = [&](uint32_t pos, uint32_t& row, uint32_t& col) {
        row = 1;
        uint32_t lineStart = 0;
        for (uint32_t i = 0; i < pos; ++i) {
            // Steps onto the LF of a CR LF pair, so the pair raises the row once and the next line
            // starts after both characters.
            if (script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n') ++i;
            if (script[i] == '\r' || script[i] == '\n') {
                ++row;
                lineStart = i + 1;
            }
        }
        col = pos - lineStart + 1;
    };
    // With blanks and comments dropped, the same places must come out although no token reports
    // the line ends in between.
    for (bool keep : {false, true}) {
        TPSPascalParser p;
        p.KeepComments = keep;
        p.KeepWhitespace = keep;
        bool failed = false;
        p.OnParserError = [&](TPSPascalParser&, TPSParserErrorKind) { failed = true; };
        p.SetSourceText(script);
        uint32_t expectedPos = 0;
        int count = 0;
        while (p.TokenId != CSTI_EOF) {
            // Gaps are expected when blanks are dropped, so the joining of tokens is checked only
            // when they are kept.
            if (keep) {
                EXPECT_EQ(p.TokenPosition, expectedPos);
            }
            // TokenLength counts source characters even for tokens with empty texts, so a word
            // such as begin still advances the position by 5.
            expectedPos = p.TokenPosition + p.TokenLength;
            uint32_t row, col;
            reference(p.TokenPosition, row, col);
            EXPECT_EQ(p.CurrentRow, row) << "token at " << p.TokenPosition;
            EXPECT_EQ(p.CurrentColumn(), col) << "token at " << p.TokenPosition;
            ++count;
            p.NextToken();
        }
        EXPECT_FALSE(failed);
        EXPECT_EQ(p.TokenPosition, script.size());
        // Eleven line ends, with CR LF counted once, put the end in row 12.
        EXPECT_EQ(p.CurrentRow, 12u);
        EXPECT_EQ(count, keep ? 92 : 49);
    }
}

// A text scanned ahead presents, step by step, exactly what scanning it
// presents: tokens, texts, positions, the end of text, and a scan error
// reported again at every step that reaches it.
TEST(ScannedAhead, PresentsWhatTheScanPresents) {
    // One snapshot of what a caller can see after a step. The count of reports is included, so an
    // error must be reported at the same step and as often in both runs.
    struct Step {
        int kind;
        std::string text, raw;
        uint32_t pos, length, row, col;
        int errors;  // error reports so far
        TPSParserErrorKind lastError;
        // Compares all fields, so whole vectors of steps can be checked in a single expectation.
        bool operator==(const Step&) const = default;
    };
    // The loading call is passed in because the two parsers take their text through different
    // methods. The handler is installed before it runs, since the first token may already fail, as
    // in "#12x". It refers to locals of this function, so the parser must not be stepped after the
    // return.
    auto steps = [](TPSPascalParser& p, const std::function<void()>& start) {
        std::vector<Step> out;
        int errors = 0;
        TPSParserErrorKind last = iNoError;
        p.OnParserError = [&](TPSPascalParser& parser, TPSParserErrorKind kind) {
            EXPECT_EQ(&parser, &p);
            ++errors;
            last = kind;
        };
        start();
        // Three steps past the end: the end and an error stay where they are.
        for (int extra = 0; extra < 3; p.NextToken()) {
            out.push_back({p.TokenId, p.TokenText, p.RawTokenText, p.TokenPosition, p.TokenLength, p.CurrentRow,
                           p.CurrentColumn(), errors, last});
            if (p.TokenId == CSTI_EOF) ++extra;
        }
        return out;
    };
    // The texts cover an empty source, blanks alone, whole declarations, and errors on the first
    // token as well as later ones. The one with a NUL is given its length, or it would end after
    // the a.
    const std::string texts[] = {
        "",
        "   \n  ",
        "function inttostr(i: Longint): string;",
        "record\n  a, b: array [0..MAX-1] of Integer; { note }\r\n  c: string; // tail\nend;",
        "(False, True)",
        "x := 'open",
        "a {never closed",
        "b (* never closed",
        "#12x",
        std::string("a\0b", 3),
        "record a: Byte; b: 'open",
        "$1F 1.5e3 #13 'it''s' ..",
    };
    for (const std::string& text : texts) {
        // Separate parsers keep state left by scanning from helping the replay.
        TPSPascalParser scanning, replaying;
        const auto expected = steps(scanning, [&] { scanning.SetSourceText(text); });
        const auto scanned = ScanWholeText(text);
        const auto got = steps(replaying, [&] { replaying.SetScannedText(scanned); });
        EXPECT_EQ(got, expected) << text;
        // A text with an error is closed by an end token as well, so a replay has a final token to
        // stay on. The kind of the error is stored beside the tokens.
        EXPECT_EQ(scanned->Tokens.back().Id, CSTI_EOF) << text;
        EXPECT_EQ(scanned->Error, expected.back().lastError) << text;
    }
}

// Identifiers carry their key hash; a parser given a text to scan leaves
// the text scanned ahead behind.
TEST(ScannedAhead, IdentifiersCarryTheirHashAndSourceTextResets) {
    const auto scanned = ScanWholeText("LongInt x1");
    // Two identifiers and the end token, whose hash is 0.
    ASSERT_EQ(scanned->Tokens.size(), 3u);
    // The hash is taken from the upper-case name, so "LongInt" and "LONGINT" share one, computed
    // by the same function as the keys of the registered routines.
    EXPECT_EQ(scanned->Tokens[0].KeyHash, ComputeNameHash("LONGINT"));
    EXPECT_EQ(scanned->Tokens[1].KeyHash, ComputeNameHash("X1"));
    EXPECT_EQ(scanned->Tokens[2].KeyHash, 0u);

    TPSPascalParser p;
    p.SetScannedText(scanned);
    // The replay has not been stepped through when it is replaced. If any of it remained, the
    // token after y would be x1 and not the end.
    p.SetSourceText("y");
    EXPECT_EQ(p.TokenText, "Y");
    p.NextToken();
    EXPECT_EQ(p.TokenId, CSTI_EOF);
}
