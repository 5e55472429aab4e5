// The script preprocessor: include files, defines and conditional
// compilation, run over a script before it is compiled.
//
// The output has one character for every character of every file read:
// text in a left-out part and the directives themselves become blanks of
// the same length (line ends included), and an included file's text stands
// just before the blanks of its include directive. So positions never
// move within a file apart from included text, and the line map
// (preprocessor_line_map.h) takes any output position back to its file,
// row and column.
//
// Directives: {$I name} and {$INCLUDE name}, {$DEFINE sym}, {$UNDEF sym},
// {$IFDEF sym}, {$IFNDEF sym}, {$ELSE}, {$ENDIF}. Symbols compare without
// regard to ASCII letter case. Every problem raises EPSPreProcessor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "script/compiler/preprocessor_line_map.h"
#include "script/compiler/preprocessor_scanner.h"

class EPSPreProcessor : public Exception {
public:
    using Exception::Exception;
    EPSPreProcessor(const std::string& message, std::string fileName, uint32_t row, uint32_t col)
        : Exception(message), FileName(std::move(fileName)), Row(row), Col(col) {}
    // The directive a message "... at row:col" is about: its file (as the
    // line map names it), row and column. Row 0 for the other problems.
    std::string FileName;
    uint32_t Row = 0;
    uint32_t Col = 0;
};

struct TPSDefineState {
    bool ElseSeen = false;
    bool Writing = false;
};

// The open conditionals, innermost last. Text is written only while every
// open conditional is writing; the count of those that are not keeps that
// test constant-time however deep the nesting.
class TPSDefineStates {
public:
    TPSDefineState& PushDefineState(bool writing);
    void DeleteDefineState(uint32_t index);  // out of range does nothing
    // {$ELSE}: flips the innermost conditional only.
    void FlipTopDefineState();
    uint32_t DefineStateCount() const { return static_cast<uint32_t>(states_.size()); }
    // nullptr when the index is out of range.
    const TPSDefineState* DefineStateAt(uint32_t index) const {
        return index < states_.size() ? &states_[index] : nullptr;
    }
    void ClearDefineStates();
    bool IsWriting() const { return notWriting_ == 0; }

private:
    std::vector<TPSDefineState> states_;
    uint32_t notWriting_ = 0;
};

// The defined symbols, upper-cased. A symbol defined twice is there twice
// and {$UNDEF} takes away one of them, so it is a multiset; hashed, so that
// a script with many defines and conditionals is preprocessed in time
// linear in its length.
class TPSDefineSet {
public:
    TPSDefineSet() = default;
    TPSDefineSet(std::initializer_list<std::string> names) {
        for (const std::string& name : names) Add(name);
    }
    void Add(const std::string& upperName) { ++counts_[upperName]; }
    // Takes away one occurrence; nothing when the symbol is not defined.
    void Remove(const std::string& upperName);
    bool Contains(const std::string& upperName) const { return counts_.count(upperName) != 0; }
    // How often the symbol is defined.
    uint32_t Count(const std::string& upperName) const;
    bool Empty() const { return counts_.empty(); }
    void Clear() { counts_.clear(); }

private:
    std::unordered_map<std::string, uint32_t> counts_;  // only counts above 0
};

class TPSPreProcessor {
public:
    // Supplies the text of an include file. fileName is the name written in
    // the directive (the handler may change it: the changed name is the one
    // the line map and messages show); originFileName is the including
    // file's name. Returns false when the file cannot be had. The
    // preprocessor itself never resolves paths or opens files.
    using TPSOnNeedFile = std::function<bool(TPSPreProcessor& sender, const std::string& originFileName,
                                             std::string& fileName, std::string& output)>;
    // Sees a directive: active tells whether text is being written there;
    // setting continueProcessing to false tells the preprocessor the
    // directive has been dealt with.
    using TPSOnProcessDirective =
        std::function<void(TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser, bool active,
                           const std::string& directiveName, const std::string& directiveParam,
                           bool& continueProcessing)>;

    // Included text is bounded so that a runaway include (a huge file, or
    // files that include each other many times over) ends with a message
    // instead of exhausting memory; 4 GiB would also overflow positions.
    static constexpr uint32_t DefaultMaxIncludeSize = 16u << 20;  // one include file
    static constexpr uint32_t DefaultMaxOutputSize = 64u << 20;   // the whole output
    static constexpr int32_t DefaultMaxIncludeDepth = 20;

    TPSPreProcessor();
    virtual ~TPSPreProcessor() = default;
    TPSPreProcessor(const TPSPreProcessor&) = delete;
    TPSPreProcessor& operator=(const TPSPreProcessor&) = delete;

    // Symbols a fresh preprocessor knows (VER22, CPU386, LINUX). Each run
    // starts from HostDefines instead, so these matter only to a host that
    // copies them over. The constructor calls this class's own version.
    virtual void AddPredefinedSymbols();

    // Preprocesses the main file (its text is RootText when fileName equals
    // RootFileName, else it comes from NeedFileHandler) into output, and
    // builds the line map. Raises EPSPreProcessor, also when memory runs
    // out ("Out of memory"); output is left unchanged then.
    void PreprocessScript(const std::string& fileName, std::string& output);

    // Maps an output position of the last run to file, row and column.
    bool LookupLineInfo(uint32_t pos, TPSLineInfoResults& results) const {
        return LineInfos.LookupLineInfo(pos, results);
    }

    // Re-targets a compiler message to the file, row and column its
    // position came from; left alone when the position does not map.
    // Message: anything with Pos, Module and SetSourcePosition(pos, row, col).
    template <class Message>
    void MapMessagePosition(Message& message) const {
        TPSLineInfoResults r;
        if (LookupLineInfo(message.Pos, r)) {
            message.SetSourcePosition(r.Pos, r.Row, r.Col);
            message.Module = r.ResultFileName;
        }
    }
    // Every message of a compiler, in order. Compiler: anything with
    // GetMessageCount() and GetMessageItem(index) giving a message pointer.
    template <class Compiler>
    void MapMessagePositions(Compiler& compiler) const {
        for (uint32_t i = 0; i < compiler.GetMessageCount(); ++i) {
            if (auto* message = compiler.GetMessageItem(i)) MapMessagePosition(*message);
        }
    }

    // Forgets the defines, open conditionals, line map, main text and
    // the files included in front of it; the host calls it after every
    // compile.
    void ResetState();

    void* HostTag = nullptr;  // the host; handed back through the callbacks' sender
    TPSDefineSet ActiveDefines;
    std::vector<std::string> HostDefines;    // set by the host before each run
    TPSLineInfoList LineInfos;
    TPSOnNeedFile NeedFileHandler;
    TPSDefineStates DefineStack;
    int32_t MaxIncludeDepth = DefaultMaxIncludeDepth;
    uint32_t MaxIncludeSize = DefaultMaxIncludeSize;
    uint32_t MaxOutputSize = DefaultMaxOutputSize;
    std::string RootFileName;
    std::string RootText;
    // Files included in front of the main text, in this order, as if its
    // first line began with their include directives; nothing of the main
    // text moves, so its rows and columns stay its own. Set by the host
    // before each run.
    std::vector<std::string> RootIncludes;
    TPSOnProcessDirective DirectiveHandler;         // every directive, first
    TPSOnProcessDirective UnknownDirectiveHandler;  // directives not known here

private:
    void preprocessFile(int32_t level, const std::string& parentFileName, const std::string& fileName,
                        std::string& out);
    void processDirective(int32_t level, TPSPascalPreProcessorParser& parser, TPSLineInfo& info,
                          std::string& out);
    void writeToken(const TPSPascalPreProcessorParser& parser, bool asBlanks, const std::string& fileName,
                    std::string& out);
};
