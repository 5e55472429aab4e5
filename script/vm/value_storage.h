// Script values: heap values, dynamic arrays, element-wise copies and the
// assignment with conversion (CopyValue) that the execution loop, the
// built-in routines and the native-call layer share.
//
// Every routine works on a data address and its run-time type record; none
// knows where the value lives. Initialising and finalising a value in place
// (InitializeValue, FinalizeValue, CreateHeapData, DestroyHeapData) are in
// type_records.h, the typed reads and writes in value_stack.h.
//
// Copies build the new value before they release the destination's old
// one, so assigning a value to itself, or to a value it contains, is safe.
#pragma once

#include "core/handle_tables.h"
#include "core/ps_list.h"
#include "script/vm/run_errors.h"
#include "script/vm/type_records.h"
#include "script/vm/value_stack.h"

#include <array>
#include <cstdint>
#include <string>

// A script value without a type head: how native calls and the host reach
// a script value in place.
struct TPSVariantIFC {
    uint8_t* Dta = nullptr;
    TPSTypeRec* aType = nullptr;
    bool VarParam = false;
};
using PPSVariantIFC = TPSVariantIFC*;

// The reference to a stack item's or heap variant's value; empty for nil.
inline TPSVariantIFC NewTPSVariantIFC(PPSVariant v, bool varParam) {
    TPSVariantIFC r;
    if (!v) return r;
    r.Dta = ItemData(v);
    r.aType = v->FType;
    r.VarParam = varParam;
    return r;
}

// What the value routines need from the executer that runs them. The
// executer implements it; a nil host is allowed everywhere (errors are then
// not recorded, PChar texts made by a copy are not kept).
class TPSValueHost : public TPSErrorSink {
public:
    // Takes over one reference of a PChar text made for a PChar variable,
    // keeping it alive until the run ends.
    virtual void KeepPCharText(PCharHandle text) = 0;
    // The object's interface of the GUID, with one reference for the
    // caller; 0 when the object does not support it.
    virtual IntfHandle QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) {
        (void)object;
        (void)guid;
        return 0;
    }
    // Whether the object is an instance of the native class registered
    // under the name, or of a descendant; false when no class importer or
    // no such class exists.
    virtual bool IsObjectOfClass(ObjHandle object, const std::string& className) {
        (void)object;
        (void)className;
        return false;
    }
};

// ---- heap values ----------------------------------------------------------------

// A stand-alone value: a type head and an initialised value of the type
// (nullptr for a nil type).
PPSVariant CreateHeapVariant(TPSTypeRec* type);
// Finalises and frees; nullptr does nothing.
void DestroyHeapVariant(PPSVariant v);
// Destroys every heap variant of the list from the last to the first,
// then deletes the list.
void FreeHeapVariantList(TPSList* list);

// ---- dynamic arrays ---------------------------------------------------------------

// The most elements one array may have (the length is a signed 32-bit
// number in scripts); the byte size is further capped by MaxDynArrayBytes.
constexpr int64_t MaxDynArrayLength = 0x7FFFFFFF;

// Length of a dynamic array value (0 for nil); Exception("Invalid array")
// for any other type.
uint32_t DynArrayLength(const uint8_t* data, const TPSTypeRec* type);
// Sets the length: elements kept, new ones empty, dropped ones released.
// A shared array is copied first, so other holders keep theirs unchanged.
// Exception("Invalid array") for a type that is not a dynamic array;
// EOutOfMemory for a negative length, one above MaxDynArrayLength or
// MaxDynArrayBytes, or when the memory cannot be had (the value is then
// unchanged).
void ResizeDynArray(uint8_t* data, const TPSTypeRec* type, int64_t newLength);

// ---- copying --------------------------------------------------------------------------

// Assigns `count` consecutive values of one type (counted references are
// taken, owned pointer targets copied deeply). False for element kinds that
// cannot be copied (return address, code 15, unknown codes) and when an
// exception is raised while copying; elements copied before stay copied.
bool CopyElements(uint8_t* dest, const uint8_t* src, uint32_t count, const TPSTypeRec* type);

// Assignment with conversion (the assign instruction). Never raises: a
// refused conversion records ErTypeMismatch ("Type Mismatch"), an exception
// raised by a typed read or a conversion is recorded as its engine error
// (a typed read's refusal as erException, "Exception: Type Mismatch"); a
// class that refuses an interface records eInterfaceNotSupported. The
// result is false in each case and the destination keeps its old value,
// except where an interface request failed (then nil).
// Variants: a Variant destination takes a copy of a variant, the dispatch
// variant of an interface type exported as "IDISPATCH", or any other value
// converted by ValueToVariant (script_variants.h); a pointer source, which
// the engine reaches as a pointer to a pointer, is refused. An interface
// type exported as "IDISPATCH" takes the interface of a dispatch variant
// (nil from Empty; any other variant raises the variant cast error).
bool CopyValue(TPSValueHost* host, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
               const TPSTypeRec* srcType);

// Stores a float in a Single or Double (or Extended) value. A finite value
// outside the destination's range raises EMathError("Floating point
// overflow"), as storing it on the original's FPU did; infinities and NaN
// are stored as they are.
void StoreFloatChecked(uint8_t* data, uint8_t baseType, long double value);

// ---- pointers -----------------------------------------------------------------------

// Re-targets a pointer value (nothing for any other kind): an owned old
// target is released, the new target is not owned. Setting the target it
// already owns leaves the pointer as it is.
void SetPointerTarget(const TPSVariantIFC& value, uint8_t* targetData, TPSTypeRec* targetType);
// The same on a stand-alone value; Exception("Invalid variable") when the
// value, the target or the type is nil.
void SetPointerTarget(PPSVariant value, uint8_t* targetData, TPSTypeRec* targetType);
