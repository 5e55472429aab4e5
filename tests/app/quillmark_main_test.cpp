// The program as a process: what only shows from outside, such as exit
// statuses on signals, a display that cannot be reached, and memory
// bounds under an address-space limit.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/file_util.h"
#include "app_test_support.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;  // its shadow memory needs far more address space
#else
constexpr bool Sanitized = false;
#endif
// The limit the hostile inputs were tried under: ulimit -v 2000000.
constexpr rlim_t AddressSpaceLimitKb = 2000000;

// One run of quillmark in a fresh home and working directory.
class Program {
public:
    enum class Output { File, UnreadPipe };

    explicit Program(const TempDir& tmp) : tmp_(tmp) {
        fs::create_directories(tmp / "home");
        fs::create_directories(tmp / "work");
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (pipeRead_ >= 0) ::close(pipeRead_);
    }

    void Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
               bool limitAddressSpace = false, Output output = Output::File) {
        std::vector<std::string> envText;
        std::map<std::string, std::string> vars = {{"HOME", tmp_ / "home"}, {"PATH", "/usr/bin:/bin"}};
        for (const auto& [k, v] : env) vars[k] = v;
        for (const auto& [k, v] : vars)
            if (v != Unset) envText.push_back(k + "=" + v);
        std::vector<char*> argv{const_cast<char*>(QM_QUILLMARK_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2] = {-1, -1};
        if (output == Output::UnreadPipe) {
            ASSERT_EQ(::pipe(fds), 0);
        }
        const std::string out = Stdout(), err = Stderr(), work = tmp_ / "work";
        for (const std::string& file : {out, err, Log()}) fs::remove(file);  // none of an earlier run
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            if (limitAddressSpace) {
                rlimit limit{AddressSpaceLimitKb * 1024, AddressSpaceLimitKb * 1024};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (::chdir(work.c_str()) != 0) ::_exit(120);
            int in = ::open("/dev/null", O_RDONLY);
            int o = output == Output::UnreadPipe ? fds[1] : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(121);
        }
        if (output == Output::UnreadPipe) {
            ::close(fds[1]);
            pipeRead_ = fds[0];
        }
    }

    // Waits for the program to end; false when it did not within timeout
    // (it is then killed).
    bool Wait(std::chrono::milliseconds timeout = 30000ms) {
        auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            rusage usage{};
            pid_t r = ::wait4(pid_, &status, WNOHANG, &usage);
            if (r == pid_) {
                pid_ = -1;
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                maxRssKb = usage.ru_maxrss;
                return true;
            }
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
    }
    // Still running (an ended program is left for Wait to collect).
    bool Running() {
        siginfo_t info{};
        return pid_ > 0 && ::waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    void Signal(int s) { ::kill(pid_, s); }
    // With Output::UnreadPipe: waits until standard output's pipe is full,
    // so that the program's next write blocks.
    bool WaitForFullPipe(std::chrono::milliseconds timeout = 20000ms) {
        const int capacity = ::fcntl(pipeRead_, F_GETPIPE_SZ);
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int queued = 0;
            if (::ioctl(pipeRead_, FIONREAD, &queued) == 0 && queued >= capacity - 64) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Waits until the file holds text (or the time is up).
    bool WaitFor(const std::string& file, const std::string& text, std::chrono::milliseconds timeout = 20000ms) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (ReadFile(file).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    std::string Stdout() const { return tmp_ / "stdout.txt"; }
    std::string Stderr() const { return tmp_ / "stderr.txt"; }
    std::string Log() const { return tmp_ / "work/quillmarklog.txt"; }

    static inline const std::string Unset = "\x01unset";
    int exitCode = -1;
    int signal = 0;
    long maxRssKb = 0;

private:
    const TempDir& tmp_;
    pid_t pid_ = -1;
    int pipeRead_ = -1;
};

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tmp / "set");
        for (int n : {0, 1, 2}) fs::copy_file(ExampleLevel(n), LevelSetFileName(tmp / "set/", n));
    }
    std::string Level(int n) const { return LevelSetFileName(tmp / "set/", n); }
    std::string Script(const std::string& text) {
        WriteFile(tmp / "s.pas", text);
        return tmp / "s.pas";
    }
    std::string LastLine(const std::string& file) const {
        std::vector<std::string> lines = SplitLines(ReadFile(file));
        return lines.empty() ? std::string() : lines.back();
    }

    TempDir tmp;
    Program program{tmp};
};

// A display without a server (or a platform plugin that does not start)
// is a window that cannot be opened: the program says so and ends with 3.
TEST_F(ProgramProcess, AStaleDisplayIsExitStatusThree) {
    int display = 90;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    const std::map<std::string, std::string> cases[] = {
        {{"DISPLAY", ":" + std::to_string(display)}, {"QT_QPA_PLATFORM", Program::Unset}},
        {{"QT_QPA_PLATFORM", "no-such-platform"}},
    };
    for (const auto& env : cases) {
        program.Start({}, env);
        ASSERT_TRUE(program.Wait());
        EXPECT_EQ(program.exitCode, 3) << ReadFile(program.Stderr());
        EXPECT_EQ(program.signal, 0);
        EXPECT_NE(ReadFile(program.Stderr()).find("no window can be opened here"), std::string::npos)
            << ReadFile(program.Stderr());
    }
}

// Ctrl-C stops a batch like the window's Stop: the script ends, the level
// it ran on is not saved, nothing after it is touched, the log is complete
// and the status tells the signal.
TEST_F(ProgramProcess, SignalsStopABatchWithoutSavingTheLevel) {
    const std::string script = Script(
        "begin\n"
        "  Mess('on ' + Filename);\n"
        "  if Pos('001.level', Filename) > 0 then\n"
        "    while True do ;\n"
        "end.\n");
    for (int s : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(s);
        std::map<std::string, std::string> before;
        for (int n : {1, 2}) before[Level(n)] = ReadFile(Level(n));
        fs::remove(Level(0) + ".bak");
        program.Start({"-run", tmp / "set", script});
        ASSERT_TRUE(program.WaitFor(program.Stdout(), "on " + Level(1)));
        std::this_thread::sleep_for(100ms);  // well into the endless loop
        program.Signal(s);
        ASSERT_TRUE(program.Wait(10000ms));
        EXPECT_EQ(program.exitCode, 128 + s);
        EXPECT_TRUE(Exists(Level(0) + ".bak"));
        for (int n : {1, 2}) {
            EXPECT_EQ(ReadFile(Level(n)), before[Level(n)]) << n;
            EXPECT_FALSE(Exists(Level(n) + ".bak")) << n;
        }
        std::string name = s == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_EQ(LastLine(program.Log()), "Batch stopped by " + name + ": " + Level(1) + " was not saved");
        EXPECT_EQ(LastLine(program.Stdout()), LastLine(program.Log()));
    }
}

// A batch that does not come back from a write (standard output is a pipe
// nobody reads) cannot finish the first Ctrl-C's orderly stop; a second one
// ends it at once, and the log has every line up to then.
TEST_F(ProgramProcess, ASecondCtrlCEndsAtOnce) {
    const std::string script = Script("begin\n  while True do Mess('spam');\nend.\n");
    program.Start({"-rund", Level(0), script}, {}, false, Program::Output::UnreadPipe);
    ASSERT_TRUE(program.WaitForFullPipe());
    // The script is asked to stop, but the message it is writing cannot
    // get out.
    program.Signal(SIGINT);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program.Running()) << ReadFile(program.Stderr()) << LastLine(program.Log());
    program.Signal(SIGINT);
    ASSERT_TRUE(program.Wait(5000ms));
    EXPECT_EQ(program.exitCode, 130);
    EXPECT_NE(ReadFile(program.Stderr()).find("interrupted again, ending at once"), std::string::npos);
    EXPECT_NE(ReadFile(program.Log()).find("Running script...\n"), std::string::npos);
}

// A script writing messages without end keeps the program's memory
// bounded: the pane keeps a tail, the log file gets every line at once.
TEST_F(ProgramProcess, AChattyScriptKeepsMemoryBoundedAndTheLogComplete) {
    const std::string script = Script(
        "var i: Integer;\n"
        "begin\n"
        "  i := 0;\n"
        "  while True do begin i := i + 1; Mess('line ' + IntToStr(i)); end;\n"
        "end.\n");
    program.Start({"-rund", Level(0), script}, {}, !Sanitized);
    const std::string mark = "line " + std::to_string(MaxLogPaneLines * 3 / 2) + "\n";
    ASSERT_TRUE(program.WaitFor(program.Log(), mark, 120000ms));
    program.Signal(SIGINT);
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 130);
    std::vector<std::string> lines = SplitLines(ReadFile(program.Log()));
    ASSERT_GT(lines.size(), MaxLogPaneLines * 3 / 2);
    // Every line, in order, up to the stop.
    EXPECT_EQ(lines.end()[-2], "Execution halted by SIGINT");
    auto first = std::find(lines.begin(), lines.end(), "line 1");
    ASSERT_NE(first, lines.end());
    for (auto it = first; it != lines.end() - 2; ++it) {
        if (*it != "line " + std::to_string(it - first + 1)) {
            ADD_FAILURE() << "line " << it - first + 1 << " is \"" << *it << "\"";
            break;
        }
    }
    if (!Sanitized) {
        EXPECT_LT(program.maxRssKb, 200 * 1024);
    }
}

// Memory running out in a run is the run's error: a message, status 1,
// the level left as it was, the log written.
TEST_F(ProgramProcess, RunningOutOfMemoryIsAnErrorNotAnAbort) {
    if (Sanitized) GTEST_SKIP() << "needs the address-space limit, which the sanitizers cannot run under";
    const std::string level = Level(1);
    const std::string before = ReadFile(level);
    const std::string script = Script(
        "var a: array of Double; n: Integer;\n"
        "begin\n"
        "  n := 300000000;\n"
        "  SetArrayLength(a, n);\n"
        "  level.time := 1;\n"
        "end.\n");
    program.Start({"-run", level, script}, {}, true);
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 1);
    EXPECT_EQ(program.signal, 0);
    EXPECT_EQ(ReadFile(level), before);
    EXPECT_FALSE(Exists(level + ".bak"));
    std::string log = ReadFile(program.Log());
    EXPECT_NE(log.find("[Runtime Error] (4:3): Out Of Memory\nThe script failed: " + level + " was not saved\n"),
              std::string::npos)
        << log;
}
// The container and then 64 MiB of zero bytes, a nameless chunk every 8
// bytes: ten are reported and the rest summed up, reading stops, the level
// is not run on or saved, and all of it within bounded memory.
TEST_F(ProgramProcess, ALevelPaddedWithZerosEndsWithASummary) {
    const std::string level = tmp / "padded.level";
    WriteFile(level, std::string("QRX1\0\0\0\0CAVE\0\0\0\0\0\0\0\0", 20));
    fs::resize_file(level, 64u << 20);
    program.Start({"-run", level, Script("begin end.\n")}, {}, !Sanitized);
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 1);
    const std::string log = ReadFile(program.Log());
    EXPECT_NE(log.find("ERROR: more than 10,000 chunks in level file \"" + level + "\"; reading stopped at filepos 80012\n"
                       "ERROR: ... and 9,990 more unknown chunks in level file \"" + level + "\"\n"),
              std::string::npos)
        << log.substr(0, 3000);
    EXPECT_LT(log.size(), 20000u);
    EXPECT_LT(program.maxRssKb, 200 * 1024);
    EXPECT_EQ(fs::file_size(level), 64u << 20);
    EXPECT_FALSE(Exists(level + ".bak"));
}

// A level late in a batch is what a fresh process makes of it: the levels
// before it (of other sizes, one that does not load, one whose script
// fails part-way) changed the level record, the playfield, the envelopes
// and the elements 360 to 731, and the file saved is the same, as is what
// its script reads of everything a level reset sets (the element fields
// that resetting a level leaves alone carry over by design).
TEST_F(ProgramProcess, ALevelLateInABatchIsWhatAFreshProcessMakesOfIt) {
    const std::string script = Script(
        "var e, x, y, w, h: Integer; d: string;\n"
        "begin\n"
        "  if level.name <> 'Wide open' then begin\n"
        "    w := level.fieldx;\n"
        "    level.time := 777; level.gems_needed := 55; level.fieldx := 100; level.fieldy := 90;\n"
        "    level.name := 'changed'; level.author := 'someone';\n"
        "    level.envelope[2].text := 'left behind'; level.envelope[2].xsize := 3;\n"
        "    level.yamyam_content[3].e[1][1] := 300;\n"
        "    for x := 0 to 127 do for y := 0 to 127 do level.field[x][y] := 42;\n"
        "    for e := 360 to 731 do begin\n"
        "      element_info[e].custom_description := 'mine ' + IntToStr(e);\n"
        "      element_info[e].description := 'changed';\n"
        "      element_info[e].gfx_element := 17; element_info[e].use_gfx_element := True;\n"
        "      element_info[e].num_change_pages := 5; element_info[e].current_change_page := 3;\n"
        "      element_info[e].change_page[0].delay_frames := 9;\n"
        "      element_info[e].change_page[0].has_event[3] := True;\n"
        "      element_info[e].change_page[4].trigger_player := 2;\n"
        "      element_info[e].group.num_elements := 4; element_info[e].group.element[2] := 99;\n"
        "      element_info[e].access_type := 6; element_info[e].modified_settings := True;\n"
        "    end;\n"
        "    if w = 32 then w := w div (w - 32);\n"  // fails after all the changes
        "  end else begin\n"
        "    d := level.name + '|' + level.author + '|' + IntToStr(level.time) + '|' +\n"
        "         IntToStr(level.fieldx) + 'x' + IntToStr(level.fieldy) + '|' + level.envelope[2].text + '|' +\n"
        "         IntToStr(level.envelope[2].xsize) + '|' + IntToStr(level.yamyam_content[3].e[1][1]) + '|';\n"
        "    h := 0;\n"
        "    for x := 0 to 127 do for y := 0 to 127 do h := h * 31 + level.field[x][y];\n"
        "    d := d + IntToStr(h);\n"
        // What InitLevel resets: every element's change page count and
        // first page, and the settings of custom and group elements.
        "    for e := 360 to 731 do begin\n"
        "      d := d + '|' + IntToStr(element_info[e].num_change_pages) + ',' +\n"
        "           IntToStr(element_info[e].current_change_page) + ',' +\n"
        "           IntToStr(element_info[e].change_page[0].delay_frames) + ',' +\n"
        "           IntToStr(Ord(element_info[e].change_page[0].has_event[3]));\n"
        "      if (e <= 615) or ((e >= 624) and (e <= 655)) then\n"
        "        d := d + ',' + element_info[e].description + ',' + element_info[e].custom_description + ',' +\n"
        "             IntToStr(element_info[e].gfx_element) + ',' + IntToStr(Ord(element_info[e].use_gfx_element)) +\n"
        "             ',' + IntToStr(Ord(element_info[e].modified_settings));\n"
        "      if e <= 615 then d := d + ',' + IntToStr(element_info[e].access_type);\n"
        "      if (e >= 624) and (e <= 655) then\n"
        "        d := d + ',' + IntToStr(element_info[e].group.num_elements) + ',' +\n"
        "             IntToStr(element_info[e].group.element[2]);\n"
        "    end;\n"
        "    Mess('digest ' + d);\n"
        "  end;\n"
        "end.\n");
    const std::string set = tmp / "batch";
    fs::create_directories(set);
    fs::copy_file(ExampleLevel(2), LevelSetFileName(set + "/", 3));  // the level looked at, last
    fs::copy_file(ExampleLevel(0), LevelSetFileName(set + "/", 0));  // 20 wide
    WriteFile(LevelSetFileName(set + "/", 1), "not a level file at all");
    fs::copy_file(ExampleLevel(1), LevelSetFileName(set + "/", 2));  // 32 wide: its script fails
    const std::string alone = tmp / "alone.level";
    fs::copy_file(ExampleLevel(2), alone);

    auto digestOf = [](const std::string& output) {
        const size_t at = output.find("digest ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    program.Start({"-run", set, script});
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 1);  // one level did not load, one script failed
    const std::string batchOutput = ReadFile(program.Stdout());
    EXPECT_NE(batchOutput.find("The script failed: " + LevelSetFileName(set + "/", 2) + " was not saved"),
              std::string::npos)
        << batchOutput;
    program.Start({"-run", alone, script});
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 0) << ReadFile(program.Stdout());
    const std::string aloneOutput = ReadFile(program.Stdout());

    ASSERT_NE(digestOf(aloneOutput), "") << aloneOutput;
    EXPECT_EQ(digestOf(batchOutput), digestOf(aloneOutput));
    EXPECT_EQ(ReadFile(LevelSetFileName(set + "/", 3)), ReadFile(alone));
    EXPECT_EQ(ReadFile(LevelSetFileName(set + "/", 3) + ".bak"), ReadFile(ExampleLevel(2)));
    // The levels before it were changed and saved as their scripts left them.
    EXPECT_NE(ReadFile(LevelSetFileName(set + "/", 0)), ReadFile(ExampleLevel(0)));
    EXPECT_EQ(ReadFile(LevelSetFileName(set + "/", 2)), ReadFile(ExampleLevel(1)));
}

// 80,000 defines and as many conditionals preprocess in time linear in
// the script's length.
TEST_F(ProgramProcess, AScriptOfManyDefinesCompiles) {
    std::string text;
    for (int i = 0; i < 80000; ++i) text += "{$DEFINE SYM" + std::to_string(i) + "}\n";
    for (int i = 0; i < 80000; ++i) text += "{$IFDEF SYM" + std::to_string(i) + "}{$ENDIF}\n";
    text += "begin Mess('defines done'); end.\n";
    program.Start({"-rund", Level(0), Script(text)}, {}, !Sanitized);
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_NE(ReadFile(program.Log()).find("defines done"), std::string::npos);
    EXPECT_LT(program.maxRssKb, 500 * 1024);
}

// A var parameter naming an element of a dynamic array that the callee
// resizes: the write goes to the element as it was at the call, the array
// keeps its copy, and the program ends cleanly with the level untouched.
TEST_F(ProgramProcess, AVarParameterIntoAResizedArrayEndsCleanly) {
    const std::string script = Script(
        "var a: array of Integer;\n"
        "procedure P(var x: Integer);\n"
        "begin\n"
        "  SetArrayLength(a, 100000);\n"
        "  x := 5;\n"
        "  Mess(IntToStr(x));\n"
        "end;\n"
        "begin\n"
        "  SetArrayLength(a, 1);\n"
        "  P(a[0]);\n"
        "  Mess(IntToStr(a[0]));\n"
        "end.\n");
    const std::string level = ReadFile(Level(0));
    program.Start({"-rund", Level(0), script});
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.signal, 0);
    EXPECT_EQ(program.exitCode, 0) << ReadFile(program.Stderr());
    EXPECT_NE(ReadFile(program.Log()).find("5\n0\nScript Executed\n"), std::string::npos) << ReadFile(program.Log());
    EXPECT_EQ(ReadFile(Level(0)), level);
}

// Memory that is really not there (not a budget refusing it): the request
// fails and the run ends with its run-time error.
TEST_F(ProgramProcess, AnAllocationThatFailsIsTheRunTimeError) {
    if (Sanitized) GTEST_SKIP() << "needs the address-space limit, which the sanitizers cannot run under";
    const std::string script = Script(
        "var s, t: string;\n"
        "begin\n"
        "  s := StringOfChar('x', 1000000000);\n"
        "  t := s + s;\n"
        "  Mess('not reached');\n"
        "end.\n");
    program.Start({"-rund", Level(0), script}, {}, true);
    ASSERT_TRUE(program.Wait());
    EXPECT_EQ(program.exitCode, 1);
    EXPECT_EQ(program.signal, 0);
    std::string log = ReadFile(program.Log());
    EXPECT_NE(log.find("): Out Of Memory\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("not reached"), std::string::npos);
}

}  // namespace
