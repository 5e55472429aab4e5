/*
 * Keeps a host's ordered plug-in references and supplies the plug-in that offers the standard and
 * classes libraries to scripts. Setting an item's plug-in also registers the owning host for the
 * free notification that the plug-in's destructor sends. The library plug-in uses the same two
 * switches for the compiler's declarations, the executer's bindings and the key, so the three
 * change together.
 */
#include "script/host/plugins.h"

#include "script/host/classes_library.h"
#include "script/host/script_host.h"

TPSPlugin::~TPSPlugin() {
    // While this is still a TPSPlugin, so that the hosts can tell it is one.
    SendFreeNotifications();
}

void TPSPlugin::HookCompOnUses(TPSScript&) {}
void TPSPlugin::HookExecOnUses(TPSScript&) {}
void TPSPlugin::HookCompileImport1(TPSScript&) {}
void TPSPlugin::HookCompileImport2(TPSScript&) {}
void TPSPlugin::HookExecImport1(TPSScript&, TPSRuntimeClassImporter*) {}
void TPSPlugin::HookExecImport2(TPSScript&, TPSRuntimeClassImporter*) {}
std::optional<uint32_t> TPSPlugin::ExecImportKey() const { return std::nullopt; }

void TPSPluginItem::SetPlugin(TPSPlugin* plugin) {
    plugin_ = plugin;
    if (plugin) plugin->FreeNotification(&collection_.Owner());
}

std::string TPSPluginItem::DisplayName() const {
    return plugin_ ? plugin_->Name : std::string("<nil>");
}

TPSPluginItem& TPSPlugins::Add() {
    items_.push_back(std::make_unique<TPSPluginItem>(*this));
    return *items_.back();
}

TPSPluginItem& TPSPlugins::Add(TPSPlugin* plugin) {
    TPSPluginItem& item = Add();
    item.SetPlugin(plugin);
    return item;
}

void TPSPlugins::Delete(uint32_t index) {
    // An index past the end is ignored; after an erase the later items move down by one.
    if (index < items_.size()) items_.erase(items_.begin() + index);
}

void TPSImport_Classes::HookCompileImport1(TPSScript& sender) {
    CompileTimeImportStd(sender.Compiler());
    // EnableStreams counts only while EnableClasses is set; alone it declares nothing.
    if (EnableClasses) CompileTimeImportClasses(sender.Compiler(), EnableStreams);
}

void TPSImport_Classes::HookExecImport1(TPSScript&, TPSRuntimeClassImporter* x) {
    if (!x) return;
    RunTimeImportStd(*x);
    if (EnableClasses) RunTimeImportClasses(*x, EnableStreams);
}

std::optional<uint32_t> TPSImport_Classes::ExecImportKey() const {
    // The libraries' tables are fixed: only the two switches choose.
    return uint32_t(EnableClasses) | uint32_t(EnableStreams) << 1;
}
