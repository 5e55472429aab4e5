#include "script/vm/executer.h"

// The engine's standard routines (string, math, conversion, exception and
// array routines, the notification-variant pair and the variant routines)
// are registered here, in their fixed order, once they are implemented.
// Until then an image that imports one of them fails to load with
// erCannotImport naming the routine.
void RegisterBuiltins(TPSExec& exec) { (void)exec; }
