// Fixtures for the shell's tests: a scripted view, a scripted script
// runner, and a temporary home and working directory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/main_view.h"
#include "app/main_window.h"
#include "app/script_runner.h"

// A view whose questions are answered from a queue (an empty queue answers
// None, as if the box were closed otherwise) and which records what it
// showed.
class FakeView : public HeadlessView {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    ModalResult MessageDlg(const std::string& text, DialogType, DialogButtons) override {
        asked.push_back(text);
        if (answers.empty()) return ModalResult::None;
        ModalResult r = answers.front();
        answers.pop_front();
        return r;
    }
    bool FileDialog(FileDialogKind kind, std::string& fileName) override {
        dialogs.push_back(kind);
        if (!fileDialogAnswer) return false;
        fileName = *fileDialogAnswer;
        return true;
    }
    bool SelectDirectory(std::string& directory) override {
        if (!directoryAnswer) return false;
        directory = *directoryAnswer;
        return true;
    }
    bool InputQuery(const std::string&, const std::string&, bool, std::string&) override { return false; }
    bool InputInt(const std::string&, const std::string&, int32_t&, int32_t, int32_t) override { return false; }
    bool InputBool(const std::string&, const std::string&, bool&) override { return false; }
    void AppendLogLine(const std::string& line) override {
        if (logOutOfMemory) throw std::bad_alloc();
        HeadlessView::AppendLogLine(line);
    }
    void ProcessEvents() override {
        ++pumps;
        if (onProcessEvents) onProcessEvents();
    }
    void RunEventLoop() override {
        ++eventLoops;
        if (onEventLoop) onEventLoop();
    }

    bool Enabled(MenuItemId id) const { return itemEnabled[Index(id)]; }
    bool IsChecked(MenuItemId id) const { return itemChecked[Index(id)]; }

    std::deque<ModalResult> answers;
    std::vector<std::string> shown, asked;
    std::vector<FileDialogKind> dialogs;
    std::unique_ptr<std::string> fileDialogAnswer, directoryAnswer;
    std::function<void()> onProcessEvents, onEventLoop;
    int pumps = 0, eventLoops = 0;
    bool logOutOfMemory = false;  // the pane cannot take a line
};

// A runner that compiles and runs as told. body, when set, is the script:
// it runs between ScriptExecuting and ScriptAfterExecute and returns the
// run's result.
class FakeRunner : public ScriptRunner {
public:
    void SetEvents(ScriptHostEvents* e) override { events = e; }
    void SetScriptText(const std::string& text) override { text_ = text; }
    std::string ScriptText() const override { return text_; }
    void SetMainIncludes(const std::vector<std::string>& names) override { mainIncludes = names; }
    bool Compile() override {
        compiled.push_back(text_);
        if (!compileThrows.empty()) throw std::runtime_error(compileThrows);
        return compileResult;
    }
    std::vector<std::string> CompilerMessages() const override { return messages; }
    void BindLevelData(LevelInfo& l, ElemInfoArr& e) override {
        boundLevel = &l;
        boundElements = &e;
    }
    bool Execute() override {
        ++executions;
        running_ = true;
        stopped_ = false;
        if (events) events->ScriptExecuting();
        bool ok = body ? body() : executeResult;
        running_ = false;
        if (events) events->ScriptAfterExecute();
        return ok || stopped_;
    }
    void Stop() override {
        if (!running_) throw std::runtime_error("Not running");
        stopped_ = true;
    }
    void RequestStop() noexcept override {
        if (running_) stopped_ = true;
    }
    bool IsRunning() const override { return running_; }
    std::string RuntimeErrorText() const override { return runtimeError; }
    ScriptPlace CompileErrorPlace() const override { return compilePlace; }
    ScriptPlace RuntimeErrorPlace() const override { return runtimePlace; }
    bool Stopped() const { return stopped_; }

    ScriptHostEvents* events = nullptr;
    bool compileResult = true;
    std::string compileThrows;
    std::vector<std::string> messages;
    bool executeResult = true;
    std::string runtimeError = "Runtime error";
    ScriptPlace compilePlace, runtimePlace;  // row 0: no place
    std::function<bool()> body;
    std::vector<std::string> compiled;
    std::vector<std::string> mainIncludes;
    int executions = 0;
    LevelInfo* boundLevel = nullptr;
    ElemInfoArr* boundElements = nullptr;

private:
    std::string text_;
    bool running_ = false, stopped_ = false;
};

// A fresh temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// examples/levels/NNN.level of the source tree.
std::string ExampleLevel(int number);

// Resets the shell's shared flags around each test and gives it a home
// directory (with its .quarrex data directory unless told otherwise) and
// a working directory inside a temporary directory.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the window state (FormCreate runs).
    TAMain& Create(bool withDataDir = true);
    ShellPaths Paths() const;
    std::string Home() const { return tmp / "home"; }
    std::string DataDir() const { return tmp / "home/.quarrex"; }
    std::string Work() const { return tmp / "work"; }
    // The log pane's lines, and joined for failure output.
    std::vector<std::string> LogLines() const { return {view.log.begin(), view.log.end()}; }
    std::string LogText() const;
    bool LogHas(const std::string& line) const;

    TempDir tmp;
    FakeView view;
    FakeRunner runner;
    std::unique_ptr<TAMain> main;
};
