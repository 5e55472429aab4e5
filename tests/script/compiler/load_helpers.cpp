/*
 * Loads an image into an executer that lives only for the call and copies the outcome into plain
 * values, so nothing returned refers to the executer.
 */
#include "load_helpers.h"

#include "script/vm/executer.h"
#include "script/vm/image_format.h"

LoadedImage LoadIntoExecuter(const std::string& image, const std::vector<std::string>& names, bool stubNatives) {
    TPSExec exec;
    DecodedImage decoded;
    // An image that cannot be decoded gets no stubs but is still passed to the loader, whose error
    // is then the one reported.
    if (stubNatives && DecodeImage(image, decoded)) {
        for (const auto& proc : decoded.Procs)
            if (proc.IsExternal() && !proc.Name.empty() && !exec.LookupNamedProc(proc.Name))
                exec.RegisterNativeFunction(proc.Name, [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                    return true;
                });
    }
    LoadedImage out;
    out.Loaded = exec.LoadByteCode(image);
    out.Error = int(exec.ExceptionCode());
    out.ErrorParam = exec.ExceptionString();
    out.ProcCount = exec.ProcCount();
    out.TypeCount = exec.TypeCount();
    out.GlobalCount = exec.GlobalVarCount();
    out.MainProc = exec.MainProcNo();
    out.Names = names;
    for (const auto& name : names) {
        // Each name adds one entry to all three lists, so position i in each belongs to Names[i].
        out.ProcIndexes.push_back(exec.FindProcIndex(name));
        out.TypeIndexes.push_back(exec.FindTypeIndex(name));
        out.GlobalIndexes.push_back(exec.FindGlobalVarIndex(name));
    }
    return out;
}
