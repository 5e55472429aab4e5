// A host configured like the main window's, without the shell: scripts
// compile with the program's script API and run bound to the program's
// level records.
#pragma once

#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_records.h"
#include "script/host/script_api.h"
#include "script/host/script_host.h"

#include <gtest/gtest.h>

#include <string>

class ApiHost : public ::testing::Test {
protected:
    void SetUp() override {
        InitLevel(level, element_info);
        host.UsePreProcessor = true;
        host.Defines = {"beta3"};
        host.OnExecImport = [this](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter*) {
            BindScriptApi(exec, context);
        };
        host.OnCompImport = [](TPSScript&, TPSPascalCompiler& compiler) { RegisterScriptApi(compiler, nullptr); };
    }
    void TearDown() override { context.ReleaseElementTables(); }

    // Compiles, binds `level` and `element_info`, runs.
    bool CompileAndRun(const std::string& script) {
        host.SetScriptText(script);
        if (!host.CompileScript()) {
            std::string messages;
            for (uint32_t i = 0; i < host.GetCompilerMessageCount(); ++i)
                messages += host.GetCompilerMessageText(i) + "\n";
            ADD_FAILURE() << "compile failed:\n" << messages << host.GetRuntimeErrorText();
            return false;
        }
        host.BindVariableToMemory("level", &level, host.LookupRuntimeType("LevelInfo"));
        host.BindVariableToMemory("element_info", &element_info, host.LookupRuntimeType("ElemInfoArr"));
        return host.ExecuteScript();
    }

    // Runs the script and gives what it wrote with Mess, one line each
    // joined by "|", followed by "|ERROR: " and the error text when the run
    // failed.
    std::string Output(const std::string& script) {
        LineLog log;
        MessageLog* previous = SetMessageLog(&log);
        const bool ran = CompileAndRun(script);
        SetMessageLog(previous);
        std::string out;
        for (const std::string& line : log.lines) out += (out.empty() ? "" : "|") + line;
        if (!ran) out += "|ERROR: " + host.GetRuntimeErrorText();
        return out;
    }

    // Runs each case's script (its .script) on a fresh level and expects its
    // output (its .expected).
    template <class Cases>
    void ExpectOutputs(const Cases& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.script);
            InitLevel(level, element_info);
            EXPECT_EQ(Output(c.script), c.expected);
        }
    }

    ScriptApiContext context;
    TPSScript host;
};
