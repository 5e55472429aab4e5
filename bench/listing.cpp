// A developer's view of what the engine makes of a script: the byte code
// of every procedure and, once the script has run, the fast tier's
// translation of each procedure it entered.
//
//   qm-listing [-n] SCRIPT [LEVEL]
//
// The script is compiled as the program compiles it (the script API, the
// classes plug-in, the define "beta3") and run once against the level (a
// blank one when none is given), then each procedure is listed. With -n
// it is not run: each procedure is translated as it stands (procedures
// with parameters then know nothing of them).
#include "app/host_script_runner.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/level_records.h"
#include "script/vm/executer.h"
#include "script/vm/fast_code.h"
#include "script/vm/instruction_set.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    bool run = true;
    if (argc > 1 && std::string(argv[1]) == "-n") {
        run = false;
        ++argv;
        --argc;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: qm-listing [-n] SCRIPT [LEVEL]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    InitLevel(level, element_info);
    if (argc > 2) LoadLevelFile(level, element_info, argv[2]);
    HostScriptRunner runner(ScriptRunnerKind::MainWindow);
    runner.SetScriptText(text.str());
    if (!runner.Compile()) {
        for (const std::string& m : runner.CompilerMessages()) std::printf("%s\n", m.c_str());
        return 1;
    }
    runner.BindLevelData(level, element_info);
    TPSExec& exec = runner.Host().Exec();
    if (run) {
        const bool ok = runner.Execute();
        std::printf("run: %s\n", ok ? "ok" : runner.RuntimeErrorText().c_str());
    }
    std::vector<CodeTypeInfo> types;
    for (uint32_t n = 0; n < exec.TypeCount(); ++n) {
        TPSTypeRec* t = exec.GetTypeRecord(n);
        types.push_back({t->BaseType, t->BaseType == BaseTypeSet ? static_cast<TPSTypeRec_Set*>(t)->ByteSize : 0});
    }
    for (uint32_t p = 0; p < exec.ProcCount(); ++p) {
        TPSProcRec* rec = exec.GetProcRecord(p);
        if (!rec || rec->IsExternal()) continue;
        auto* proc = static_cast<TPSInternalProcRec*>(rec);
        std::printf("\n== procedure %u %s\n", p, proc->ExportName.c_str());
        std::printf("%s", Disassemble(proc->Code, types).c_str());
        if (!run) proc->Translation = TranslateProc(exec, *proc, NoStackBase);
        if (proc->Translation) std::printf("-- translation\n%s", DisassembleTranslation(*proc->Translation).c_str());
    }
    return 0;
}
