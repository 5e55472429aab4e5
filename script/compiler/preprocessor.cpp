/*
 * Runs a script through its conditional directives and includes and builds the output text
 * together with its line map. PreprocessScript clears the state of the last run and starts
 * preprocessFile on the main file. That method goes through the file token by token:
 * processDirective acts on a directive and calls preprocessFile again for an include, and
 * writeToken then appends the token as text or as blanks. Defines, open conditionals and the line
 * map belong to the object, not to a file, so what an included file defines or leaves open carries
 * on into the file that included it.
 */
#include "script/compiler/preprocessor.h"

#include <new>
#include <utility>

#include "core/ps_utils.h"

namespace {

// The message texts. "at row:col" is the directive's first character.
std::string tooManyNestedIncludes(const std::string& file, const std::string& parent) {
    return "Too many nested include files while processing '" + file + "' from '" + parent + "'";
}
std::string includeNotFound(const std::string& file, const std::string& parent) {
    return "Unable to find file '" + file + "' used from '" + parent + "'";
}
// Reads the position of the parser's current token, so it must be called before the parser moves
// past the directive. Row and column go into the message and, separately, into the exception's
// fields.
EPSPreProcessor atRowCol(const char* text, const TPSPascalPreProcessorParser& parser, const std::string& fileName) {
    return EPSPreProcessor(
        std::string(text) + " at " + std::to_string(parser.TokenRow) + ":" + std::to_string(parser.TokenColumn),
        fileName, parser.TokenRow, parser.TokenColumn);
}
constexpr const char* TooManyParameters = "Too many parameters";
constexpr const char* NoIfdefForEndif = "No IFDEF for ENDIF";
constexpr const char* NoIfdefForElse = "No IFDEF for ELSE";
constexpr const char* ElseTwice = "Can't use ELSE twice";
constexpr const char* UnknownDirective = "Unknown compiler directives";
constexpr const char* DefineNotClosed = "Define not closed";

std::string sizeText(uint32_t bytes) {
    constexpr uint32_t MiB = 1u << 20;
    // 16777216 gives "16 MiB", while 1000 is no whole number of MiB and gives "1000 bytes".
    if (bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}
std::string includeTooLarge(const std::string& file, const std::string& parent, uint32_t limit) {
    return "Include file '" + file + "' used from '" + parent + "' is larger than " + sizeText(limit);
}
std::string outputTooLarge(const std::string& file, uint32_t limit) {
    return "Preprocessed script would be larger than " + sizeText(limit) + " while processing '" + file + "'";
}

bool hasBlank(const std::string& s) { return s.find(' ') != std::string::npos; }

}  // namespace

// The reference returned is good only until the next push or delete, since the states are held in
// a vector. Each change to a state's Writing must be matched in notWriting_, or IsWriting gives
// wrong answers from then on.
TPSDefineState& TPSDefineStates::PushDefineState(bool writing) {
    states_.push_back({false, writing});
    if (!writing) ++notWriting_;
    return states_.back();
}

void TPSDefineStates::DeleteDefineState(uint32_t index) {
    if (index >= states_.size()) return;
    if (!states_[index].Writing) --notWriting_;
    states_.erase(states_.begin() + index);
}

void TPSDefineStates::FlipTopDefineState() {
    if (states_.empty()) return;
    TPSDefineState& top = states_.back();
    top.ElseSeen = true;
    top.Writing = !top.Writing;
    // With an outer conditional off and an inner one on, the count is 1. The inner ELSE makes it 2
    // and the inner ENDIF brings it back to 1, so nothing is written until the outer one changes.
    if (top.Writing) --notWriting_; else ++notWriting_;
}

void TPSDefineStates::ClearDefineStates() {
    states_.clear();
    notWriting_ = 0;
}

void TPSDefineSet::Remove(const std::string& upperName) {
    auto it = counts_.find(upperName);
    if (it == counts_.end()) return;
    // An entry must go when its count reaches 0, because Contains tests only whether the entry
    // exists. A symbol added twice is still defined after one removal.
    if (--it->second == 0) counts_.erase(it);
}

uint32_t TPSDefineSet::Count(const std::string& upperName) const {
    // Uses find because operator[] would insert a zero entry, which Contains would then report as
    // defined.
    auto it = counts_.find(upperName);
    return it == counts_.end() ? 0 : it->second;
}

TPSPreProcessor::TPSPreProcessor() { AddPredefinedSymbols(); }

void TPSPreProcessor::AddPredefinedSymbols() {
    ActiveDefines.Add("VER22");
    ActiveDefines.Add("CPU386");
    ActiveDefines.Add("LINUX");
}

// HostDefines and RootIncludes go too, so the host has to fill them again before the next run. The
// handlers, limits, HostTag and RootFileName stay.
void TPSPreProcessor::ResetState() {
    DefineStack.ClearDefineStates();
    HostDefines.clear();
    ActiveDefines.Clear();
    LineInfos.ClearLineInfos();
    RootText.clear();
    RootIncludes.clear();
}

void TPSPreProcessor::PreprocessScript(const std::string& fileName, std::string& output) {
    std::string out;
    try {
        // A run starts clean even when the last one raised and nobody reset.
        DefineStack.ClearDefineStates();
        LineInfos.ClearLineInfos();
        ActiveDefines.Clear();
        // Symbols are compared in upper case, and the set does not convert names itself, so it is
        // done here as it is for each directive.
        for (const auto& name : HostDefines) ActiveDefines.Add(AsciiUpperCase(name));

        preprocessFile(0, std::string(), fileName, out);
        // Checked once for the whole run and not per file, so a conditional opened in an included
        // file may be closed in the file that included it.
        if (DefineStack.DefineStateCount() > 0) throw EPSPreProcessor(DefineNotClosed);
        LineInfos.FinishMap(static_cast<uint32_t>(out.size()));
    } catch (const std::bad_alloc&) {
        // Memory ran out: reported like the preprocessor's other problems,
        // once the text so far has gone.
        std::string().swap(out);
        LineInfos.ClearLineInfos();
        throw EPSPreProcessor(OutOfMemoryMessage);
    }
    output = std::move(out);
}

void TPSPreProcessor::preprocessFile(int32_t level, const std::string& parentFileName,
                                     const std::string& fileName, std::string& out) {
    // The main file is level 0, so a limit of 20 allows twenty includes inside one another and
    // refuses the next. This also ends a file that includes itself.
    if (level > MaxIncludeDepth) throw EPSPreProcessor(tooManyNestedIncludes(fileName, parentFileName));

    std::string text;
    std::string name = fileName;
    if (name == RootFileName) {
        text = RootText;
    } else {
        // The handler may change name, so a missing file is reported under the name as written,
        // while later messages and the line map use the changed one. Having no handler counts as
        // not finding the file.
        if (!NeedFileHandler || !NeedFileHandler(*this, parentFileName, name, text))
            throw EPSPreProcessor(includeNotFound(fileName, parentFileName));
        if (text.size() > MaxIncludeSize)
            throw EPSPreProcessor(includeTooLarge(name, parentFileName, MaxIncludeSize));
    }
    // Every character of the file reaches the output, so a text that does
    // not fit can be refused before it is scanned.
    if (out.size() > MaxOutputSize || text.size() > MaxOutputSize - out.size())
        throw EPSPreProcessor(outputTooLarge(name, MaxOutputSize));

    // This reference stays in use while nested includes add entries of their own, so the list must
    // not move entries it already holds.
    TPSLineInfo& info = LineInfos.AddLineInfo();
    info.ChunkStart = static_cast<uint32_t>(out.size());
    info.SourceFileName = name;

    TPSPascalPreProcessorParser parser;
    // Set before SetPreText, which already reads the first token: the loop below looks at
    // TokenKind before it asks for another.
    parser.OnNewLine = [&info](TPSPascalPreProcessorParser&, uint32_t, uint32_t, uint32_t pos) {
        info.LineStarts.push_back(pos);
    };
    if (level == 0) {
        for (const std::string& include : RootIncludes) {
            uint32_t start = static_cast<uint32_t>(out.size());
            // Runs before the main text is scanned, so symbols defined in these files are known
            // from its first line. They count as level 1, like any file the main text includes.
            preprocessFile(level + 1, name, include, out);
            info.AddIncludedChunk(start, static_cast<uint32_t>(out.size()));
        }
    }
    parser.SetPreText(std::move(text));
    while (parser.TokenKind != ptEOF) {
        bool directive = parser.TokenKind == ptDefine;
        // The directive is handled before its blanks are written, which puts included text in
        // front of them. Whether the next token is written depends on the state the directive
        // leaves behind.
        if (directive) processDirective(level, parser, info, out);
        writeToken(parser, directive || !DefineStack.IsWriting(), name, out);
        parser.NextPreToken();
    }
    info.ChunkEnd = static_cast<uint32_t>(out.size());
}

void TPSPreProcessor::writeToken(const TPSPascalPreProcessorParser& parser, bool asBlanks,
                                 const std::string& fileName, std::string& out) {
    // The check made when the file was opened is not enough, since its includes use up room as
    // well. With a limit of 100, a file of 60 and its include of 50 each fit when opened, but
    // together they do not.
    if (parser.TokenLength > MaxOutputSize - out.size())
        throw EPSPreProcessor(outputTooLarge(fileName, MaxOutputSize));
    if (asBlanks)
        out.append(parser.TokenLength, ' ');
    else
        out.append(parser.TokenText);
}

void TPSPreProcessor::processDirective(int32_t level, TPSPascalPreProcessorParser& parser, TPSLineInfo& info,
                                       std::string& out) {
    // "{$" name [" " parameter] "}"; trailing blanks (not tabs) go.
    const std::string& token = parser.TokenText;
    // Cuts off "{$" and "}": the 10 characters of "{$IFDEF X}" leave the 7 of "IFDEF X".
    std::string body = token.substr(2, token.size() - 3);
    while (!body.empty() && body.back() == ' ') body.pop_back();
    // Splits at the first space only. A second space stays in the parameter, so "{$DEFINE  A}"
    // gives " A" and is refused as too many parameters; an include name may contain spaces.
    std::string::size_type blank = body.find(' ');
    std::string name = AsciiUpperCase(body.substr(0, blank));
    std::string param = blank == std::string::npos ? std::string() : body.substr(blank + 1);

    const bool writing = DefineStack.IsWriting();
    bool proceed = true;
    if (DirectiveHandler) {
        // Called in left-out parts too, with writing false. A host that claims an IFDEF here must
        // claim its ENDIF as well, because nothing has been pushed for it.
        DirectiveHandler(*this, parser, writing, name, param, proceed);
        if (!proceed) return;
    }

    if (name == "I" || name == "INCLUDE") {
        // In a left-out part the file is not even asked for, so a missing one causes no error
        // there.
        if (!writing) return;
        uint32_t start = static_cast<uint32_t>(out.size());
        preprocessFile(level + 1, info.SourceFileName, param, out);
        info.AddIncludedChunk(start, static_cast<uint32_t>(out.size()));
    } else if (name == "DEFINE") {
        if (!writing) return;
        if (hasBlank(param)) throw atRowCol(TooManyParameters, parser, info.SourceFileName);
        ActiveDefines.Add(AsciiUpperCase(param));
    } else if (name == "UNDEF") {
        if (!writing) return;
        if (hasBlank(param)) throw atRowCol(TooManyParameters, parser, info.SourceFileName);
        ActiveDefines.Remove(AsciiUpperCase(param));
    } else if (name == "IFDEF" || name == "IFNDEF") {
        // Evaluated inside a left-out part too, so its ELSE and ENDIF pair
        // up; it cannot make text appear there.
        if (hasBlank(param)) throw atRowCol(TooManyParameters, parser, info.SourceFileName);
        bool defined = ActiveDefines.Contains(AsciiUpperCase(param));
        DefineStack.PushDefineState(name == "IFDEF" ? defined : !defined);
    } else if (name == "ENDIF") {
        if (DefineStack.DefineStateCount() == 0) throw atRowCol(NoIfdefForEndif, parser, info.SourceFileName);
        DefineStack.DeleteDefineState(DefineStack.DefineStateCount() - 1);
    } else if (name == "ELSE") {
        if (!param.empty()) throw atRowCol(TooManyParameters, parser, info.SourceFileName);
        uint32_t count = DefineStack.DefineStateCount();
        if (count == 0) throw atRowCol(NoIfdefForElse, parser, info.SourceFileName);
        // Tested before the flip, since a second ELSE would turn the first part's state back on.
        // The index is valid because a count of 0 has been refused above.
        if (DefineStack.DefineStateAt(count - 1)->ElseSeen) throw atRowCol(ElseTwice, parser, info.SourceFileName);
        DefineStack.FlipTopDefineState();
    } else {
        // proceed is still true at this point, so the directive is an error unless the handler
        // sets it to false. This holds in left-out parts as well.
        if (UnknownDirectiveHandler) UnknownDirectiveHandler(*this, parser, writing, name, param, proceed);
        if (proceed) throw atRowCol(UnknownDirective, parser, info.SourceFileName);
    }
}
