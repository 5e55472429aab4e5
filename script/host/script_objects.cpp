#include "script/host/script_objects.h"

#include "script/host/native_objects.h"
#include "script/vm/executer.h"

#include <algorithm>
#include <vector>

namespace {

struct ScriptObjects {
    std::vector<ObjHandle> handles;  // in creation order; stale ones are skipped
    // The list is compacted when it doubles, so a script that makes and
    // frees objects in a loop keeps it short.
    size_t compactAt = 64;
};

void FreeAll(ScriptObjects& list) {
    // Take the list first: destructors never reach it, but a second call
    // must find it empty.
    std::vector<ObjHandle> handles;
    handles.swap(list.handles);
    for (size_t i = handles.size(); i-- > 0;) {
        TObject* object = TObject::FromHandle<TObject>(handles[i]);
        // An owned object goes with its owner (an owner freed earlier in
        // this loop has taken it already: its handle is stale). An object
        // still in use (a program cleared from inside a run) is left alone
        // rather than freed under the code that uses it.
        if (object && !object->OwnedBy() && !object->InUse()) delete object;
    }
}

void FreeScriptObjectsResource(TPSExec*, void* data) {
    auto* list = static_cast<ScriptObjects*>(data);
    FreeAll(*list);
    delete list;
}

ScriptObjects* Find(TPSExec& exec) {
    return static_cast<ScriptObjects*>(exec.FindResourceData(FreeScriptObjectsResource));
}

}  // namespace

void AdoptScriptObject(TPSExec& exec, TObject* object) {
    if (!object) return;
    ScriptObjects* list = Find(exec);
    if (!list) {
        list = new ScriptObjects;
        exec.AddResource(FreeScriptObjectsResource, list);
    }
    if (list->handles.size() >= list->compactAt) {
        std::erase_if(list->handles, [](ObjHandle h) { return !ObjIsLive(h); });
        list->compactAt = std::max<size_t>(64, list->handles.size() * 2);
    }
    list->handles.push_back(object->ScriptHandle());
}

void FreeScriptObjects(TPSExec& exec) {
    if (ScriptObjects* list = Find(exec)) FreeAll(*list);
}
