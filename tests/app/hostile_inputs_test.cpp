// The program itself on hostile inputs, as a user would run it: a batch
// under an address-space limit of 2,000,000 KiB (`ulimit -v 2000000`). Each
// input must end within seconds with a clear message and the right exit
// status, its memory bounded, the log file written and the level file
// untouched. (Sanitizer builds reserve more address space than any such
// limit, so they run the inputs without it.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/file_util.h"

namespace fs = std::filesystem;

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif
constexpr rlim_t AddressSpaceLimit = 2000000ull * 1024;
// Far above what any of these inputs may take; it only keeps a hang from
// stalling the test run.
constexpr int KillAfterSeconds = 120;

struct Outcome {
    int exitStatus = -1;  // -1: ended by a signal
    std::string output;   // standard output and standard error
    long peakKiB = 0;
};

class HostileInputs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillmark_hostile_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs quillmark with the parameters in dir, HOME in dir/home.
    Outcome Run(const std::vector<std::string>& params) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeFds[1], 1);
            ::dup2(pipeFds[1], 2);
            ::close(pipeFds[0]);
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            ::setenv("HOME", (dir / "home").c_str(), 1);
            if (AddressSpaceCanBeLimited) {
                struct rlimit limit = {AddressSpaceLimit, AddressSpaceLimit};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            ::alarm(KillAfterSeconds);
            std::vector<char*> argv;
            std::string program = QM_QUILLMARK;
            argv.push_back(program.data());
            std::vector<std::string> copies = params;
            for (std::string& p : copies) argv.push_back(p.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        Outcome o;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) o.output.append(buffer, size_t(n));
        ::close(pipeFds[0]);
        int status = 0;
        struct rusage usage = {};
        ::wait4(pid, &status, 0, &usage);
        o.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.peakKiB = usage.ru_maxrss;
        return o;
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::string LogFile() {
        std::string text, error;
        ReadRegularFile((dir / "quillmarklog.txt").string(), 1 << 20, text, error);
        return text;
    }

    fs::path dir;
};

std::string ExampleLevelBytes() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/examples/levels/000.level", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// The container and then 64 MiB of zero bytes: a nameless chunk every 8
// bytes. Ten are reported, the rest summed up, and reading stops.
TEST_F(HostileInputs, LevelPaddedWithZeros) {
    const std::string level = (dir / "padded.level").string();
    {
        std::ofstream out(level, std::ios::binary);
        out << std::string("QRX1\0\0\0\0CAVE\0\0\0\0\0\0\0\0", 20);
    }
    fs::resize_file(level, 64u << 20);
    Outcome o = Run({"-run", level, Write("s.pas", "begin end.\n")});
    EXPECT_EQ(o.exitStatus, 1) << o.output.substr(0, 2000);
    EXPECT_NE(o.output.find("ERROR: ... and 9,990 more unknown chunks in level file"), std::string::npos);
    EXPECT_NE(o.output.find("Could not load level file"), std::string::npos);
    EXPECT_LT(o.output.size(), 20000u);
    EXPECT_LT(o.peakKiB, 200 * 1024);
    EXPECT_EQ(fs::file_size(level), 64u << 20);  // not saved over
    EXPECT_FALSE(fs::exists(level + ".bak"));
    EXPECT_NE(LogFile().find("more unknown chunks"), std::string::npos);
}

// 80,000 defines and as many conditionals preprocess in linear time.
TEST_F(HostileInputs, ScriptWithManyDefines) {
    std::string script;
    for (int i = 0; i < 80000; ++i) script += "{$DEFINE SYM" + std::to_string(i) + "}\n";
    for (int i = 0; i < 80000; ++i) script += "{$IFDEF SYM" + std::to_string(i) + "}{$ENDIF}\n";
    script += "begin Mess('defines done'); end.\n";
    const std::string level = Write("000.level", ExampleLevelBytes());
    Outcome o = Run({"-rund", level, Write("defines.pas", script)});
    EXPECT_EQ(o.exitStatus, 0) << o.output.substr(0, 2000);
    EXPECT_NE(o.output.find("defines done"), std::string::npos);
    EXPECT_LT(o.peakKiB, 500 * 1024);
}

// A run that asks for more memory than there is ends with the run-time
// error "Out Of Memory" and a failing exit status.
TEST_F(HostileInputs, RunOutOfMemory) {
    if (!AddressSpaceCanBeLimited) GTEST_SKIP() << "needs an address-space limit";
    const std::string level = Write("000.level", ExampleLevelBytes());
    Outcome o = Run({"-rund", level,
                     Write("greedy.pas", "var s, t: string;\n"
                                         "begin\n"
                                         "  s := StringOfChar('x', 1000000000);\n"
                                         "  t := s + s;\n"
                                         "  Mess('not reached');\n"
                                         "end.\n")});
    EXPECT_EQ(o.exitStatus, 1) << o.output.substr(0, 2000);
    EXPECT_NE(o.output.find("Out Of Memory"), std::string::npos) << o.output.substr(0, 2000);
    EXPECT_EQ(o.output.find("not reached"), std::string::npos);
    EXPECT_NE(LogFile().find("Out Of Memory"), std::string::npos);
}
