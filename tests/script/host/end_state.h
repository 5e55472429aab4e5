// The end state of a script run, as text that compares across executers,
// tiers and processes: the run's result and status, the recorded error
// with its procedure, position, row and column, every global and the run
// stack left behind. Pointers are named by the global or run-stack item
// they point into (or "elsewhere"), handles by the values they refer to.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/host/script_host.h"
#include "script/vm/executer.h"
#include "script/vm/value_storage.h"
#include "script/vm/variant.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace fast_tier_harness {

// Names addresses as a global or run-stack item and an offset, so pointer
// values compare across executers.
struct Places {
    // One item's bytes, from begin up to but not including end, with the label that Name puts
    // before the offset.
    struct Range {
        const uint8_t* begin;
        const uint8_t* end;
        std::string name;
    };
    std::vector<Range> ranges;  // sorted by address once Sort has run
    // Must run after the last range is added and before Name is called, since the binary search
    // there relies on the order by begin.
    void Sort() {
        std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    }
    std::string Name(const void* p) const {
        if (!p) return "nil";
        auto* a = static_cast<const uint8_t*>(p);
        // Finds the first range that starts after the address, so the one before it is the last
        // that starts at or below it and the only candidate. With G0 at 100 to 104 and G1 at 104
        // to 112, address 106 gives "G1+2", while 112 is past G1's end and gives "elsewhere".
        auto it = std::upper_bound(ranges.begin(), ranges.end(), a,
                                   [](const uint8_t* x, const Range& r) { return x < r.begin; });
        if (it != ranges.begin() && a < (it - 1)->end) return (it - 1)->name + "+" + std::to_string(a - (it - 1)->begin);
        return "elsewhere";
    }
};

// Declared ahead because Dump and DumpElements call each other. The default depth stands here
// alone, as C++ does not allow it to be repeated in the definition.
inline std::string Dump(const uint8_t* d, const TPSTypeRec* t, const Places& places, int depth = 0);

inline std::string DumpElements(const uint8_t* d, const TPSTypeRec* et, uint32_t count, const Places& places, int depth) {
    std::string s = "[";
    for (uint32_t i = 0; i < count; ++i) {
        if (i) s += ",";
        // The index is widened before the multiplication, so a large array's offset does not wrap
        // at 32 bits where size_t is wider. With a count of 0 neither d nor et is read.
        s += Dump(d + size_t(i) * et->RealSize, et, places, depth + 1);
    }
    return s + "]";
}

inline std::string Dump(const uint8_t* d, const TPSTypeRec* t, const Places& places, int depth) {
    if (!t) return "untyped";
    // The outermost value has depth 0, so nine levels are written out and anything deeper becomes
    // "...". Differences below that level do not show in the text.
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
        // Nine significant digits for a Single and seventeen for a Double are enough that two
        // different finite values never print alike.
        case BaseTypeSingle: std::snprintf(buf, sizeof buf, "%.9g", double(LoadValue<float>(d))); return buf;
        case BaseTypeDouble: std::snprintf(buf, sizeof buf, "%.17g", LoadValue<double>(d)); return buf;
        case BaseTypeExtended: std::snprintf(buf, sizeof buf, "%.21Lg", LoadExtended(d)); return buf;
        case BaseTypeAString: return "'" + std::string(StrView(LoadValue<StrHandle>(d))) + "'";
        case BaseTypeVariant: {
            // Its kind and, for a number or a string, its value (a number's
            // bits, so that the last bit of a Double counts).
            const uint16_t kind = LoadValue<uint16_t>(d);
            const uint8_t* payload = d + VariantPayloadOffset;
            const std::string head = "var" + std::to_string(kind);
            // A string is read through its handle, so it is handled before the kinds whose payload
            // bytes are the value itself.
            if (kind == varString) return head + "'" + std::string(StrView(LoadValue<StrHandle>(payload))) + "'";
            int width = 0;
            switch (kind) {
                case varShortInt: case varByte: width = 1; break;
                case varSmallInt: case varWord: case varBoolean: width = 2; break;
                case varInteger: case varLongWord: case varSingle: width = 4; break;
                case varDouble: case varCurrency: case varDate: case varInt64: width = 8; break;
                // Any other kind is told by its number alone; its payload is not read, so two such
                // variants with different contents give the same text.
                default: return head;
            }
            // Zeroed first because the copy below fills just width bytes, and the rest must not
            // add noise to the hex. A Double of 1.0 comes out as ":3ff0000000000000".
            uint64_t bits = 0;
            std::memcpy(&bits, payload, size_t(width));
            std::snprintf(buf, sizeof buf, ":%" PRIx64, bits);
            return head + buf;
        }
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
            // Depth is passed on unchanged here, since DumpElements adds the level for its
            // elements.
            return DumpElements(d, arr->ArrayType, arr->Size, places, depth);
        }
        case BaseTypeDynamicArray: {
            auto* arr = static_cast<const TPSTypeRec_Array*>(t);
            DynArrHandle h = LoadValue<DynArrHandle>(d);
            // An array of length 0 gives "dyn[]" without its data pointer being read.
            return "dyn" + DumpElements(DynArrData(h), arr->ArrayType, DynArrLength(h), places, depth);
        }
        // The target is named but not followed, so pointers that form a cycle cannot make the dump
        // recurse. The raw address stays out of the text because it differs between processes.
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
        // Bytes are written in memory order, two hex digits each: a two-byte set holding 05 then
        // 00 gives "set:0500".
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

// Two runs are compared through Text, so a member that should count in the comparison has to be
// written there as well as filled in by Capture.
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
    // Capture neither fills nor clears these, so they survive a second capture into the same
    // object.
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

// The ranges hold raw addresses of live items, so the result is good only while the globals and
// the run stack stay as they are.
inline Places PlacesOf(TPSExec& exec) {
    Places p;
    p.ranges.reserve(exec.GlobalVarCount() + exec.RunStack().Count());
    for (uint32_t i = 0; i < exec.GlobalVarCount(); ++i) {
        PPSVariant v = exec.GetGlobalVarItem(i);
        // An item with no type or of size 0 still gets one byte; an empty range would never match
        // in Name, and a pointer to the item would read "elsewhere".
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
    // Needs the procedure and position read just above, and turns them into row and column. The
    // file name it also returns is dropped.
    host.MapScriptPosition(e.proc, e.position, e.row, e.col, file);
    // Built once, over all globals and the whole run stack, before any value is dumped, so a
    // global can point into the stack and the reverse. Stack items too deep to be printed below
    // can still be named.
    Places places = PlacesOf(exec);
    // The loops below append, so old text is cleared to let an EndState be used again.
    e.globals.clear();
    for (uint32_t i = 0; i < exec.GlobalVarCount(); ++i) {
        PPSVariant v = exec.GetGlobalVarItem(i);
        e.globals += "G" + std::to_string(i) + "=" + Dump(ItemData(v), v->FType, places) + " ";
    }
    TPSStack& s = exec.RunStack();
    e.stackCount = s.Count();
    e.stack.clear();
    // The comparison guards the unsigned subtraction, which would wrap for a short stack. With 45
    // items the dump starts at item 5 and covers 5 to 44, while stackCount still says 45.
    const uint32_t from = s.Count() > 40 ? s.Count() - 40 : 0;
    for (uint32_t i = from; i < s.Count(); ++i) {
        PPSVariant v = s.ValueAt(i);
        e.stack += Dump(ItemData(v), v->FType, places) + " ";
    }
}

}  // namespace fast_tier_harness
