#include "script/vm/builtin_ops.h"

#include "core/ps_utils.h"
#include "core/string_store.h"
#include "script/vm/builtin_routines.h"
#include "script/vm/executer.h"
#include "script/vm/type_records.h"

#include <array>
#include <cmath>
#include <new>
#include <string_view>
#include <typeinfo>

namespace {

enum BuiltinId : uint16_t { OpLength, OpIntToStr, OpRound, OpTrunc, OpSqrt, OpAbs, BuiltinIdCount };

struct Named {
    std::string_view Name;
    BuiltinRoutine Routine;
};

constexpr BuiltinRoutine routine(BuiltinId id, uint8_t result, uint8_t param) {
    BuiltinRoutine r;
    r.Id = id;
    r.Params = 1;
    r.HasResult = true;
    r.ResultKind = result;
    r.ParamKinds[0] = param;
    return r;
}

constexpr std::array<Named, BuiltinIdCount> Routines = {{
    {"LENGTH", routine(OpLength, BaseTypeS32, BaseTypeAString)},
    {"INTTOSTR", routine(OpIntToStr, BaseTypeAString, BaseTypeS32)},
    {"ROUND", routine(OpRound, BaseTypeS32, BaseTypeExtended)},
    {"TRUNC", routine(OpTrunc, BaseTypeS32, BaseTypeExtended)},
    {"SQRT", routine(OpSqrt, BaseTypeExtended, BaseTypeExtended)},
    {"ABS", routine(OpAbs, BaseTypeExtended, BaseTypeExtended)},
}};

// The low 32 bits of an integral float within the 64-bit range; false
// outside it (or for NaN), where the routine raises its fault.
bool low32(long double integral, uint8_t* result) {
    if (!(integral >= -9223372036854775808.0L && integral < 9223372036854775808.0L)) return false;
    StoreValue<int32_t>(result, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(std::llrint(integral)))));
    return true;
}

}  // namespace

const BuiltinRoutine* FindBuiltin(const TPSExternalProcRec& proc) {
    // The binding types of the built-ins, found once.
    static const std::array<const std::type_info*, BuiltinIdCount> types = [] {
        std::array<const std::type_info*, BuiltinIdCount> t{};
        for (size_t i = 0; i < Routines.size(); ++i) t[i] = BuiltinBindingType(Routines[i].Name);
        return t;
    }();
    if (!proc.ProcPtr) return nullptr;
    for (size_t i = 0; i < Routines.size(); ++i)
        if (proc.Name == Routines[i].Name && types[i] && proc.ProcPtr.target_type() == *types[i])
            return &Routines[i].Routine;
    return nullptr;
}

bool RunBuiltinOp(TPSExec& exec, uint16_t id, uint8_t* const* at) {
    (void)exec;
    switch (id) {
        case OpLength:
            StoreValue<int32_t>(at[0], int32_t(StrLength(LoadValue<StrHandle>(at[1]))));
            return true;
        case OpIntToStr: {
            StrHandle h;
            try {
                h = StrCreate(IntegerToText(LoadValue<int32_t>(at[1])));
            } catch (...) {
                return false;  // out of memory: the byte interpreter reports it
            }
            StrRelease(LoadValue<StrHandle>(at[0]));
            StoreValue<StrHandle>(at[0], h);
            return true;
        }
        case OpRound: return low32(std::rint(LoadExtended(at[1])), at[0]);
        case OpTrunc: return low32(std::trunc(LoadExtended(at[1])), at[0]);
        case OpSqrt: {
            const long double e = LoadExtended(at[1]);
            const long double r = std::sqrt(e);
            if (std::isnan(r) && !std::isnan(e)) return false;  // the square root of a negative number
            StoreExtended(at[0], r);
            return true;
        }
        case OpAbs: StoreExtended(at[0], std::fabs(LoadExtended(at[1]))); return true;
        default: return false;
    }
}
