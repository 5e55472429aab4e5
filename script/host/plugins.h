// Plug-ins of the script host: components that add declarations and
// run-time bindings to every compile of a TPSScript. The host keeps an
// ordered collection of references to plug-ins (TPSPlugins) and calls six
// hooks of each at fixed points of CompileScript (script_host.h gives the
// order). A plug-in freed while a host refers to it is removed from that
// host's collection (free notification), so no item keeps a dangling
// reference.
//
// TPSImport_Classes is the plug-in the main window uses: it makes the
// standard library (TObject, TPersistent, TComponent) and the classes
// library (string lists, streams, ...) available to scripts.
#pragma once

#include "script/host/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPSScript;
class TPSPascalCompiler;
class TPSRuntimeClassImporter;

class TPSPlugin : public TPSComponent {
public:
    ~TPSPlugin() override;

    // All empty here. A hook reaches the compiler through its sender (the
    // host's compiler), the executer side through the class importer x
    // that the host made for this compile.
    virtual void HookCompOnUses(TPSScript& sender);
    virtual void HookExecOnUses(TPSScript& sender);
    virtual void HookCompileImport1(TPSScript& sender);
    virtual void HookCompileImport2(TPSScript& sender);
    virtual void HookExecImport1(TPSScript& sender, TPSRuntimeClassImporter* x);
    virtual void HookExecImport2(TPSScript& sender, TPSRuntimeClassImporter* x);
    // What the three executer-side hooks bind, as a number: the hooks bind
    // the same whenever they run with the same number, and do nothing
    // besides, so a host may keep their bindings from one program to the
    // next. None (here) when that does not hold: the hooks then run for
    // every program the host loads.
    virtual std::optional<uint32_t> ExecImportKey() const;
};

class TPSPlugins;

class TPSPluginItem {
public:
    explicit TPSPluginItem(TPSPlugins& collection) : collection_(collection) {}

    TPSPlugin* Plugin() const { return plugin_; }
    // Stores the reference and asks the plug-in to tell the collection's
    // host when it is freed.
    void SetPlugin(TPSPlugin* plugin);
    // Copies the plug-in reference of another item.
    void Assign(const TPSPluginItem& source) { SetPlugin(source.Plugin()); }
    // The plug-in's component name, "<nil>" without a plug-in.
    std::string DisplayName() const;

private:
    TPSPlugins& collection_;
    TPSPlugin* plugin_ = nullptr;
};

// The ordered collection a host owns.
class TPSPlugins {
public:
    explicit TPSPlugins(TPSScript& owner) : owner_(owner) {}
    TPSPlugins(const TPSPlugins&) = delete;
    TPSPlugins& operator=(const TPSPlugins&) = delete;

    TPSScript& Owner() const { return owner_; }
    TPSPluginItem& Add();
    // Adds an item referring to the plug-in.
    TPSPluginItem& Add(TPSPlugin* plugin);
    uint32_t Count() const { return uint32_t(items_.size()); }
    // nullptr out of range.
    TPSPluginItem* Items(uint32_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    void Delete(uint32_t index);
    void Clear() { items_.clear(); }

private:
    TPSScript& owner_;
    std::vector<std::unique_ptr<TPSPluginItem>> items_;
};

// The standard and classes script libraries as a plug-in.
class TPSImport_Classes : public TPSPlugin {
public:
    // Also declare and bind the stream classes and TStrings' stream methods.
    bool EnableStreams = true;
    // Declare and bind the classes library at all (the standard library is
    // always there).
    bool EnableClasses = true;

    void HookCompileImport1(TPSScript& sender) override;
    void HookExecImport1(TPSScript& sender, TPSRuntimeClassImporter* x) override;
    std::optional<uint32_t> ExecImportKey() const override;
};
