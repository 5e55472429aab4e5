// The harness of the differential tests of the fast tier: runs a script
// in the byte interpreter and in the fast tier (both dispatch forms) and
// compares the whole end state - the run's result and status, the
// recorded error with its procedure, position, row and column, every
// global and the run stack left behind - as well as what the scripts'
// native routines saw on the way.
#pragma once

#include "script/host/script_host.h"
#include "tests/script/host/end_state.h"

#include "core/handle_tables.h"
#include "script/compiler/compiler.h"
#include "core/string_store.h"
#include "script/vm/execution_loop.h"
#include "script/vm/executer.h"
#include "script/vm/fast_code.h"
#include "script/vm/host_calls.h"
#include "script/vm/value_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fast_tier_harness {

enum class Tier { Bytes, Fast, FastSwitch };

inline const char* TierName(Tier t) {
    return t == Tier::Bytes ? "byte interpreter" : t == Tier::Fast ? "fast tier" : "fast tier (switch dispatch)";
}

// Sets the tier for its lifetime.
class TierScope {
public:
    explicit TierScope(Tier t) : bytes_(ByteInterpreterOnly()) {
        SetByteInterpreterOnly(t == Tier::Bytes);
        SetSwitchDispatch(t == Tier::FastSwitch);
    }
    ~TierScope() {
        SetByteInterpreterOnly(bytes_);
        SetSwitchDispatch(false);
    }

private:
    bool bytes_;
};

// Host memory a pointer variable of the script is bound to.
struct ExtRec {
    int32_t a, b, c[4];
};

// ---- a script run with its native routines ------------------------------------------------

// What a run's native routines do, and hooks into the host around the run.
struct Harness {
    std::vector<std::string> notes;
    int lineCalls = 0;
    int stopOnLine = 0;  // OnLine stops the run on this call (0: no OnLine handler)
    // Declarations of the host's own, while the script compiles.
    std::function<void(TPSScript&, TPSPascalCompiler&)> compImport;
    // Before each run (runs from 0).
    std::function<void(TPSScript&, Harness&, int run)> beforeRun;
    int runs = 1;
    std::vector<ExtRec> records;  // host memory of the run
};

inline int32_t IntParam(TPSStack& s, int32_t index) { return s.ReadItemInt32(index); }

inline void AddNatives(TPSScript& host, Harness& h) {
    // procedure Note(i: Integer);  records what the script passes
    host.AddNativeFunction(
        [&h](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            h.notes.push_back(std::to_string(IntParam(s, -1)));
            return true;
        },
        "procedure Note(i: Integer);");
    // procedure StopAt(i, n: Integer);  stops the run when i = n
    host.AddNativeFunction(
        [&h](TPSExec& exec, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            if (IntParam(s, -1) == IntParam(s, -2)) {
                h.notes.push_back("stop");
                exec.StopExecution();
            }
            return true;
        },
        "procedure StopAt(i, n: Integer);");
    // procedure PauseAt(i, n: Integer);  pauses the run when i = n
    host.AddNativeFunction(
        [&h](TPSExec& exec, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            if (IntParam(s, -1) == IntParam(s, -2)) {
                h.notes.push_back("pause");
                exec.PauseExecution();
            }
            return true;
        },
        "procedure PauseAt(i, n: Integer);");
    // function CallBack(n: Integer): Integer;  the script's Twice(n), called from here
    host.AddNativeFunction(
        [&h](TPSExec& exec, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            int32_t proc = exec.FindProcIndex("TWICE");
            if (proc < 0) return false;
            TPSTypeRec* s32 = exec.FindTypeByBaseType(BaseTypeS32);
            PPSVariant arg = CreateHeapVariant(s32);
            PPSVariant result = CreateHeapVariant(s32);
            StoreValue<int32_t>(ItemData(arg), IntParam(s, -2));
            bool ok = InvokeProc(exec, std::vector<PPSVariant>{arg, result}, uint32_t(proc));
            int32_t r = LoadValue<int32_t>(ItemData(result));
            DestroyHeapVariant(arg);
            DestroyHeapVariant(result);
            h.notes.push_back("cb" + std::to_string(r));
            s.WriteItemInt32(-1, r);
            return ok;
        },
        "function CallBack(n: Integer): Integer;");
    // procedure Fail(i, n: Integer);  a native failure when i = n
    host.AddNativeFunction(
        [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) { return IntParam(s, -1) != IntParam(s, -2); },
        "procedure Fail(i, n: Integer);");
}

inline EndState Run(Tier tier, const std::string& script, Harness& h) {
    TierScope scope(tier);
    EndState e;
    TPSScript host;
    host.OnCompImport = [&h](TPSScript& sender, TPSPascalCompiler& c) {
        AddNatives(sender, h);
        if (h.compImport) h.compImport(sender, c);
    };
    if (h.stopOnLine)
        host.OnLine = [&h](TPSScript& sender) {
            if (++h.lineCalls == h.stopOnLine) sender.StopScript();
        };
    host.SetScriptText(script);
    if (!host.CompileScript()) {
        std::string messages;
        for (uint32_t i = 0; i < host.GetCompilerMessageCount(); ++i) messages += host.GetCompilerMessageText(i) + "\n";
        ADD_FAILURE() << "compile failed:\n" << messages;
        return e;
    }
    bool result = false;
    for (int run = 0; run < h.runs; ++run) {
        if (run > 0) {
            Capture(host, result, e);
            h.notes.push_back("run: " + e.Text());
        }
        if (h.beforeRun) h.beforeRun(host, h, run);
        result = host.ExecuteScript();
        // Resumed once for each pause a native routine made (a resumed run
        // that ends goes back to isPaused, as the run it resumed was).
        auto pauses = [&h] { return std::count(h.notes.begin(), h.notes.end(), std::string("pause")); };
        for (long r = 0; r < pauses() && host.Exec().Status() == isPaused; ++r) {
            Capture(host, result, e);
            h.notes.push_back("paused: " + e.Text());
            result = host.ExecuteScript();
        }
    }
    Capture(host, result, e);
    e.notes = h.notes;
    return e;
}

// Runs the script in every tier; the fast tiers must end as the byte
// interpreter does. Returns the byte interpreter's end state.
inline EndState ExpectSameInEveryTier(const std::string& script, std::function<Harness()> harness = [] { return Harness{}; }) {
    Harness hb = harness();
    EndState bytes = Run(Tier::Bytes, script, hb);
    for (Tier tier : {Tier::Fast, Tier::FastSwitch}) {
        Harness hf = harness();
        EndState fast = Run(tier, script, hf);
        EXPECT_EQ(fast.Text(), bytes.Text()) << TierName(tier) << " differs from the byte interpreter on:\n" << script;
    }
    return bytes;
}

}  // namespace fast_tier_harness
