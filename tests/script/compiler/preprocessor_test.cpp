/*
 * Exercises TPSPreProcessor and its scanner on small scripts held in memory, comparing tokens,
 * output text, error texts and the map from output positions back to source positions. Most tests
 * walk a table of cases; where preprocessor output or errors are wanted, a Harness sets the host
 * defines and the main text, calls PreprocessScript and hands back the output or the exception
 * text. Expected output is spelled with counted blanks, because a directive or a left-out part
 * keeps its length in the output. Position lookups follow a run on the same preprocessor, since
 * they ask about the output that run produced.
 */
#include "script/compiler/preprocessor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A preprocessor whose include files come from an in-memory table; every
// request is recorded as "origin>name".
struct Harness {
    TPSPreProcessor pp;
    std::map<std::string, std::string> files;
    // Run does not clear this list, so it grows over the runs of one harness, and a file asked for
    // twice appears twice.
    std::vector<std::string> requests;

    Harness() {
        // The handler keeps a pointer to this harness, so a harness must stay where it was built.
        // A copy would carry a handler that still reads and fills the tables of the first one.
        pp.NeedFileHandler = [this](TPSPreProcessor&, const std::string& origin, std::string& name,
                                    std::string& output) {
            // Recorded before the lookup, so a request for a name that is not in the table shows
            // up as well.
            requests.push_back(origin + ">" + name);
            auto it = files.find(name);
            // False ends the run with "Unable to find file"; output is left untouched in that
            // case.
            if (it == files.end()) return false;
            output = it->second;
            return true;
        };
    }
    // Replaces the host defines and the main text, so neither carries over from an earlier run.
    // Other settings made on pp, such as RootIncludes or MaxOutputSize, stay in force for the next
    // call.
    std::string Run(const std::string& main, std::vector<std::string> defines = {}) {
        pp.HostDefines = std::move(defines);
        pp.RootText = main;
        std::string out;
        // The empty name matches the RootFileName that a new preprocessor has, so the main text is
        // taken from RootText and the file handler is not asked for it.
        pp.PreprocessScript("", out);
        return out;
    }
    // The exception text, or "" when the run succeeds.
    std::string RunError(const std::string& main, std::vector<std::string> defines = {}) {
        // Only EPSPreProcessor is caught; an exception of another type leaves this method and
        // fails the test. The text is copied into the returned string before the exception object
        // goes away.
        try {
            Run(main, std::move(defines));
        } catch (const EPSPreProcessor& e) {
            return e.what();
        }
        return "";
    }
};

// Expected output is built by counting characters: "{$DEFINE X}" is 11 characters long, so it
// stands as Blanks(11).
std::string Blanks(size_t n) { return std::string(n, ' '); }

// ---------------------------------------------------------------- scanner

struct ScanToken {
    TPSPascalPreProcessorType kind;
    std::string text;
    // Both count from 1, and the column counts from the last line start, also when that line end
    // lies inside an earlier token.
    uint32_t row, col;
};
struct ScanCase {
    const char* name;
    // A std::string and not a character pointer, so that a case can hold a NUL by giving the
    // length explicitly.
    std::string text;
    std::vector<ScanToken> tokens;
};

TEST(PreProcessorScanner, SplitsTextIntoTokens) {
    // Worked position: in "'a\r\nb'c" the string token starts at 1:1 and runs over the line end.
    // Row 2 then holds b, the closing quote and c, which puts the second token at 2:3.
    const ScanCase cases[] = {
        {"plain run", "a := b;", {{ptOther, "a := b;", 1, 1}}},
        {"string with doubled quote", "x'it''s'y", {{ptOther, "x", 1, 1}, {ptOther, "'it''s'", 1, 2}, {ptOther, "y", 1, 9}}},
        {"string over a line end", "'a\r\nb'c", {{ptOther, "'a\r\nb'", 1, 1}, {ptOther, "c", 2, 3}}},
        {"unterminated string", "'abc", {{ptOther, "'abc", 1, 1}}},
        {"brace comment", "{ x }y", {{ptOther, "{ x }", 1, 1}, {ptOther, "y", 1, 6}}},
        {"directive", "{$I f}z", {{ptDefine, "{$I f}", 1, 1}, {ptOther, "z", 1, 7}}},
        {"unclosed directive is text", "{$I f", {{ptOther, "{$I f", 1, 1}}},
        {"paren star comment", "(* {$X} *)a", {{ptOther, "(* {$X} *)", 1, 1}, {ptOther, "a", 1, 11}}},
        {"(*) is a whole comment", "(*)a", {{ptOther, "(*)", 1, 1}, {ptOther, "a", 1, 4}}},
        {"lone paren", "(a)", {{ptOther, "(", 1, 1}, {ptOther, "a)", 1, 2}}},
        {"line comment stops at line end", "//{$X}\nb", {{ptOther, "//{$X}", 1, 1}, {ptOther, "\nb", 1, 7}}},
        {"lone slash", "a/b", {{ptOther, "a", 1, 1}, {ptOther, "/", 1, 2}, {ptOther, "b", 1, 3}}},
        {"directive after line ends", "a\rb\nc\r\n{$X}", {{ptOther, "a\rb\nc\r\n", 1, 1}, {ptDefine, "{$X}", 4, 1}}},
        {"NUL is a token of its own", std::string("a\0b", 3),
         {{ptOther, "a", 1, 1}, {ptOther, std::string(1, '\0'), 1, 2}, {ptOther, "b", 1, 3}}},
        {"NUL ends a directive", std::string("{$I a\0}", 7),
         {{ptOther, "{$I a", 1, 1}, {ptOther, std::string(1, '\0'), 1, 6}, {ptOther, "}", 1, 7}}},
        {"NUL ends a string", std::string("'a\0'", 4),
         {{ptOther, "'a", 1, 1}, {ptOther, std::string(1, '\0'), 1, 3}, {ptOther, "'", 1, 4}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPSPascalPreProcessorParser p;
        // SetPreText already stands on the first token, so the loop below looks at TokenKind
        // before its first NextPreToken. For an empty text that kind is ptEOF at once and the loop
        // body does not run.
        p.SetPreText(c.text);
        size_t i = 0;
        for (; p.TokenKind != ptEOF; p.NextPreToken(), ++i) {
            // Stops the test before the table is read past its end, which also ends the loop if
            // the scanner should never reach ptEOF.
            ASSERT_LT(i, c.tokens.size());
            EXPECT_EQ(p.TokenKind, c.tokens[i].kind) << i;
            EXPECT_EQ(p.TokenText, c.tokens[i].text) << i;
            EXPECT_EQ(p.TokenRow, c.tokens[i].row) << i;
            EXPECT_EQ(p.TokenColumn, c.tokens[i].col) << i;
            EXPECT_EQ(p.TokenLength, p.TokenText.size()) << i;
        }
        // The loop catches a surplus token; this catches a scanner that stops too early, which is
        // why i lives outside the loop.
        EXPECT_EQ(i, c.tokens.size());
        EXPECT_EQ(p.TokenPosition, c.text.size());
    }
}

TEST(PreProcessorScanner, ReportsEveryLineStart) {
    TPSPascalPreProcessorParser p;
    std::vector<uint32_t> starts;
    // Set before SetPreText, because that call already scans the first token, here "a\r\n", and
    // the line start at 3 belongs to it.
    p.OnNewLine = [&](TPSPascalPreProcessorParser&, uint32_t, uint32_t, uint32_t pos) { starts.push_back(pos); };
    // CR LF counts once, lone CR and lone LF once each, inside any token.
    p.SetPreText("a\r\n'x\ry'{\n}(*\r\n*)//c\nz");
    while (p.TokenKind != ptEOF) p.NextPreToken();
    // The offsets follow the line ends at 1-2, 5, 9, 13-14 and 20, with 0 for the first line. Six
    // line starts agree with the final row 6. The extra parentheses keep the commas of the braced
    // list from splitting the macro's arguments.
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 3, 6, 10, 15, 21}));
    EXPECT_EQ(p.CurrentRow, 6u);
}

// ------------------------------------------------------------ directives

struct OutputCase {
    const char* name;
    std::string text;
    // Host defines for the run, compared without regard to case.
    std::vector<std::string> defines;
    std::string expected;
};

TEST(PreProcessor, WritesTextAndDropsDirectives) {
    // Left-out text counts like a directive: "{$IFDEF X}no{$ENDIF}" gives 10 + 2 + 8 = 20 blanks.
    // Defines are counted, not just set: after two DEFINEs of X and one UNDEF, X is still defined,
    // so the "a" is written after 11 + 11 + 10 + 10 = 42 blanks.
    const OutputCase cases[] = {
        {"plain text unchanged", "begin\r\n  x := 'a''b'; { c } (* d *) // e\r\nend.", {}, "begin\r\n  x := 'a''b'; { c } (* d *) // e\r\nend."},
        {"directive becomes blanks", "a{$DEFINE X}b", {}, "a" + Blanks(11) + "b"},
        {"IFDEF of a host define", "{$IFDEF BETA3}yes{$ENDIF}", {"beta3"}, Blanks(14) + "yes" + Blanks(8)},
        {"IFDEF compares without case", "{$IFDEF Beta3}yes{$ENDIF}", {"BETA3"}, Blanks(14) + "yes" + Blanks(8)},
        {"IFDEF of an unknown symbol", "{$IFDEF X}no{$ENDIF}", {}, Blanks(20)},
        {"predefined symbols are not active", "{$IFDEF LINUX}no{$ENDIF}", {}, Blanks(24)},
        {"IFNDEF", "{$IFNDEF X}yes{$ENDIF}", {}, Blanks(11) + "yes" + Blanks(8)},
        {"ELSE part", "{$IFDEF X}a{$ELSE}b{$ENDIF}", {}, Blanks(18) + "b" + Blanks(8)},
        {"ELSE left out", "{$IFDEF X}a{$ELSE}b{$ENDIF}", {"x"}, Blanks(10) + "a" + Blanks(16)},
        {"script DEFINE", "{$DEFINE Sym}{$IFDEF SYM}a{$ENDIF}", {}, Blanks(25) + "a" + Blanks(8)},
        {"UNDEF", "{$UNDEF X}{$IFDEF X}a{$ENDIF}", {"X"}, Blanks(29)},
        {"UNDEF removes one of two", "{$DEFINE X}{$DEFINE x}{$UNDEF X}{$IFDEF X}a{$ENDIF}", {}, Blanks(42) + "a" + Blanks(8)},
        {"directive name in any case, trailing blanks", "{$ifdef x  }a{$endif}", {"X"}, Blanks(12) + "a" + Blanks(8)},
        {"ENDIF ignores its parameter", "{$IFDEF X}a{$ENDIF X}", {"X"}, Blanks(10) + "a" + Blanks(10)},
        {"DEFINE and UNDEF are not checked where left out", "{$IFDEF X}{$DEFINE A B}{$UNDEF A B}{$ENDIF}", {}, Blanks(43)},
        {"left-out line ends become blanks", "{$IFDEF X}a\r\nb\n{$ENDIF}c", {}, Blanks(23) + "c"},
        {"directives in strings and comments stay", "'{$X}'{ {$X} }(*{$X}*)//{$X}", {}, "'{$X}'{ {$X} }(*{$X}*)//{$X}"},
        {"unclosed directive passes through", "a {$IFDEF X\r\nb", {}, "a {$IFDEF X\r\nb"},
        {"NUL passes through", std::string("a\0b", 3), {}, std::string("a\0b", 3)},
        {"left-out NUL becomes a blank", std::string("{$IFDEF X}\0{$ENDIF}", 19), {}, Blanks(19)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so no define or open conditional of one case can reach the
        // next.
        Harness h;
        EXPECT_EQ(h.Run(c.text, c.defines), c.expected);
    }
}

// Text is written only while every open conditional writes; ELSE flips
// its own level; DEFINE and INCLUDE in a left-out part do nothing.
TEST(PreProcessor, NestedConditionals) {
    // Here expected holds only the characters that are not blanks. In "three levels" A is defined
    // and B is not, so "b" is left out, and "c" too although C is defined; only "a" remains.
    const OutputCase cases[] = {
        {"inner true inside outer false", "{$IFDEF A}{$IFDEF B}x{$ENDIF}{$ENDIF}", {"B"}, ""},
        {"both true", "{$IFDEF A}{$IFDEF B}x{$ENDIF}{$ENDIF}", {"A", "B"}, "x"},
        {"inner ELSE inside outer false", "{$IFDEF A}{$IFDEF B}x{$ELSE}y{$ENDIF}{$ENDIF}", {}, ""},
        {"inner ELSE inside outer true", "{$IFDEF A}{$IFDEF B}x{$ELSE}y{$ENDIF}{$ENDIF}", {"A"}, "y"},
        {"outer ELSE after inner block", "{$IFDEF A}{$IFNDEF B}x{$ENDIF}{$ELSE}z{$ENDIF}", {}, "z"},
        {"outer ELSE left out", "{$IFDEF A}{$IFNDEF B}x{$ENDIF}{$ELSE}z{$ENDIF}", {"A"}, "x"},
        {"DEFINE in left-out part", "{$IFDEF A}{$DEFINE C}{$ENDIF}{$IFDEF C}c{$ENDIF}", {}, ""},
        {"UNDEF in left-out part", "{$IFDEF A}{$UNDEF C}{$ENDIF}{$IFDEF C}c{$ENDIF}", {"C"}, "c"},
        {"DEFINE in left-out nested part", "{$IFDEF A}{$IFNDEF B}{$DEFINE C}{$ENDIF}{$ENDIF}{$IFDEF C}c{$ENDIF}", {}, ""},
        {"three levels", "{$IFDEF A}a{$IFDEF B}b{$IFDEF C}c{$ENDIF}{$ENDIF}{$ENDIF}", {"A", "C"}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.files["inc"] = "INC";
        std::string out = h.Run(c.text, c.defines);
        std::string visible;
        for (char ch : out) if (ch != ' ') visible += ch;
        EXPECT_EQ(visible, c.expected);
        // The blanks were stripped for the comparison above, so the length check makes sure that
        // what was left out still takes its full room.
        EXPECT_EQ(out.size(), c.text.size());
    }
    Harness h;
    h.files["inc"] = "INC";
    // B is undefined, so the inner IFNDEF holds by itself and only the outer IFDEF keeps the
    // include out. The file does exist in the table, so the empty request list shows that it was
    // not even asked for.
    EXPECT_EQ(h.Run("{$IFDEF A}{$IFNDEF B}{$I inc}{$ENDIF}{$ENDIF}"), Blanks(45));
    EXPECT_TRUE(h.requests.empty());
}

TEST(PreProcessor, DeepNestingStaysCheap) {
    std::string text;
    const int depth = 20000;
    // Only the outermost condition is false; the 19999 inside it would hold by themselves. The "a"
    // is therefore left out solely because of the first level, 20000 levels further out.
    for (int i = 0; i < depth; ++i) text += i == 0 ? "{$IFDEF X}" : "{$IFNDEF X}";
    text += "a";
    for (int i = 0; i < depth; ++i) text += "{$ENDIF}";
    Harness h;
    std::string out = h.Run(text);
    // The text is 10 + 19999 * 11 + 1 + 20000 * 8 = 380000 characters. Nothing here measures time:
    // work that grows with the depth at each directive would show only as a slow test.
    EXPECT_EQ(out, Blanks(text.size()));
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::vector<std::string> defines;
    // The whole exception text. Where it ends in "at row:col", that is the place of the
    // directive's opening brace.
    std::string message;
};

TEST(PreProcessor, DirectiveErrors) {
    // Places count characters, a tab being one: in "\n\n\t{$ENDIF}" the directive is at 3:2. One
    // blank separates name and parameter, so the second blank in "{$DEFINE  A}" becomes part of
    // the parameter and makes it too many. A tab does not end the name, which turns "IFDEF\tA"
    // into an unknown directive.
    const ErrorCase cases[] = {
        {"DEFINE with two names", "{$DEFINE A B}", {}, "Too many parameters at 1:1"},
        {"DEFINE with two blanks", "{$DEFINE  A}", {}, "Too many parameters at 1:1"},
        {"UNDEF with two names", "x\r\n  {$UNDEF A B}", {}, "Too many parameters at 2:3"},
        {"IFDEF with two names", "{$IFDEF A B}{$ENDIF}", {}, "Too many parameters at 1:1"},
        {"IFNDEF with two names in a left-out part", "{$IFDEF X}\n{$IFNDEF A B}{$ENDIF}{$ENDIF}", {}, "Too many parameters at 2:1"},
        {"ELSE with a parameter", "{$IFDEF A}{$ELSE A}{$ENDIF}", {}, "Too many parameters at 1:11"},
        {"ELSE without IFDEF", "ab{$ELSE}", {}, "No IFDEF for ELSE at 1:3"},
        {"ELSE twice", "{$IFDEF A}\n{$ELSE}\n {$ELSE}{$ENDIF}", {}, "Can't use ELSE twice at 3:2"},
        {"ENDIF without IFDEF", "\n\n\t{$ENDIF}", {}, "No IFDEF for ENDIF at 3:2"},
        {"ENDIF once too often", "{$IFDEF A}{$ENDIF}{$ENDIF}", {}, "No IFDEF for ENDIF at 1:19"},
        {"unknown directive", "begin\n  {$R+}", {}, "Unknown compiler directives at 2:3"},
        {"unknown directive in a left-out part", "{$IFDEF A}{$MODE X}{$ENDIF}", {}, "Unknown compiler directives at 1:11"},
        {"name ends at a blank only", "{$IFDEF\tA}{$ENDIF}", {}, "Unknown compiler directives at 1:1"},
        {"directive over two lines points at its start", "a {$IFDEF\r\nA B}", {}, "Unknown compiler directives at 1:3"},
        {"IFDEF never closed", "{$IFDEF A}x", {}, "Define not closed"},
        {"IFDEF in ELSE never closed", "{$IFDEF A}{$ELSE}{$IFNDEF B}{$ENDIF}", {}, "Define not closed"},
        {"include not found", "{$I missing.inc}", {}, "Unable to find file 'missing.inc' used from ''"},
        {"INCLUDE spelled out, not found", "{$INCLUDE a b}", {}, "Unable to find file 'a b' used from ''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        EXPECT_EQ(h.RunError(c.text, c.defines), c.message);
    }
}

// A directive's error names the file, row and column the message's
// "at row:col" speaks of, so that a host can point at it.
TEST(PreProcessor, DirectiveErrorsCarryTheirPlace) {
    struct PlaceCase { const char* text; const char* file; uint32_t row, col; };
    // The second case fails inside the included file: "\n   {$FROB}" puts the directive on row 2
    // after three blanks, so the place is 2:4 in lib.inc and not a place in the main text. Rows
    // and columns start at 1, which leaves 0 free to mean that there is no place.
    const PlaceCase cases[] = {
        {"x\n  {$ENDIF}", "", 2, 3},
        {"{$I lib.inc}", "lib.inc", 2, 4},
        {"{$IFDEF A}", "", 0, 0},  // "Define not closed" has no place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Harness h;
        h.files["lib.inc"] = "\n   {$FROB}";
        try {
            h.Run(c.text);
            // Records a failure but goes on with the next case, whereas FAIL would leave the whole
            // test.
            ADD_FAILURE() << "no error";
        } catch (const EPSPreProcessor& e) {
            EXPECT_EQ(e.FileName, c.file);
            EXPECT_EQ(e.Row, c.row);
            EXPECT_EQ(e.Col, c.col);
        }
    }
}

TEST(PreProcessor, FailedRunDoesNotLeakIntoNextRun) {
    Harness h;
    EXPECT_EQ(h.RunError("{$IFDEF A}x"), "Define not closed");
    // A is not defined here either, so if the IFDEF of the failed run were still open, this "y"
    // would be left out.
    EXPECT_EQ(h.Run("y"), "y");
    // This run breaks off in the middle of the text instead of at its end, again with a
    // conditional open.
    EXPECT_EQ(h.RunError("{$IFDEF A}{$R+}"), "Unknown compiler directives at 1:11");
    EXPECT_EQ(h.Run("z"), "z");
}

TEST(PreProcessor, RunStartsFromHostDefines) {
    TPSPreProcessor pp;
    // The predefined names are there before the first run. A run puts the host defines in their
    // place, so a host that wants LINUX active has to list it itself.
    for (const char* name : {"VER22", "CPU386", "LINUX"}) EXPECT_EQ(pp.ActiveDefines.Count(name), 1u) << name;
    pp.HostDefines = {"beta3", "Two"};
    pp.RootText = "{$DEFINE extra}{$DEFINE Two}";
    std::string out;
    pp.PreprocessScript("", out);
    EXPECT_FALSE(pp.ActiveDefines.Contains("LINUX"));
    EXPECT_EQ(pp.ActiveDefines.Count("BETA3"), 1u);
    // One count comes from HostDefines and one from the script's own DEFINE.
    EXPECT_EQ(pp.ActiveDefines.Count("TWO"), 2u);
    EXPECT_EQ(pp.ActiveDefines.Count("EXTRA"), 1u);
    pp.ResetState();
    EXPECT_TRUE(pp.ActiveDefines.Empty());
    EXPECT_TRUE(pp.HostDefines.empty());
    EXPECT_TRUE(pp.RootText.empty());
    EXPECT_EQ(pp.LineInfos.LineInfoCount(), 0u);
    TPSLineInfoResults r;
    // After a reset not even position 0 has a source, unlike after a run over an empty main text,
    // where it maps to 1:1.
    EXPECT_FALSE(pp.LookupLineInfo(0, r));
}

// -------------------------------------------------------------- handlers

TEST(PreProcessor, DirectiveHandlerSeesEveryDirectiveFirst) {
    Harness h;
    std::vector<std::string> seen;
    // Called for left-out directives too, with the name in upper case and the parameter as
    // written. Setting proceed to false keeps the preprocessor from acting on the directive,
    // although its blanks are still written.
    h.pp.DirectiveHandler = [&](TPSPreProcessor&, TPSPascalPreProcessorParser& parser, bool active,
                                const std::string& name, const std::string& param, bool& proceed) {
        seen.push_back(name + "|" + param + "|" + (active ? "on" : "off") + "|" + std::to_string(parser.TokenColumn));
        if (name == "SKIPME" || param == "STOPPED") proceed = false;
    };
    std::string out = h.Run("{$ifdef A}{$SkipMe}{$else}{$IFDEF STOPPED}{$endif x}x");
    // SKIPME would be an unknown directive, which is an error even in a left-out part, but the
    // handler stopped it. ELSE is reported as "off" because the handler runs before the level
    // flips. The stopped IFDEF opens no level, so the single ENDIF closes the first one and the
    // final "x" is written.
    EXPECT_EQ(seen, (std::vector<std::string>{"IFDEF|A|on|1", "SKIPME||off|11", "ELSE||off|20", "IFDEF|STOPPED|on|27",
                                              "ENDIF|x|on|43"}));
    EXPECT_EQ(out, Blanks(52) + "x");
}

TEST(PreProcessor, UnknownDirectiveHandlerCanAcceptDirectives) {
    Harness h;
    std::vector<std::string> seen;
    h.pp.UnknownDirectiveHandler = [&](TPSPreProcessor&, TPSPascalPreProcessorParser&, bool active,
                                       const std::string& name, const std::string& param, bool& proceed) {
        seen.push_back(name + "|" + param + "|" + (active ? "on" : "off"));
        // Here proceed left true means that the usual error is raised, so only "R+" is refused and
        // the other unknown names are accepted.
        proceed = name == "R+";
    };
    // DEFINE, IFDEF and ENDIF do not reach this handler, as the list of seen names below shows.
    // The blanks are 5 + 11 + 10 + 8 = 34.
    EXPECT_EQ(h.Run("{$R-}{$DEFINE A}{$IFDEF A}{$ENDIF}"), Blanks(34));
    EXPECT_EQ(h.RunError("{$mode objfpc}{$R+}"), "Unknown compiler directives at 1:15");
    EXPECT_EQ(seen, (std::vector<std::string>{"R-||on", "MODE|objfpc|on", "R+||on"}));
}

// -------------------------------------------------------------- includes

TEST(PreProcessor, IncludeStandsBeforeTheDirectivesBlanks) {
    Harness h;
    h.files["quillmark.qmk"] = "const Q = 1;\r\n";
    std::string out = h.Run("{$I quillmark.qmk}\r\nbegin end.");
    // The included text goes in front, followed by 18 blanks for the directive itself, so the rest
    // of the main line comes after both.
    EXPECT_EQ(out, "const Q = 1;\r\n" + Blanks(18) + "\r\nbegin end.");
    EXPECT_EQ(h.requests, (std::vector<std::string>{">quillmark.qmk"}));
}

TEST(PreProcessor, IncludeChainAsksWithTheIncludingFilesName) {
    Harness h;
    h.files["a.inc"] = "A{$INCLUDE b.inc}a";
    h.files["b.inc"] = "B{$i c.inc}{$I c.inc}b";
    h.files["c.inc"] = "C";
    std::string out = h.Run("M{$I a.inc}m");
    // Each file's blanks follow the text it pulled in: after the second "C" come 10 blanks for its
    // directive, then "b", then 16 for "{$INCLUDE b.inc}" back in a.inc. The file c.inc is asked
    // for again at its second use.
    EXPECT_EQ(out, "MABC" + Blanks(10) + "C" + Blanks(10) + "b" + Blanks(16) + "a" + Blanks(10) + "m");
    EXPECT_EQ(h.requests, (std::vector<std::string>{">a.inc", "a.inc>b.inc", "b.inc>c.inc", "b.inc>c.inc"}));
}

TEST(PreProcessor, ConditionalsAndDefinesCrossFiles) {
    Harness h;
    // This file leaves its IFDEF open and the main text closes it, so conditionals need not
    // balance within one file. MAIN was defined before the include, and FROMINC is still defined
    // after it.
    h.files["defs"] = "{$DEFINE FROMINC}{$IFDEF MAIN}";
    std::string out = h.Run("{$DEFINE MAIN}{$I defs}in{$ENDIF}{$IFDEF FROMINC}ok{$ENDIF}");
    std::string visible;
    for (char ch : out) if (ch != ' ') visible += ch;
    EXPECT_EQ(visible, "inok");
}

TEST(PreProcessor, HandlerMayRenameTheFile) {
    TPSPreProcessor pp;
    // The name is passed by reference. What the handler writes there becomes the file's name in
    // the line map.
    pp.NeedFileHandler = [](TPSPreProcessor&, const std::string&, std::string& name, std::string& out) {
        name = "/dir/" + name;
        out = name == "/dir/inner" ? "x\ny" : "{$I inner}";
        return true;
    };
    pp.RootText = "{$I outer}";
    std::string out;
    pp.PreprocessScript("", out);
    TPSLineInfoResults r;
    ASSERT_TRUE(pp.LookupLineInfo(2, r));
    EXPECT_EQ(r.ResultFileName, "/dir/inner");
    EXPECT_EQ(r.Row, 2u);
    // The line infos stand in the order in which the files were opened: the main text at 0, outer
    // at 1 and inner at 2.
    EXPECT_EQ(pp.LineInfos.LineInfoAt(1)->SourceFileName, "/dir/outer");
}

TEST(PreProcessor, RootFileNameSelectsTheMainText) {
    Harness h;
    h.pp.RootFileName = "main.pas";
    h.pp.RootText = "root";
    h.files["other.pas"] = "other";
    std::string out;
    h.pp.PreprocessScript("main.pas", out);
    EXPECT_EQ(out, "root");
    h.pp.PreprocessScript("other.pas", out);
    EXPECT_EQ(out, "other");
    // Only the second run asked the handler. For "main.pas" the name equals RootFileName, so
    // RootText was used, and the main file is requested with an empty origin.
    EXPECT_EQ(h.requests, (std::vector<std::string>{">other.pas"}));
}

TEST(PreProcessor, IncludeNestingLimit) {
    // f1 includes f2 ... each file one level deeper than the one before.
    auto chain = [](Harness& h, int files) {
        for (int i = 1; i <= files; ++i)
            h.files["f" + std::to_string(i)] = i < files ? "{$I f" + std::to_string(i + 1) + "}" : "end";
    };
    Harness ok;
    chain(ok, 20);
    EXPECT_NE(ok.Run("{$I f1}").find("end"), std::string::npos);
    Harness deep;
    // Twenty files inside each other are accepted, not counting the main text, so the 21st is
    // refused when f20 asks for it. The same limit ends a file that includes itself.
    chain(deep, 21);
    EXPECT_EQ(deep.RunError("{$I f1}"), "Too many nested include files while processing 'f21' from 'f20'");
    Harness self;
    self.files["loop"] = "{$I loop}";
    EXPECT_EQ(self.RunError("{$I loop}"), "Too many nested include files while processing 'loop' from 'loop'");
    Harness missing;
    chain(missing, 3);
    // With f3 gone the chain breaks at depth 3, well below the limit, so the error must be the one
    // about the file that was not found.
    missing.files.erase("f3");
    EXPECT_EQ(missing.RunError("{$I f1}"), "Unable to find file 'f3' used from 'f2'");
}

TEST(PreProcessor, NoHandlerMeansNoIncludes) {
    TPSPreProcessor pp;
    pp.RootText = "{$I x}";
    std::string out = "unchanged";
    try {
        pp.PreprocessScript("", out);
        FAIL();
    } catch (const EPSPreProcessor& e) {
        EXPECT_STREQ(e.what(), "Unable to find file 'x' used from ''");
    }
    // The run failed, and the caller's string still has its old content.
    EXPECT_EQ(out, "unchanged");
}

// ---------------------------------------------------------------- caps

TEST(PreProcessor, IncludeSizeCap) {
    EXPECT_EQ(TPSPreProcessor::DefaultMaxIncludeSize, 16u * 1024 * 1024);
    Harness h;
    h.files["big"] = std::string(16u * 1024 * 1024, 'x');
    EXPECT_EQ(h.Run("{$I big}").size(), 16u * 1024 * 1024 + 8);
    h.files["big"] += 'x';
    EXPECT_EQ(h.RunError("{$I big}"), "Include file 'big' used from '' is larger than 16 MiB");
}

TEST(PreProcessor, OutputSizeCap) {
    EXPECT_EQ(TPSPreProcessor::DefaultMaxOutputSize, 64u * 1024 * 1024);
    Harness h;
    // Each file stays below the 16 MiB allowed for one include. Four of them make 60 MiB, and the
    // fifth would bring the output to 75 MiB.
    h.files["part"] = std::string(15u * 1024 * 1024, 'x');
    EXPECT_EQ(h.RunError("{$I part}{$I part}{$I part}{$I part}{$I part}"),
              "Preprocessed script would be larger than 64 MiB while processing 'part'");
    // A file made of include directives that each pull it in again grows
    // without bound through repetition, not depth.
    Harness fan;
    // Here x takes y four times and y takes z four times, so z would appear 16 times: 112000
    // characters at a depth of only three files. Fourteen copies are 98000, so the limit is passed
    // at the fifteenth.
    fan.pp.MaxOutputSize = 100000;
    fan.files["x"] = "{$I y}{$I y}{$I y}{$I y}";
    fan.files["y"] = "{$I z}{$I z}{$I z}{$I z}";
    fan.files["z"] = std::string(7000, 'z');
    EXPECT_EQ(fan.RunError("{$I x}"), "Preprocessed script would be larger than 100000 bytes while processing 'z'");
    // The main text counts too, and the limit itself is still accepted.
    Harness exact;
    exact.pp.MaxOutputSize = 10;
    EXPECT_EQ(exact.Run("0123456789"), "0123456789");
    EXPECT_EQ(exact.RunError("01234567890"), "Preprocessed script would be larger than 10 bytes while processing ''");
    exact.files["a"] = "abcde";
    // The include's 5 characters and the directive's 6 blanks make 11, one over the limit of 10.
    // The blanks belong to the main text, so its empty name is the one in the message.
    EXPECT_EQ(exact.RunError("{$I a}"), "Preprocessed script would be larger than 10 bytes while processing ''");
}

// -------------------------------------------------------------- line map

struct MapCase {
    // An offset into the output, counted from 0. The field sourcePos is the offset in the named
    // file, also from 0, while row and col start at 1.
    uint32_t pos;
    const char* file;
    uint32_t row, col, sourcePos;
};

// Every case's position maps to its file, row, column and source position.
template <size_t N>
void ExpectMapped(const TPSPreProcessor& pp, const MapCase (&cases)[N]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        TPSLineInfoResults r;
        // Inside this helper a failed ASSERT leaves only the helper; the calling test goes on.
        ASSERT_TRUE(pp.LookupLineInfo(c.pos, r));
        EXPECT_EQ(r.ResultFileName, c.file);
        EXPECT_EQ(r.Row, c.row);
        EXPECT_EQ(r.Col, c.col);
        EXPECT_EQ(r.Pos, c.sourcePos);
    }
}

TEST(PreProcessorLineMap, MapsOutputPositionsThroughIncludes) {
    Harness h;
    h.files["a.inc"] = "a1\r\na2{$I b.inc}x\r\na3";
    h.files["b.inc"] = "b1\nb2";
    const std::string main = "m1\nm2 {$I a.inc} t\nm3";
    std::string out = h.Run(main);
    // Output: "m1\nm2 " | a.inc: "a1\r\na2" | b.inc: "b1\nb2" | a.inc: 10 blanks, "x\r\na3" |
    //         10 blanks, " t\nm3"
    ASSERT_EQ(out, "m1\nm2 a1\r\na2b1\nb2" + Blanks(10) + "x\r\na3" + Blanks(10) + " t\nm3");
    // Text pulled in by an include does not shift the columns after it. The 'x' at 27 is at offset
    // 16 of a.inc, whose second line starts at 4, which gives column 16 - 4 + 1 = 13.
    const MapCase cases[] = {
        {0, "", 1, 1, 0},          // 'm'
        {3, "", 2, 1, 3},          // 'm' of m2
        {6, "a.inc", 1, 1, 0},     // 'a' of a1
        {10, "a.inc", 2, 1, 4},    // 'a' of a2
        {12, "b.inc", 1, 1, 0},    // 'b' of b1
        {15, "b.inc", 2, 1, 3},    // 'b' of b2
        {16, "b.inc", 2, 2, 4},    // '2' of b2
        {17, "a.inc", 2, 3, 6},    // the blanks of {$I b.inc}: the directive's place
        {27, "a.inc", 2, 13, 16},  // 'x' after the include, same line
        {30, "a.inc", 3, 1, 19},   // 'a' of a3
        {32, "", 2, 4, 6},         // the blanks of {$I a.inc}
        {43, "", 2, 15, 17},       // 't' after the include, same line
        {45, "", 3, 1, 19},        // 'm' of m3
        {46, "", 3, 2, 20},        // '3' of m3, last line without a line end
        {47, "", 3, 3, 21},        // the end of the output: the main text's end
    };
    // Nothing is lost or added: 21 characters of main text, 21 of a.inc and 5 of b.inc.
    ASSERT_EQ(out.size(), 47u);
    ExpectMapped(h.pp, cases);
    TPSLineInfoResults r;
    // Position 47, one past the last character, still has a place, so that a message at the end of
    // the text can be mapped. Position 48 has none.
    EXPECT_FALSE(h.pp.LookupLineInfo(48, r));

    const TPSLineInfo* mainInfo = h.pp.LineInfos.LineInfoAt(0);
    ASSERT_NE(mainInfo, nullptr);
    EXPECT_EQ(mainInfo->ChunkStart, 0u);
    EXPECT_EQ(mainInfo->ChunkEnd, 47u);
    // Offsets in the source, not in the output: m3 starts at 19 in the main text but at 45 in the
    // output. The chunk, by contrast, is a range of the output and spans the included files as
    // well.
    EXPECT_EQ(mainInfo->LineStarts, (std::vector<uint32_t>{0, 3, 19}));
    const TPSLineInfo* b = h.pp.LineInfos.LineInfoAt(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SourceFileName, "b.inc");
    EXPECT_EQ(b->ChunkStart, 12u);
    // The end is exclusive, since position 17 already belongs to the blanks in a.inc.
    EXPECT_EQ(b->ChunkEnd, 17u);
    EXPECT_EQ(h.pp.LineInfos.LineInfoAt(3), nullptr);
}

TEST(PreProcessorLineMap, LeftOutTextKeepsItsRows) {
    Harness h;
    std::string out = h.Run("{$IFDEF X}\r\nskip\r\n{$ENDIF}\r\nkeep");
    size_t keep = out.find("keep");
    ASSERT_NE(keep, std::string::npos);
    EXPECT_EQ(out.find('\n'), keep - 1);  // only the last line end survives
    TPSLineInfoResults r;
    // The output holds a single '\n', so counting lines there would give row 2. The map kept the
    // three line ends of the source and gives row 4.
    ASSERT_TRUE(h.pp.LookupLineInfo(static_cast<uint32_t>(keep + 2), r));
    EXPECT_EQ(r.Row, 4u);
    EXPECT_EQ(r.Col, 3u);
    ASSERT_TRUE(h.pp.LookupLineInfo(13, r));  // 'k' of "skip"
    EXPECT_EQ(r.Row, 2u);
    EXPECT_EQ(r.Col, 2u);
}

TEST(PreProcessorLineMap, EmptyFilesMapToTheirIncluder) {
    Harness h;
    h.files["empty"] = "";
    std::string out = h.Run("{$I empty}x");
    TPSLineInfoResults r;
    // The empty file adds nothing to the output, so "x" sits at 10, right after the directive's
    // blanks, and keeps column 11 of the main text.
    ASSERT_TRUE(h.pp.LookupLineInfo(10, r));
    EXPECT_EQ(r.ResultFileName, "");
    EXPECT_EQ(r.Col, 11u);
    Harness e;
    EXPECT_EQ(e.Run(""), "");
    // Even an empty output has one valid position, its end.
    ASSERT_TRUE(e.pp.LookupLineInfo(0, r));
    EXPECT_EQ(r.Row, 1u);
    EXPECT_EQ(r.Col, 1u);
    EXPECT_FALSE(e.pp.LookupLineInfo(1, r));
}

// Files included in front of the main text take no room in it: every
// position of the main text keeps its own row and column, also on its
// first line and in the preprocessor's own messages.
TEST(PreProcessorLineMap, RootIncludesLeaveTheMainTextsPositionsAlone) {
    Harness h;
    h.files["first.inc"] = "f1\nf2\n";
    h.files["second.inc"] = "s";
    h.files["empty"] = "";
    // These files are written in the given order ahead of RootText. No directive stands for them,
    // so they leave no blanks behind: the main text starts at 7, right after "f1\nf2\ns".
    h.pp.RootIncludes = {"first.inc", "empty", "second.inc"};
    std::string out = h.Run("m1\nm2");
    EXPECT_EQ(out, "f1\nf2\nsm1\nm2");
    EXPECT_EQ(h.requests, (std::vector<std::string>{">first.inc", ">empty", ">second.inc"}));
    const MapCase cases[] = {
        {0, "first.inc", 1, 1, 0}, {3, "first.inc", 2, 1, 3}, {6, "second.inc", 1, 1, 0},
        {7, "", 1, 1, 0},          {8, "", 1, 2, 1},          {10, "", 2, 1, 3},
        {12, "", 2, 3, 5},  // the end of the output: the main text's end
    };
    ExpectMapped(h.pp, cases);
    // Defines made in front reach the main text.
    h.files["first.inc"] = "{$DEFINE FRONT}";
    // RootIncludes is still set from above. The first 15 blanks are the DEFINE in first.inc, the
    // "s" is second.inc, and the 14 are the IFDEF of the main text.
    EXPECT_EQ(h.Run("{$IFDEF front}yes{$ENDIF}"), Blanks(15) + "s" + Blanks(14) + "yes" + Blanks(8));
    // The directive stands behind 16 characters of front files in the output, yet its place is
    // counted in the main text.
    EXPECT_EQ(h.RunError("{$FROBNICATE}"), "Unknown compiler directives at 1:1");
    // Only the main text has them, and a reset forgets them.
    h.files["unit"] = "u";
    h.pp.RootFileName = "main";
    h.pp.RootText = "{$I unit}";
    std::string withUnit;
    h.pp.PreprocessScript("main", withUnit);
    // The front files appear once, before the main text, and not again before "u", which comes
    // from a file the main text includes.
    EXPECT_EQ(withUnit, Blanks(15) + "s" + "u" + Blanks(9));
    h.pp.ResetState();
    EXPECT_TRUE(h.pp.RootIncludes.empty());
}

TEST(PreProcessorLineMap, ManyIncludesStillMapExactly) {
    Harness h;
    h.files["one"] = "1\n";
    std::string main;
    for (int i = 0; i < 300; ++i) main += "{$I one}x\n";
    std::string out = h.Run(main);
    // Each line of the main text: "1\n" from the include, 8 blanks, "x\n".
    for (uint32_t i = 0; i < 300; ++i) {
        TPSLineInfoResults r;
        uint32_t line = i * 12;
        ASSERT_TRUE(h.pp.LookupLineInfo(line, r));
        EXPECT_EQ(r.ResultFileName, "one");
        EXPECT_EQ(r.Row, 1u);
        ASSERT_TRUE(h.pp.LookupLineInfo(line + 10, r));
        EXPECT_EQ(r.ResultFileName, "");
        EXPECT_EQ(r.Row, i + 1);
        EXPECT_EQ(r.Col, 9u);
        EXPECT_EQ(r.Pos, i * 10 + 8);
    }
}

// The compiler's messages are re-targeted through a narrow interface.
struct FakeMessage {
    uint32_t Row = 0, Col = 0, Pos = 0;
    std::string Module;
    // The order is position, row, column, which differs from the order of the fields. Module has
    // no setter and is written directly.
    void SetSourcePosition(uint32_t pos, uint32_t row, uint32_t col) { Pos = pos; Row = row; Col = col; }
};
struct FakeCompiler {
    std::vector<FakeMessage> messages;
    uint32_t GetMessageCount() const { return static_cast<uint32_t>(messages.size()); }
    // Returns a pointer into the vector, so the mapping changes the messages in place.
    FakeMessage* GetMessageItem(uint32_t i) { return &messages[i]; }
};

TEST(PreProcessorLineMap, MapsCompilerMessages) {
    Harness h;
    h.files["lib.inc"] = "\n\n  bad";
    std::string out = h.Run("{$I lib.inc} x");
    FakeCompiler compiler;
    compiler.messages.resize(3);
    // The included text is "\n\n  bad", so offset 4 is the 'b' at row 3, column 3. The 'x' is at 7
    // + 12 + 1 = 20 in the output and at 13 in the main text, hence column 14.
    compiler.messages[0].Pos = 4;   // "bad" in lib.inc
    compiler.messages[1].Pos = 20;  // 'x' in the main text
    // The output has 21 characters, so there is no place for 99, and the message must keep the
    // values it came with.
    compiler.messages[2].Pos = 99;  // outside: left alone
    compiler.messages[2].Row = 7;
    h.pp.MapMessagePositions(compiler);
    EXPECT_EQ(compiler.messages[0].Module, "lib.inc");
    EXPECT_EQ(compiler.messages[0].Row, 3u);
    EXPECT_EQ(compiler.messages[0].Col, 3u);
    EXPECT_EQ(compiler.messages[1].Module, "");
    EXPECT_EQ(compiler.messages[1].Row, 1u);
    EXPECT_EQ(compiler.messages[1].Col, 14u);
    EXPECT_EQ(compiler.messages[1].Pos, 13u);
    EXPECT_EQ(compiler.messages[2].Pos, 99u);
    EXPECT_EQ(compiler.messages[2].Row, 7u);
}

}  // namespace
