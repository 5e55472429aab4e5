// A host with the classes plug-in, as the main window has it, for running
// scripts that use the standard and classes libraries. Scripts report
// through the native procedure Log(S: string).
#pragma once

#include "core/handle_tables.h"
#include "script/host/plugins.h"
#include "script/host/script_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LibraryHost : public ::testing::Test {
protected:
    LibraryHost();

    // Compiles; on failure the compiler's messages (or the load error) are
    // in Messages().
    bool Compile(const std::string& script);
    // Compiles and runs; false when either fails (ADD_FAILURE for a
    // compile failure unless expectCompile is false).
    bool Run(const std::string& script);
    std::string Messages() const;
    std::string Error() const { return host.GetRuntimeErrorText(); }

    TPSImport_Classes classes;
    TPSScript host;
    std::vector<std::string> log;
    // Objects alive before the test; a run leaves the count where it was.
    size_t liveBefore = ObjLiveCount();
};
