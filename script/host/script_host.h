// The script host: the one object through which the program compiles and
// runs scripts. TPSScript owns a compiler, an executer and a preprocessor
// and wires them together; it turns the engine's callbacks into events the
// application handles, runs the hooks of its plug-ins at fixed points of a
// compile, lets the application register native routines and variables
// while a compile runs (only then: from OnCompImport or a plug-in hook),
// and exposes the compiler's messages and the executer's last error.
//
// One compile, in order:
//   executer emptied, its error reset, its imports rebuilt (those of the
//   last compile are kept when only plug-ins that give an import key made
//   them, plugins.h):
//   every plug-in's HookExecImport1, OnExecImport, every HookExecImport2,
//   the class importer registered with the executer, every HookExecOnUses;
//   (the preprocessor, when switched on, runs over the script; it asks
//   OnNeedFile for every include)
//   the compiler starts and meets the implicit unit SYSTEM: every
//   HookCompOnUses, every HookCompileImport1, OnCompImport, every
//   HookCompileImport2, OnCompile;
//   the rest of the script is compiled and its byte code loaded.
// A successful compile leaves the program loaded; the host then binds its
// own memory to the script's pointer variables (BindVariableToMemory) and
// runs it (ExecuteScript), firing OnExecute, OnLine before every
// instruction (or every OnLineInterval-th), OnPump every PumpInterval
// milliseconds, and OnAfterExecute.
//
// Compile and run errors are not exceptions: CompileScript and
// ExecuteScript return false and the messages or the error text say why.
// The preprocessor's errors are (EPSPreProcessor), and so is every misuse
// of the host itself (plain Exception with one of the fixed texts below).
#pragma once

// The compiler's and the virtual machine's headers declare a few names
// alike, so no file includes both: this header only names the engine's
// classes, and the host's compile side and run side are separate files.
#include "core/handle_tables.h"
#include "core/ps_utils.h"
#include "script/compiler/preprocessor.h"
#include "script/host/component.h"
#include "script/host/plugins.h"
#include "script/vm/run_errors.h"
#include "script/vm/variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPSPascalCompiler;
class TPSPascalCompilerMessage;
class TPSInternalProcedure;
class TPSExec;
class TPSDebugExec;
class TPSExternalProcRec;
class TPSStack;
class TPSTypeRec;
class TPSRuntimeClassImporter;
struct TPSVariant;
struct TPSMethodPointer;
using PPSVariant = TPSVariant*;
// As the compiler and the executer declare them.
using TPSCompOptions = uint8_t;
using TPSProcPtr = std::function<bool(TPSExec& exec, TPSExternalProcRec& proc, TPSStack& globals, TPSStack& stack)>;

// The host's own failure texts, raised as plain Exception.
#define QM_HOST_TEXTS(X)                                                  \
    X(rps_unabletoreadvariant, "Unable to read variant")                  \
    X(rps_unabletowritevariant, "Unable to write variant")                \
    X(rps_scripenginealreadyrunning, "Script engine already running")     \
    X(rps_scriptnotcompiled, "Script is not compiled")                    \
    X(rps_notrunning, "Not running")                                      \
    X(rps_unabletofindvariable, "Unable to find variable")

enum class TPSHostText : uint8_t {
#define QM_HOST_TEXT_ENUM(id, text) id,
    QM_HOST_TEXTS(QM_HOST_TEXT_ENUM)
#undef QM_HOST_TEXT_ENUM
};
const char* HostText(TPSHostText id);
// Raises Exception with the text.
[[noreturn]] void RaiseHostError(TPSHostText id);

class TPSScript;

// Events. Each is optional.
using TPSEvent = std::function<void(TPSScript& sender)>;
using TPSOnCompImport = std::function<void(TPSScript& sender, TPSPascalCompiler& x)>;
// x is the class importer made for this compile (never nullptr).
using TPSOnExecImport = std::function<void(TPSScript& sender, TPSExec& se, TPSRuntimeClassImporter* x)>;
// Supplies a file's text: an include (originFileName is the including
// file) or, for OnFindUnknownFile, a used unit (originFileName empty,
// fileName the unit's name). fileName may be changed: the changed name is
// the one messages show.
using TPSOnNeedFile = std::function<bool(TPSScript& sender, const std::string& originFileName,
                                         std::string& fileName, std::string& output)>;
// Shown every script procedure with its declaration text; setting error
// fails the compile.
using TPSVerifyProc =
    std::function<void(TPSScript& sender, TPSInternalProcedure& proc, const std::string& decl, bool& error)>;
using TPSOnGetNotVariant = std::function<Variant(TPSScript& sender, const std::string& name)>;
using TPSOnSetNotVariant = std::function<void(TPSScript& sender, const std::string& name, const Variant& v)>;
using TPSOnProcessDirective = TPSPreProcessor::TPSOnProcessDirective;

class TPSScript : public TPSComponent {
public:
    TPSScript();
    ~TPSScript() override;

    // ---- configuration --------------------------------------------------------
    TPSCompOptions CompilerOptions = 0;
    // The script text as lines; ScriptText joins them with a line end
    // after each line, SetScriptText splits at CR LF, LF or CR.
    std::vector<std::string> Script;
    std::string ScriptText() const;
    void SetScriptText(const std::string& text);
    // Load debug information with the byte code (the source positions of
    // run-time errors) and let the debugging executer follow the source
    // lines while a script runs.
    bool UseDebugInfo = true;
    TPSPlugins& Plugins() { return *plugins_; }
    // The name under which the main script is known to the preprocessor
    // and in messages.
    const std::string& MainFileName() const { return mainFileName_; }
    virtual void SetMainFileName(const std::string& name) { mainFileName_ = name; }
    bool UsePreProcessor = false;
    // Symbols defined while the script is preprocessed (only these and the
    // ones the script defines itself).
    std::vector<std::string> Defines;
    // Include files the preprocessor puts in front of the main script (not
    // of units), as if its first line began with their include directives;
    // the script's rows and columns stay its own. Only with UsePreProcessor.
    std::vector<std::string> MainIncludes;
    // A fixed credit text of the engine.
    static std::string About();

    // ---- events ---------------------------------------------------------------
    TPSOnGetNotVariant OnGetNotificationVariant;
    TPSOnSetNotVariant OnSetNotificationVariant;
    // Before every executed instruction, or every OnLineInterval-th one.
    // Handlers may call StopScript. Without a handler a run has no line
    // hook at all.
    TPSEvent OnLine;
    // OnLine fires before every OnLineInterval-th instruction (1 and 0:
    // before every one); a handler may change it, and the count to the next
    // OnLine starts from the new value. The instructions in between still
    // pass the line hook (a plain call and a countdown each) and run one
    // by one, never fused: a handler that only needs time now and then
    // (a window handling its events) belongs in OnPump.
    uint32_t OnLineInterval = 1;
    // About every PumpInterval milliseconds of a run (never while it is
    // paused or after it ended), between two instructions: a window
    // handles its events here. Handlers may call StopScript or pause the
    // executer, and the run then ends before its next instruction (a
    // debugger's pause waits in its idle calls there instead). A timer
    // thread only marks the pump as due; the handler runs on the thread
    // that runs the script. Unlike OnLine it asks nothing of the
    // instructions in between, so a run with a pump runs as fast as one
    // without. With PumpInterval 0 there is no timer: the pump runs only
    // when RequestPump asks for it.
    TPSEvent OnPump;
    uint32_t PumpInterval = 10;
    // Marks the pump as due, from any thread: a run with OnPump calls it
    // at the next instruction boundary it looks at; a request that comes
    // between runs is kept for the next run.
    void RequestPump() noexcept;
    TPSEvent OnAfterExecute;
    TPSEvent OnCompile;
    TPSEvent OnExecute;
    TPSOnCompImport OnCompImport;
    TPSOnExecImport OnExecImport;
    TPSOnNeedFile OnNeedFile;
    TPSVerifyProc OnVerifyProc;
    // Only directives the preprocessor does not know.
    TPSOnProcessDirective OnProcessDirective;
    // Every directive, before the preprocessor acts on it.
    TPSOnProcessDirective OnProcessUnknowDirective;
    TPSOnNeedFile OnFindUnknownFile;

    // ---- the engine --------------------------------------------------------------
    TPSPascalCompiler& Compiler() { return *compiler_; }
    TPSExec& Exec();
    const TPSExec& Exec() const;
    TPSDebugExec& DebugExec() { return *exec_; }
    TPSPreProcessor& PreProcessor() { return *preProcessor_; }
    // The run-time class importer of the last compile; nullptr before the first.
    TPSRuntimeClassImporter* ClassImporter() const { return classImporter_.get(); }

    // ---- compile and run -----------------------------------------------------------
    // True when the script compiled and its byte code was loaded. A compile
    // failure leaves no program: ExecuteScript then runs nothing. Memory
    // running out fails the compile with the error "Out of memory".
    virtual bool CompileScript();
    // Runs the main procedure. Raises "Script engine already running"
    // when a run is in progress. True when the run ended without an error
    // (also when StopScript ended it). The objects the script made and did
    // not free are freed when it ends (script_objects.h).
    virtual bool ExecuteScript();
    // Ends a running or paused run; raises "Not running" otherwise.
    virtual void StopScript();
    // Exactly while a run is in progress (a paused run is not running).
    bool IsRunning() const;

    // ---- calling the program's procedures ------------------------------------------
    // Calls an exported procedure of the loaded program by name, the
    // arguments matched to its parameters, and gives the function's result
    // (Null for a procedure). Fires OnExecute and sets the executer's
    // position tracking from UseDebugInfo first; unlike ExecuteScript it
    // does not refuse while a run is in progress and does not fire
    // OnAfterExecute. Raises what CallProcByName raises
    // (script/vm/host_calls.h): "Unknown procedure", a parameter that does
    // not match, the call's run-time error.
    Variant CallScriptFunction(const std::string& name, const std::vector<Variant>& params);
    // The procedure as a method pointer that native code fires as an event
    // (script/vm/native_events.h); the nil pointer when no procedure has
    // that name.
    TPSMethodPointer GetScriptProcMethod(const std::string& name);

    // ---- messages and errors ----------------------------------------------------------
    uint32_t GetCompilerMessageCount() const;
    // nullptr out of range.
    TPSPascalCompilerMessage* GetCompilerMessage(uint32_t index) const;
    // The full form "[Kind] module(row:col): text"; index must be in range.
    std::string GetCompilerMessageText(uint32_t index) const;
    std::string GetRuntimeErrorText() const;
    TPSError GetRuntimeErrorCode() const;
    std::string GetRuntimeErrorParam() const;
    uint32_t GetRuntimeErrorProcNumber() const;
    uint32_t GetRuntimeErrorPosition() const;
    // Source file, row and column of a byte-code position through the
    // debug information; false without debug information for the
    // procedure. A position before the procedure's first statement maps
    // to row 0, column 0 and no file name.
    bool MapScriptPosition(uint32_t proc, uint32_t position, uint32_t& row, uint32_t& col,
                           std::string& fileName) const;
    bool MapRuntimeErrorLocation(uint32_t& sourcePosition, std::string& fileName) const;
    uint32_t GetRuntimeErrorSourcePosition() const;
    uint32_t GetRuntimeErrorRow() const;
    uint32_t GetRuntimeErrorColumn() const;
    std::string GetRuntimeErrorFileName() const;

    // ---- the program's memory and routines ------------------------------------------
    // The exported run-time type of that name; nullptr when none.
    TPSTypeRec* LookupRuntimeType(const std::string& name) const;
    TPSTypeRec* LookupTypeByBaseType(uint8_t baseType) const;
    // The size in bytes of a value of the type (0 for nullptr).
    static uint32_t RuntimeTypeSize(const TPSTypeRec* typeRec);
    // The exported global of that name; nullptr when none.
    PPSVariant LookupVariable(const std::string& name) const;
    // Points the script's pointer variable at the host's memory: every
    // later access of the script reads and writes data in place. Raises
    // "Unable to find variable" when there is no such variable or no type.
    void BindVariableToMemory(const std::string& varName, void* data, TPSTypeRec* typeRec);
    // Sets a class-typed variable's object; false when there is no such
    // variable.
    bool SetVariableObject(const std::string& varName, ObjHandle object);

    // Registration, only while a compile runs (from OnCompImport or a
    // plug-in hook): false at any other time.
    // A native routine from its Pascal heading.
    bool AddNativeFunction(TPSProcPtr proc, const std::string& decl);
    bool AddNativeFunctionCC(TPSProcPtr proc, const std::string& decl, TPSCallingConvention cc);
    bool AddNativeMethod(uintptr_t self, TPSProcPtr proc, const std::string& decl);
    bool AddNativeMethodCC(uintptr_t self, TPSProcPtr proc, const std::string& decl, TPSCallingConvention cc);
    // A variable with its own storage that the host finds by name.
    bool DeclareExportedVariable(const std::string& varName, const std::string& typeName);
    bool DeclareNotificationVariable(const std::string& varName) {
        return DeclareExportedVariable(varName, "!NOTIFICATIONVARIANT");
    }
    // A variable of the named type without storage of its own, which the
    // host binds to its memory with BindVariableToMemory after the compile.
    bool DeclarePointerVariable(const std::string& varName, const std::string& typeName);

    // ---- byte code --------------------------------------------------------------------
    // The image of the last successful compile; raises "Script is not
    // compiled" when there is none.
    void GetCompiledImage(std::string& data) const;
    // Loads an image compiled earlier (no debug information); raises the
    // load error's text when it does not load.
    void LoadCompiledImage(const std::string& data);
    // Does what CompileScript did after its last successful compile, with
    // the compiler's result of that compile instead of compiling again:
    // the executer is emptied and armed with the plug-ins' imports and the
    // native routines the compile registered, and loads the same byte
    // code and debug information. For a host that knows the compile would
    // give the same result (the same text, include files and registered
    // declarations): every run then starts from a freshly loaded program
    // as after a compile. False when there is no such compile (none yet,
    // the last one failed, or the plug-ins or the debug option changed
    // since) or it does not load; the host then compiles.
    bool ReloadCompiledScript();

    // ---- the compiler's uses handler -----------------------------------------------
    // SYSTEM: the compile-time hooks and events; any other unit goes to
    // HandleUnknownUses.
    bool HandleUses(TPSPascalCompiler& sender, const std::string& name);

protected:
    // Event firing; each does nothing (or gives its default) without a handler.
    virtual void FireOnLine();
    virtual bool FireOnNeedFile(const std::string& originFileName, std::string& fileName, std::string& output);
    virtual bool HandleUnknownUses(TPSPascalCompiler& sender, const std::string& name);
    virtual void FireOnCompImport();
    virtual void FireOnCompile();
    virtual bool FireOnVerifyProc(TPSInternalProcedure& proc, const std::string& decl);
    virtual void FireOnExecImport(TPSRuntimeClassImporter* importer);
    virtual void FireOnExecute();
    virtual void FireOnAfterExecute();
    // Raise "Unable to read variant" / "Unable to write variant" without a handler.
    virtual Variant ReadNotificationVariant(const std::string& name);
    virtual void WriteNotificationVariant(const std::string& name, const Variant& v);
    virtual void FireOnProcessDirective(TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser, bool active,
                                        const std::string& directiveName, const std::string& directiveParam,
                                        bool& continueProcessing);
    virtual void FireOnProcessUnknowDirective(TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser,
                                              bool active, const std::string& directiveName,
                                              const std::string& directiveParam, bool& continueProcessing);
    // A plug-in being freed: every item referring to it goes.
    void NotifyComponentRemoved(TPSComponent* other) override;

private:
    template <class F>
    void forEachPlugin(F&& hook);
    // Wiring of the engine's callbacks, one side per file.
    void wireCompiler();
    void wireExec();
    // Empties the executer and arms it with the imports of every plug-in;
    // a compile also forgets the last run-time error, loading an image
    // keeps it until the load replaces it.
    void prepareExecImports(bool resetError = true);
    // Preprocesses text (known as fileName) and compiles the output, then
    // re-targets the messages to their source files.
    bool compileWithPreProcessor(const std::string& fileName, const std::string& text,
                                 const std::vector<std::string>& includesFirst);
    bool compileText(const std::string& text);
    bool transferToExec();
    // Loads an image into the executer, with its debug information when
    // debug is not nullptr; false when the image does not load.
    bool loadImage(const std::string& image, const std::string* debug);
    // Binds a declared native routine in the executer (self != 0: a method).
    void registerNative(const std::string& upperName, TPSProcPtr proc, TPSCallingConvention cc, uintptr_t self,
                        bool method);
    static TPSDebugExec* createExec();
    static void destroyExec(TPSDebugExec* exec);
    static void destroyImporter(TPSRuntimeClassImporter* importer);
    // The executer's line hook while OnLine is assigned: counts down and
    // fires OnLine when the count runs out.
    static void runLineHook(TPSExec& exec);
    // The executer's pump while OnPump is assigned.
    static void runPump(TPSExec& exec);

    template <class T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;
    Owned<TPSPascalCompiler> compiler_;
    Owned<TPSDebugExec> exec_;
    std::unique_ptr<TPSPreProcessor> preProcessor_;
    std::unique_ptr<TPSPlugins> plugins_;
    // Made anew by every compile; freed before the executer.
    Owned<TPSRuntimeClassImporter> classImporter_{nullptr, destroyImporter};
    std::string mainFileName_;
    // Set while a compile may register (from its start until it succeeded).
    bool compiling_ = false;
    // What the last successful compile gave the executer, for
    // ReloadCompiledScript: the native routines it registered in order,
    // its byte code and debug information, and the set-up it ran with.
    struct NativeRegistration {
        std::string upperName;
        TPSProcPtr proc;
        TPSCallingConvention cc;
        uintptr_t self;
        bool method;
    };
    struct CompiledProgram {
        bool kept = false;
        std::vector<NativeRegistration> natives;
        std::string image;
        std::string debug;
        bool withDebug = false;
        bool useDebugInfo = false;
        std::vector<const TPSPlugin*> plugins;
        // Whether the executer still holds the imports this program was
        // loaded against (built-ins, plug-in bindings, natives), so that a
        // reload needs only the program itself: they stay while the
        // executer's imports version is the one after they were made and
        // the plug-ins' keys are the same (importsStillArmed).
        bool importsArmed = false;
        uint64_t importsVersion = 0;
        std::vector<uint32_t> importKeys;
    } compiled_;
    std::vector<const TPSPlugin*> pluginList() const;
    // The keys of the plug-ins' executer-side imports in order; false when
    // a plug-in has none or the host's OnExecImport may bind anything.
    bool execImportKeys(std::vector<uint32_t>& keys) const;
    // Notes that the executer now holds the imports of compiled_.
    void noteImportsArmed();
    bool importsStillArmed() const;
    // Empties the executer of its program and last error, keeping its imports.
    void clearProgram();
    // Instructions left before the next OnLine.
    uint32_t lineCountdown_ = 1;
};

template <class F>
void TPSScript::forEachPlugin(F&& hook) {
    // By index, first to last; an item without a plug-in is skipped.
    for (uint32_t i = 0; i < plugins_->Count(); ++i) {
        TPSPluginItem* item = plugins_->Items(i);
        if (item && item->Plugin()) hook(*item->Plugin());
    }
}
