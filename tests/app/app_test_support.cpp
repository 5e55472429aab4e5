/*
 * Gives tests a private temporary directory, whole-file reads and writes, and a fixture that
 * builds TAMain on the fake view and runner. SetUp puts the global flags at known values before a
 * test calls Create, and TearDown puts them back so that one test's state does not reach the next.
 * The home and work directories lie under tmp, whose destructor deletes them.
 */
#include "app_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/message_sink.h"
#include "core/atomic_file.h"

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill_app_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string ExampleLevel(int number) {
    const std::string root = QM_SOURCE_DIR;
    char name[16];
    // 7 gives "007.level"; the buffer fits numbers of up to nine digits.
    std::snprintf(name, sizeof name, "%03d.level", number);
    return root + "/examples/levels/" + name;
}

void ShellTest::SetUp() {
    LevelChanged = Processing = ConsoleMode = false;
    OutputMessLevel = 2;
    std::filesystem::create_directories(Home());
    std::filesystem::create_directories(Work());
}

void ShellTest::TearDown() {
    // Must happen here: a derived fixture's own runner is destroyed before this class's members.
    main.reset();
    LevelChanged = Processing = ConsoleMode = false;
    OutputMessLevel = 2;
    SetConsoleStream(nullptr);
    ClearAtomicWriteFault();
}

ShellPaths ShellTest::Paths() const { return ShellPaths{Home(), Work() + "/", tmp / "bin/quillmark"}; }

TAMain& ShellTest::Create(bool withDataDir) {
    if (withDataDir) std::filesystem::create_directories(DataDir());
    main = std::make_unique<TAMain>(view, runner, Paths());
    main->SetPumpInterval(std::chrono::milliseconds(1));
    return *main;
}

std::string ShellTest::LogText() const {
    std::string text;
    for (const auto& line : view.log) text += line + "\n";
    return text;
}

bool ShellTest::LogHas(const std::string& line) const {
    return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
}
