// Stand-in while the execution loop is not part of the engine: a run
// records an error. Replaced by the executer's RunScript once it is there.
#include "script/host/engine_seam.h"

#include "script/vm/executer.h"

bool HostRunScript(TPSExec& exec) {
    exec.ReportRuntimeErrorText(erCustomError, "This build of the script engine cannot run scripts yet");
    return false;
}
