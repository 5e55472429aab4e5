// The program's own script API: 25 constants, 19 types, 23 native
// functions and the two variables `level` and `element_info`.
//
// Compile time: the host calls RegisterScriptApi from its compile-import
// event (the compiler's uses callback for the unit SYSTEM, after the
// standard and classes libraries), on every compile. It declares, strictly
// in this order, the constants, the types (each exported by name, so that
// the executer finds LevelInfo and ElemInfoArr), the function headings and
// the two pointer variables. A declaration the compiler refuses raises (by
// the end of the uses callback), and the compiler turns that into an error
// message.
//
// Run time: the headings' routines are bound in the executer by their
// upper-cased names (BindScriptApi, before the byte code is loaded), and
// the host binds `level` and `element_info` to the program's records.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "script/host/plugins.h"
#include "script/host/script_api_routines.h"
#include "script/host/script_api_services.h"

class TPSPascalCompiler;
class TPSExec;
class TPSExternalProcRec;
class TPSStack;

// A native routine's call handler: the executer's TPSProcPtr (spelled out
// here so that this header needs none of the virtual machine's headers).
using ScriptApiHandler = std::function<bool(TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&)>;

// ---- The tables the registration works from ----

// The kind of value a constant gets.
enum class ScriptApiValueKind : uint8_t { Integer, LevelNumber, FileName, ProcessingFlag };

struct ScriptApiConstant {
    const char* name;
    const char* typeName;
    ScriptApiValueKind kind;
    int32_t value;  // Integer constants only
};
// The 25 constants in registration order.
std::span<const ScriptApiConstant> ScriptApiConstants();

struct ScriptApiType {
    std::string name;
    std::string declaration;
};
// The 19 types in registration order with their declaration texts (the
// long records built from their field tables, script_api_records.h).
std::span<const ScriptApiType> ScriptApiTypes();

struct ScriptApiFunction {
    const char* heading;   // the exact Pascal heading declared to the compiler
    const char* bindName;  // the upper-cased name the executer binds
    // Makes the routine's typed call handler; it reaches the shell through
    // the context, which must outlive it.
    ScriptApiHandler (*makeHandler)(ScriptApiContext& context);
};
// The 23 functions in registration order.
std::span<const ScriptApiFunction> ScriptApiFunctions();

// The value of LEVELNUMBER for a level file field: the up to three
// characters after the last "/" (from the start without one), as a number
// when they are all digits, else -1 (65535 once stored in the Word
// constant). "/x/007.level" gives 7, "12" gives 12, "a07.level" and ""
// give -1.
int32_t LevelNumberFromFile(std::string_view fieldText);

// Declares the whole API to the compiler; must run inside a compile (the
// uses callback). LEVELNUMBER and FILENAME are taken from the services'
// level file field at this moment (an empty field without services),
// PROCESSING from the shell's Processing flag. The declarations are the
// same in every compile but for these three values: they are one fixed
// group of the compiler (fixed_declarations.h). The functions' handlers
// are bound in the executer apart from this (BindScriptApi, or the
// ScriptApiBinding plug-in).
void RegisterScriptApi(TPSPascalCompiler& compiler, ScriptApiServices* services);

// The 23 native routines as a plug-in of the host (plugins.h): bound in the
// executer by BindScriptApi before each program is loaded. The bindings
// are the same for every program, so the host keeps them from one compile
// to the next. The context must outlive the plug-in's use.
class ScriptApiBinding : public TPSPlugin {
public:
    explicit ScriptApiBinding(ScriptApiContext& context) : context_(context) {}
    void HookExecImport1(TPSScript& sender, TPSRuntimeClassImporter* x) override;
    std::optional<uint32_t> ExecImportKey() const override { return 0; }

private:
    ScriptApiContext& context_;
};

// Binds the 23 native routines on the executer, before it loads byte code
// that imports them (a later registration of a name wins over the
// engine's built-ins). The context must outlive every run of the
// executer; the host calls context.ReleaseElementTables() when a run ends
// and when the program is dropped, since the script's element tables that
// LoadLevel and ClearElement adopted live on the run stack and in the
// globals. Every handler checks the script's records by type and size
// before it touches them.
void BindScriptApi(TPSExec& exec, ScriptApiContext& context);
