// The harness of the differential tests of the fast tier: runs a script
// in the byte interpreter and in the fast tier (both dispatch forms) and
// compares the whole end state - the run's result and status, the
// recorded error with its procedure, position, row and column, every
// global and the run stack left behind - as well as what the scripts'
// native routines saw on the way.
#pragma once

#include "script/host/script_host.h"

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

// ---- the end state, as text -------------------------------------------------------------

// Names addresses as a global or run-stack item and an offset, so pointer
// values compare across executers.
struct Places {
    struct Range {
        const uint8_t* begin;
        const uint8_t* end;
        std::string name;
    };
    std::vector<Range> ranges;  // sorted by address once Sort has run
    void Sort() {
        std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    }
    std::string Name(const void* p) const {
        if (!p) return "nil";
        auto* a = static_cast<const uint8_t*>(p);
        auto it = std::upper_bound(ranges.begin(), ranges.end(), a,
                                   [](const uint8_t* x, const Range& r) { return x < r.begin; });
        if (it != ranges.begin() && a < (it - 1)->end) return (it - 1)->name + "+" + std::to_string(a - (it - 1)->begin);
        return "elsewhere";
    }
};

inline std::string Dump(const uint8_t* d, const TPSTypeRec* t, const Places& places, int depth = 0);

inline std::string DumpElements(const uint8_t* d, const TPSTypeRec* et, uint32_t count, const Places& places, int depth) {
    std::string s = "[";
    for (uint32_t i = 0; i < count; ++i) {
        if (i) s += ",";
        s += Dump(d + size_t(i) * et->RealSize, et, places, depth + 1);
    }
    return s + "]";
}

inline std::string Dump(const uint8_t* d, const TPSTypeRec* t, const Places& places, int depth) {
    if (!t) return "untyped";
    if (depth > 8) return "...";
    char buf[64];
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return std::to_string(LoadValue<uint8_t>(d));
        case BaseTypeS8: return std::to_string(LoadValue<int8_t>(d));
        case BaseTypeU16: case BaseTypeWChar: return std::to_string(LoadValue<uint16_t>(d));
        case BaseTypeS16: return std::to_string(LoadValue<int16_t>(d));
        case BaseTypeU32: return std::to_string(LoadValue<uint32_t>(d));
        case BaseTypeS32: return std::to_string(LoadValue<int32_t>(d));
        case BaseTypeS64: case BaseTypeCurrency: return std::to_string(LoadValue<int64_t>(d));
        case BaseTypeSingle: std::snprintf(buf, sizeof buf, "%.9g", double(LoadValue<float>(d))); return buf;
        case BaseTypeDouble: std::snprintf(buf, sizeof buf, "%.17g", LoadValue<double>(d)); return buf;
        case BaseTypeExtended: std::snprintf(buf, sizeof buf, "%.21Lg", LoadExtended(d)); return buf;
        case BaseTypeAString: return "'" + std::string(StrView(LoadValue<StrHandle>(d))) + "'";
        case BaseTypeRecord: {
            auto* rec = static_cast<const TPSTypeRec_Record*>(t);
            std::string s = "{";
            for (uint32_t i = 0; i < rec->FieldCount(); ++i) {
                if (i) s += ",";
                s += Dump(d + rec->FieldOffset(i), rec->FieldType(i), places, depth + 1);
            }
            return s + "}";
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(t);
            return DumpElements(d, arr->ArrayType, arr->Size, places, depth);
        }
        case BaseTypeDynamicArray: {
            auto* arr = static_cast<const TPSTypeRec_Array*>(t);
            DynArrHandle h = LoadValue<DynArrHandle>(d);
            return "dyn" + DumpElements(DynArrData(h), arr->ArrayType, DynArrLength(h), places, depth);
        }
        case BaseTypePointer: {
            PointerFields p = ReadPointerValue(d);
            return std::string("ptr(") + places.Name(p.Target) + (p.Owner ? ",owner" : "") + ")";
        }
        case BaseTypeReturnAddress: {
            TBTReturnAddress r = LoadValue<TBTReturnAddress>(d);
            std::snprintf(buf, sizeof buf, "ra(%" PRIu32 ",%" PRIu32 ",%" PRIu32 ")", r.ProcNo, r.Position, r.StackBase);
            return buf;
        }
        case BaseTypeProcPtr: {
            ProcPtrValue v = LoadValue<ProcPtrValue>(d);
            return "proc" + std::to_string(v.ProcNo);
        }
        case BaseTypeSet: {
            std::string s = "set:";
            for (uint32_t i = 0; i < t->RealSize; ++i) {
                std::snprintf(buf, sizeof buf, "%02X", d[i]);
                s += buf;
            }
            return s;
        }
        default: return "kind" + std::to_string(t->BaseType);
    }
}

struct EndState {
    bool result = false;
    TPSStatus status = isNotLoaded;
    TPSError code = ErNoError;
    uint32_t proc = 0, position = 0;
    std::string param;
    uint32_t row = 0, col = 0;
    std::string globals;
    uint32_t stackCount = 0;
    std::string stack;  // the top items (all of a short stack)
    std::vector<std::string> notes;
    std::string Text() const {
        std::string s = "result " + std::to_string(result) + ", status " + std::to_string(int(status)) + ", error " +
                        std::to_string(int(code)) + " '" + param + "' at proc " + std::to_string(proc) + " pos " +
                        std::to_string(position) + " (" + std::to_string(row) + ":" + std::to_string(col) +
                        ")\nglobals " + globals + "\nstack " + std::to_string(stackCount) + ": " + stack + "\nnotes";
        for (const std::string& n : notes) s += " " + n;
        return s;
    }
};

inline Places PlacesOf(TPSExec& exec) {
    Places p;
    p.ranges.reserve(exec.GlobalVarCount() + exec.RunStack().Count());
    for (uint32_t i = 0; i < exec.GlobalVarCount(); ++i) {
        PPSVariant v = exec.GetGlobalVarItem(i);
        p.ranges.push_back({ItemData(v), ItemData(v) + std::max<uint32_t>(1, v->FType ? v->FType->RealSize : 0),
                            "G" + std::to_string(i)});
    }
    TPSStack& s = exec.RunStack();
    for (uint32_t i = 0; i < s.Count(); ++i) {
        PPSVariant v = s.ValueAt(i);
        p.ranges.push_back({ItemData(v), ItemData(v) + std::max<uint32_t>(1, v->FType ? v->FType->RealSize : 0),
                            "S" + std::to_string(i)});
    }
    p.Sort();
    return p;
}

inline void Capture(TPSScript& host, bool result, EndState& e) {
    TPSExec& exec = host.Exec();
    e.result = result;
    e.status = exec.Status();
    e.code = exec.ExceptionCode();
    e.proc = exec.ExceptionProcNo();
    e.position = exec.ExceptionPos();
    e.param = exec.ExceptionString();
    std::string file;
    host.MapScriptPosition(e.proc, e.position, e.row, e.col, file);
    Places places = PlacesOf(exec);
    e.globals.clear();
    for (uint32_t i = 0; i < exec.GlobalVarCount(); ++i) {
        PPSVariant v = exec.GetGlobalVarItem(i);
        e.globals += "G" + std::to_string(i) + "=" + Dump(ItemData(v), v->FType, places) + " ";
    }
    TPSStack& s = exec.RunStack();
    e.stackCount = s.Count();
    e.stack.clear();
    const uint32_t from = s.Count() > 40 ? s.Count() - 40 : 0;
    for (uint32_t i = from; i < s.Count(); ++i) {
        PPSVariant v = s.ValueAt(i);
        e.stack += Dump(ItemData(v), v->FType, places) + " ";
    }
}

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
