#include "script/vm/builtin_ops.h"

#include "script/vm/executer.h"

const BuiltinRoutine* FindBuiltin(const TPSExternalProcRec& proc) {
    (void)proc;
    return nullptr;
}

bool RunBuiltinOp(TPSExec& exec, uint16_t id, uint8_t* const* at) {
    (void)exec;
    (void)id;
    (void)at;
    return false;
}
