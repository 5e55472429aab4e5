// The host's configuration, events and compile side (the compiler and the
// preprocessor); the run side is script_host_exec.cpp.
#include "script/host/script_host.h"

#include "core/exceptions.h"
#include "script/compiler/compiler.h"

// The cases are generated from the QM_HOST_TEXTS list, so a text is added or changed there and not
// here.
const char* HostText(TPSHostText id) {
    switch (id) {
#define QM_HOST_TEXT_CASE(id, text) \
    case TPSHostText::id: return text;
        QM_HOST_TEXTS(QM_HOST_TEXT_CASE)
#undef QM_HOST_TEXT_CASE
    }
    // Reached for an id that has no entry in the list; RaiseHostError would then raise an
    // Exception with an empty message.
    return "";
}

void RaiseHostError(TPSHostText id) { throw Exception(HostText(id)); }

namespace {

void deleteCompiler(TPSPascalCompiler* c) { delete c; }

// Always ends the preprocessor's run, also when the preprocessor or the
// compiler raised: defines, open conditionals, line map and text go.
struct PreProcessorRun {
    explicit PreProcessorRun(TPSPreProcessor& p) : pre(p) {}
    ~PreProcessorRun() { pre.ResetState(); }
    TPSPreProcessor& pre;
};

}  // namespace

TPSScript::TPSScript()
    : compiler_(new TPSPascalCompiler, deleteCompiler),
      exec_(createExec(), destroyExec),
      preProcessor_(std::make_unique<TPSPreProcessor>()),
      plugins_(std::make_unique<TPSPlugins>(*this)) {
    // The handlers set here and below capture this, so the host must stay at its address for as
    // long as the compiler and the preprocessor can call them.
    wireCompiler();
    wireExec();
    preProcessor_->HostTag = this;
    preProcessor_->NeedFileHandler = [this](TPSPreProcessor&, const std::string& originFileName,
                                            std::string& fileName, std::string& output) {
        // The host itself is the sender of OnNeedFile, not the preprocessor.
        return FireOnNeedFile(originFileName, fileName, output);
    };
}

TPSScript::~TPSScript() {
    // Plug-ins that outlive this host must forget it.
    SendFreeNotifications();
    // Done here and not left to the member destructors, so the list goes while the host's other
    // members still exist. reset clears the pointer before it deletes, so a removal notice
    // arriving meanwhile finds null in NotifyComponentRemoved and returns.
    plugins_.reset();
}

void TPSScript::wireCompiler() {
    compiler_->HostRef = this;
    // The compiler asks here for each unit name it meets. HandleUses answers "SYSTEM" with the
    // plug-ins' and the host's imports, and other names through OnFindUnknownFile.
    compiler_->OnUses = [this](TPSPascalCompiler& sender, const std::string& name) {
        return HandleUses(sender, name);
    };
    compiler_->OnExportCheck = [this](TPSPascalCompiler&, TPSInternalProcedure& proc, const std::string& decl) {
        return FireOnVerifyProc(proc, decl);
    };
}

// ---- configuration ----------------------------------------------------------------

std::string TPSScript::ScriptText() const {
    // Each line is closed with a line feed, the last one too. SetScriptText adds no empty line for
    // a closing break, so the two undo each other for lines that contain no breaks.
    std::string text;
    for (const std::string& line : Script) {
        text += line;
        text += '\n';
    }
    return text;
}

// Accepts CR, LF and CR LF as line ends, also mixed. "a", CR LF, CR LF, "b" gives the three lines
// "a", "" and "b", and an empty text gives no lines at all.
void TPSScript::SetScriptText(const std::string& text) {
    Script.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Script.push_back(text.substr(start));
            break;
        }
        Script.push_back(text.substr(start, end - start));
        start = end + 1;
        // A line feed directly after a carriage return belongs to the same break; without this
        // step each CR LF would add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// ---- events -----------------------------------------------------------------------

void TPSScript::FireOnLine() {
    if (OnLine) OnLine(*this);
}

bool TPSScript::FireOnNeedFile(const std::string& originFileName, std::string& fileName, std::string& output) {
    // Without a handler the answer is false, and fileName and output stay as they were.
    return OnNeedFile ? OnNeedFile(*this, originFileName, fileName, output) : false;
}

void TPSScript::FireOnCompImport() {
    if (OnCompImport) OnCompImport(*this, *compiler_);
}

void TPSScript::FireOnCompile() {
    if (OnCompile) OnCompile(*this);
}

// The handler refuses a procedure by setting error. It starts as false, so a handler that does
// nothing accepts, as does a host without one.
bool TPSScript::FireOnVerifyProc(TPSInternalProcedure& proc, const std::string& decl) {
    if (!OnVerifyProc) return true;
    bool error = false;
    OnVerifyProc(*this, proc, decl, error);
    return !error;
}

void TPSScript::FireOnExecute() {
    if (OnExecute) OnExecute(*this);
}

void TPSScript::FireOnAfterExecute() {
    if (OnAfterExecute) OnAfterExecute(*this);
}

Variant TPSScript::ReadNotificationVariant(const std::string& name) {
    // RaiseHostError throws, so the line below is not reached with an empty handler.
    // WriteNotificationVariant relies on the same.
    if (!OnGetNotificationVariant) RaiseHostError(TPSHostText::rps_unabletoreadvariant);
    return OnGetNotificationVariant(*this, name);
}

void TPSScript::WriteNotificationVariant(const std::string& name, const Variant& v) {
    if (!OnSetNotificationVariant) RaiseHostError(TPSHostText::rps_unabletowritevariant);
    OnSetNotificationVariant(*this, name, v);
}

void TPSScript::FireOnProcessDirective(TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser, bool active,
                                       const std::string& directiveName, const std::string& directiveParam,
                                       bool& continueProcessing) {
    if (OnProcessDirective) OnProcessDirective(sender, parser, active, directiveName, directiveParam, continueProcessing);
}

void TPSScript::FireOnProcessUnknowDirective(TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser,
                                             bool active, const std::string& directiveName,
                                             const std::string& directiveParam, bool& continueProcessing) {
    if (OnProcessUnknowDirective)
        OnProcessUnknowDirective(sender, parser, active, directiveName, directiveParam, continueProcessing);
}

void TPSScript::NotifyComponentRemoved(TPSComponent* other) {
    TPSComponent::NotifyComponentRemoved(other);
    // plugins_ is null while the host is being destroyed, and components that are no plug-ins
    // cannot be in the list.
    if (!plugins_ || !dynamic_cast<TPSPlugin*>(other)) return;
    // Runs from the back because Delete moves the later items down, and does not stop at a hit, so
    // a plug-in entered twice loses both items.
    for (uint32_t i = plugins_->Count(); i-- > 0;) {
        if (static_cast<TPSComponent*>(plugins_->Items(i)->Plugin()) == other) plugins_->Delete(i);
    }
}

// ---- compile ----------------------------------------------------------------------

bool TPSScript::CompileScript() try {
    // The last compile's imports serve again when nothing but the plug-ins
    // made them, as for a reload (ReloadCompiledScript).
    const bool armed = compiled_.natives.empty() && importsStillArmed();
    // Dropped after armed was worked out, which looks at the natives of the last compile. From
    // here until transferToExec succeeds there is no program for ReloadCompiledScript to load.
    compiled_ = CompiledProgram{};
    // Natives the host registered itself rule out the short way: they came from the last compile's
    // events and may differ this time, so the imports are then made anew.
    if (armed) clearProgram();
    else prepareExecImports();
    // Opens the registration methods such as AddNativeFunctionCC, which also require the compiler
    // to be at work. Calls made from the import events inside the compile satisfy both.
    compiling_ = true;
    compiler_->SetCompilerOptions(CompilerOptions);

    bool compiled = UsePreProcessor ? compileWithPreProcessor(mainFileName_, ScriptText(), MainIncludes)
                                    : compileText(ScriptText());
    if (!compiled) return false;
    // The compile is over, so registrations are refused again before the byte code is loaded.
    compiling_ = false;
    return transferToExec();
} catch (const std::bad_alloc&) {
    // Memory ran out outside the compiler's own work (the imports, the
    // script text, the byte code on its way to the executer). The executer
    // was emptied first and loads a program only whole, so none is left;
    // the compile fails with the compiler's error for it.
    compiler_->MakeError(ecCustomError, OutOfMemoryMessage);
    return false;
}

bool TPSScript::compileText(const std::string& text) {
    // Without the preprocessor, positions already refer to the text as given. A translator left in
    // place would map them through a line map that does not belong to it.
    compiler_->OnTranslateLineInfo = nullptr;
    return compiler_->CompileSource(text);
}

bool TPSScript::compileWithPreProcessor(const std::string& fileName, const std::string& text,
                                        const std::vector<std::string>& includesFirst) {
    TPSPreProcessor& pre = *preProcessor_;
    pre.HostDefines = Defines;
    compiler_->OnTranslateLineInfo = [&pre](TPSPascalCompiler&, uint32_t& position, uint32_t& row,
                                            uint32_t& column, std::string& name) {
        TPSLineInfoResults r;
        // A position the line map does not know is left as the compiler gave it.
        if (!pre.LookupLineInfo(position, r)) return;
        position = r.Pos;
        row = r.Row;
        column = r.Col;
        name = r.ResultFileName;
    };
    // The preprocessor asks its DirectiveHandler about every directive and
    // its UnknownDirectiveHandler about those it does not know; the host's
    // two events are named the other way round.
    pre.DirectiveHandler = [this](TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser, bool active,
                                  const std::string& name, const std::string& param, bool& cont) {
        FireOnProcessUnknowDirective(sender, parser, active, name, param, cont);
    };
    pre.UnknownDirectiveHandler = [this](TPSPreProcessor& sender, TPSPascalPreProcessorParser& parser, bool active,
                                         const std::string& name, const std::string& param, bool& cont) {
        FireOnProcessDirective(sender, parser, active, name, param, cont);
    };
    pre.RootText = text;
    pre.RootFileName = fileName;
    pre.RootIncludes = includesFirst;

    // Declared before dropTranslator and so destroyed after it: the compiler loses its translator
    // first, and the line map that the translator reads is cleared second. This holds on return as
    // well as on an exception.
    PreProcessorRun run(pre);
    struct DropTranslator {  // it refers to this run's line map, which goes
        TPSPascalCompiler& c;
        ~DropTranslator() { c.OnTranslateLineInfo = nullptr; }
    } dropTranslator{*compiler_};
    std::string output;
    pre.PreprocessScript(fileName, output);
    bool compiled = compiler_->CompileSource(output);
    // Needs this run's line map, so it must come before the function returns. It runs for a failed
    // compile too, since error positions are the ones that have to point into the user's files.
    pre.MapMessagePositions(*compiler_);
    return compiled;
}

bool TPSScript::transferToExec() {
    std::string image;
    if (!compiler_->GetByteCode(image)) return false;
    std::string debug;
    // Debug data is optional: when it is switched off or the compiler has none, the program is
    // loaded without it.
    bool withDebug = UseDebugInfo && compiler_->GetDebugInfo(debug);
    noteImportsArmed();
    if (!loadImage(image, withDebug ? &debug : nullptr)) return false;
    // Moved into the record after loadImage has read it. A program the executer refused returns
    // above, so the record describes one that was really loaded.
    compiled_.image = std::move(image);
    compiled_.debug = std::move(debug);
    compiled_.withDebug = withDebug;
    // Keeps the setting and not whether debug data was found, because ReloadCompiledScript
    // compares it with the current setting.
    compiled_.useDebugInfo = UseDebugInfo;
    compiled_.plugins = pluginList();
    compiled_.kept = true;
    return true;
}

// A snapshot for comparison: the same plug-ins in another order count as a change, and an empty
// item keeps its place as null. The pointers are compared and not followed, so one kept in
// compiled_ may outlive its plug-in.
std::vector<const TPSPlugin*> TPSScript::pluginList() const {
    std::vector<const TPSPlugin*> list;
    for (uint32_t i = 0; i < plugins_->Count(); ++i) {
        const TPSPluginItem* item = plugins_->Items(i);
        list.push_back(item ? item->Plugin() : nullptr);
    }
    return list;
}

// Loads the last compiled program again without compiling. False means that the caller has to
// compile, be it because the record does not fit or because loading failed.
bool TPSScript::ReloadCompiledScript() try {
    // The record fits only if a program was kept, debug information is still set the same way and
    // the plug-in list is unchanged, since imports come from the plug-ins.
    if (!compiled_.kept || compiled_.useDebugInfo != UseDebugInfo || compiled_.plugins != pluginList()) return false;
    if (importsStillArmed()) {
        // The same imports would be made again: only the program goes, and
        // the last error with it, as prepareExecImports does.
        clearProgram();
    } else {
        // Brings back what the plug-ins import; the natives the host added through its events are
        // not among these and are registered again from the record below, as no compile runs to
        // fire the events.
        prepareExecImports();
        for (const NativeRegistration& n : compiled_.natives)
            registerNative(n.upperName, n.proc, n.cc, n.self, n.method);
        noteImportsArmed();
    }
    if (loadImage(compiled_.image, compiled_.withDebug ? &compiled_.debug : nullptr)) return true;
    // An image that failed to load is forgotten, so the next call does not try it again.
    compiled_ = CompiledProgram{};
    return false;
} catch (const std::bad_alloc&) {
    // Nothing is loaded (prepareExecImports emptied the executer first);
    // the host's compile that follows reports the shortage.
    compiled_ = CompiledProgram{};
    return false;
}

// The order is a contract for plug-ins and host: each phase finishes for all plug-ins before the
// next begins. OnCompImport therefore sees the first import phase complete, and OnCompile runs
// last, when all plug-in declarations exist and the host can add its own.
bool TPSScript::HandleUses(TPSPascalCompiler& sender, const std::string& name) {
    if (name != "SYSTEM") return HandleUnknownUses(sender, name);
    forEachPlugin([this](TPSPlugin& p) { p.HookCompOnUses(*this); });
    forEachPlugin([this](TPSPlugin& p) { p.HookCompileImport1(*this); });
    FireOnCompImport();
    forEachPlugin([this](TPSPlugin& p) { p.HookCompileImport2(*this); });
    FireOnCompile();
    return true;
}

bool TPSScript::HandleUnknownUses(TPSPascalCompiler&, const std::string& name) {
    // False tells the compiler that the unit was not found; a host without a handler has no units
    // besides SYSTEM.
    if (!OnFindUnknownFile) return false;
    std::string fileName = name;
    std::string output;
    if (!OnFindUnknownFile(*this, "", fileName, output)) return false;
    // Puts the compiler's setting back on the way out, also when the nested compile raises. The
    // return value is worked out before this destructor runs, so the unit is still compiled with
    // AllowUnit on.
    struct RestoreAllowUnit {
        TPSPascalCompiler& c;
        bool saved;
        ~RestoreAllowUnit() { c.AllowUnit = saved; }
    } restore{*compiler_, compiler_->AllowUnit};
    compiler_->AllowUnit = true;
    // The handler may have changed fileName, and the changed name is the one the preprocessor gets
    // for the unit. The include list is empty because MainIncludes belong to the main script.
    return UsePreProcessor ? compileWithPreProcessor(fileName, output, {}) : compileText(output);
}

// ---- messages ---------------------------------------------------------------------

uint32_t TPSScript::GetCompilerMessageCount() const { return compiler_->GetMessageCount(); }

TPSPascalCompilerMessage* TPSScript::GetCompilerMessage(uint32_t index) const {
    return compiler_->GetMessageItem(index);
}

std::string TPSScript::GetCompilerMessageText(uint32_t index) const {
    TPSPascalCompilerMessage* message = GetCompilerMessage(index);
    // An index without a message gives an empty text instead of following a null pointer.
    return message ? message->FormatFullMessage() : std::string();
}

// ---- registration -----------------------------------------------------------------

bool TPSScript::AddNativeFunction(TPSProcPtr proc, const std::string& decl) {
    return AddNativeFunctionCC(std::move(proc), decl, cdRegister);
}

bool TPSScript::AddNativeMethod(uintptr_t self, TPSProcPtr proc, const std::string& decl) {
    return AddNativeMethodCC(self, std::move(proc), decl, cdRegister);
}

// Works while a compile is running, which in practice means from the import events. The
// declaration comes first: if the compiler refuses it, nothing is registered, so the two sides do
// not disagree about which natives exist.
bool TPSScript::AddNativeFunctionCC(TPSProcPtr proc, const std::string& decl, TPSCallingConvention cc) {
    if (!compiling_ || !compiler_->IsCompiling()) return false;
    TPSRegProc* declared = compiler_->DeclareFunction(decl);
    if (!declared) return false;
    // Registered under the compiler's own key for the name, not the spelling in decl. The 0 and
    // false mark a plain function without an object; AddNativeMethodCC passes self and true
    // instead.
    registerNative(declared->KeyName, std::move(proc), cc, 0, false);
    return true;
}

bool TPSScript::AddNativeMethodCC(uintptr_t self, TPSProcPtr proc, const std::string& decl,
                                  TPSCallingConvention cc) {
    if (!compiling_ || !compiler_->IsCompiling()) return false;
    TPSRegProc* declared = compiler_->DeclareFunction(decl);
    if (!declared) return false;
    registerNative(declared->KeyName, std::move(proc), cc, self, true);
    return true;
}

bool TPSScript::DeclareExportedVariable(const std::string& varName, const std::string& typeName) {
    if (!compiling_ || !compiler_->IsCompiling()) return false;
    // An unknown type is a refusal here, not the registration's exception.
    if (!compiler_->LookupType(typeName)) return false;
    TPSVar* var = compiler_->DeclareUsedVariable(varName, typeName);
    if (!var) return false;
    // The variable is exported under its key name, so a lookup from the host side has to use that
    // form and not the spelling in varName.
    TPSPascalCompiler::SetVarExportedName(var, var->KeyName);
    return true;
}

// Follows DeclareExportedVariable step by step, with the same refusals, but has the compiler
// declare a pointer variable to the named type.
bool TPSScript::DeclarePointerVariable(const std::string& varName, const std::string& typeName) {
    if (!compiling_ || !compiler_->IsCompiling()) return false;
    if (!compiler_->LookupType(typeName)) return false;
    TPSVar* var = compiler_->DeclarePointerVariableByTypeName(varName, typeName);
    if (!var) return false;
    TPSPascalCompiler::SetVarExportedName(var, var->KeyName);
    return true;
}

// Asks the compiler for its byte code and does not use the copy kept for reloading. Without any it
// raises an Exception instead of returning an empty image.
void TPSScript::GetCompiledImage(std::string& data) const {
    if (!compiler_->GetByteCode(data)) RaiseHostError(TPSHostText::rps_scriptnotcompiled);
}
