// Helpers shared by the host's tests.
#pragma once

#include "script/host/plugins.h"
#include "script/host/script_host.h"

#include <string>
#include <vector>

// Writes every hook it gets into a shared log, prefixed with its name.
class RecordingPlugin : public TPSPlugin {
public:
    RecordingPlugin(std::string name, std::vector<std::string>& log) : log_(log) { Name = std::move(name); }
    void HookCompOnUses(TPSScript&) override { log_.push_back(Name + ".CompOnUses"); }
    void HookExecOnUses(TPSScript&) override { log_.push_back(Name + ".ExecOnUses"); }
    void HookCompileImport1(TPSScript&) override { log_.push_back(Name + ".CompileImport1"); }
    void HookCompileImport2(TPSScript&) override { log_.push_back(Name + ".CompileImport2"); }
    void HookExecImport1(TPSScript&, TPSRuntimeClassImporter*) override { log_.push_back(Name + ".ExecImport1"); }
    void HookExecImport2(TPSScript&, TPSRuntimeClassImporter*) override { log_.push_back(Name + ".ExecImport2"); }

private:
    std::vector<std::string>& log_;
};
