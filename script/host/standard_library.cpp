// The standard script library: the types TComponentStateE, TComponentState
// and TRect, and the classes TObject, TPersistent and TComponent over the
// native object model (native_objects.h).
#include "script/host/classes_library.h"
#include "script/host/library_handlers.h"
#include "script/host/library_tables.h"

using namespace library_handlers;

namespace {

// ---- TObject, TPersistent ----------------------------------------------------------

// TObject.Create on any of the libraries' classes: an object of that class
// as its default constructor makes it.
void TObjectCreate(TPSNativeCall& c) { Constructed(c, NewInstanceAs<TObject>(c)); }

void TObjectFree(TPSNativeCall& c) {
    // This test must stay ahead of Self<TObject>, whose result is used as a reference to a live
    // object. Free is also the one entry that its table wraps in LibNilSelf.
    if (c.Self == 0) return;  // Free on nil does nothing
    FreeObject(&Self<TObject>(c));
}

void TPersistentAssign(TPSNativeCall& c) { Self<TPersistent>(c).Assign(ObjectArg<TPersistent>(c, 0)); }

// ---- TComponent ------------------------------------------------------------------------

void TComponentCreate(TPSNativeCall& c) {
    // The unique_ptr holds the component until Constructed takes it, so an exception from
    // InsertComponent destroys it instead of leaking it.
    std::unique_ptr<TComponent> component = NewInstanceAs<TComponent>(c);
    // A nil AOwner skips the insertion and leaves the component unowned. That decides who frees it
    // after the run: FreeScriptObjects deletes unowned objects itself and leaves owned ones to
    // their owner.
    if (TComponent* owner = ObjectArg<TComponent>(c, 0)) owner->InsertComponent(component.get());
    Constructed(c, std::move(component));
}

void TComponentFindComponent(TPSNativeCall& c) {
    SetResultObject(c, Self<TComponent>(c).FindComponent(StrArg(c, 0)));
}

void TComponentDestroyComponents(TPSNativeCall& c) { Self<TComponent>(c).DestroyComponents(); }

void TComponentOwnerRead(TPSNativeCall& c) { SetResultObject(c, Self<TComponent>(c).Owner()); }
// The property's index arrives as argument 0, while the write handlers below fetch the assigned
// value with IntValue.
void TComponentComponentsRead(TPSNativeCall& c) { SetResultObject(c, Self<TComponent>(c).Components(IntArg(c, 0))); }
void TComponentComponentCountRead(TPSNativeCall& c) { c.SetResultInt(Self<TComponent>(c).ComponentCount()); }
void TComponentComponentIndexRead(TPSNativeCall& c) { c.SetResultInt(Self<TComponent>(c).ComponentIndex()); }
void TComponentComponentIndexWrite(TPSNativeCall& c) { Self<TComponent>(c).SetComponentIndex(IntValue(c)); }
// The table declares this property as Byte rather than TComponentState, so a script reads a plain
// number and not a set.
void TComponentComponentStateRead(TPSNativeCall& c) { c.SetResultInt(Self<TComponent>(c).ComponentStateByte()); }
void TComponentDesignInfoRead(TPSNativeCall& c) { c.SetResultInt(Self<TComponent>(c).DesignInfo); }
// Stored straight into the field, whereas ComponentIndex goes through a setter because a new index
// moves the component among its siblings.
void TComponentDesignInfoWrite(TPSNativeCall& c) { Self<TComponent>(c).DesignInfo = IntValue(c); }

// ---- the table ---------------------------------------------------------------------------

using B = LibraryBinding;
// The flag means read-only, hence true for R.
constexpr bool R = true, RW = false;  // property modes

// The enumeration comes before the set that is built on it. Its members number from 0 in the order
// written, so csLoading is 0 and csDesigning is 4; a name inserted in the middle would shift all
// those after it.
constexpr LibraryType Types[] = {
    {"TComponentStateE",
     "(csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups, "
     "csFreeNotification, csInline, csDesignInstance)"},
    {"TComponentState", "set of TComponentStateE"},
    {"TRect", "record Left, Top, Right, Bottom: Integer; end;"},
};

constexpr LibraryMember TObjectMembers[] = {
    LibMethod("constructor Create", B::Constructor, TObjectCreate),
    LibNilSelf(LibMethod("procedure Free", B::Method, TObjectFree)),
};

constexpr LibraryMember TPersistentMembers[] = {
    LibMethod("procedure Assign(Source: TPersistent)", B::VirtualMethod, TPersistentAssign),
};

// Pairs each declaration with the handler that serves it. LibDeclaredOnly and LibPublished entries
// name no handler, and a null in a property's last place means it has no write handler. In
// COMPONENTS the type text holds two names, the element type and then the index type, which is why
// its reader takes an integer argument.
constexpr LibraryMember TComponentMembers[] = {
    LibMethod("function FindComponent(AName: string): TComponent;", B::Method, TComponentFindComponent),
    LibMethod("constructor Create(AOwner: TComponent); virtual;", B::VirtualConstructor, TComponentCreate),
    // Declared read-write, bound for reading only: assigning Owner does not load.
    LibProperty("Owner", "TComponent", RW, TComponentOwnerRead, nullptr),
    LibMethod("procedure DESTROYCOMPONENTS", B::Method, TComponentDestroyComponents),
    LibDeclaredOnly("procedure DESTROYING"),
    LibDeclaredOnly("procedure FREENOTIFICATION(ACOMPONENT:TCOMPONENT)"),
    LibDeclaredOnly("procedure INSERTCOMPONENT(ACOMPONENT:TCOMPONENT)"),
    LibDeclaredOnly("procedure REMOVECOMPONENT(ACOMPONENT:TCOMPONENT)"),
    LibProperty("COMPONENTS", "TCOMPONENT INTEGER", R, TComponentComponentsRead, nullptr),
    LibProperty("COMPONENTCOUNT", "INTEGER", R, TComponentComponentCountRead, nullptr),
    LibProperty("COMPONENTINDEX", "INTEGER", RW, TComponentComponentIndexRead, TComponentComponentIndexWrite),
    LibProperty("COMPONENTSTATE", "Byte", R, TComponentComponentStateRead, nullptr),
    LibProperty("DESIGNINFO", "LONGINT", RW, TComponentDesignInfoRead, TComponentDesignInfoWrite),
    LibPublished("NAME", "STRING"),
    LibPublished("TAG", "LONGINT"),
};

// Each row names its parent, and a parent stands above its descendants, with TObject as the root
// that has none.
constexpr LibraryClass Classes[] = {
    {"TObject", nullptr, &TObject::StaticClass, false, false, nullptr, TObjectMembers},
    {"TPersistent", "TObject", &TPersistent::StaticClass, false, false, nullptr, TPersistentMembers},
    {"TComponent", "TPersistent", &TComponent::StaticClass, false, false, nullptr, TComponentMembers},
};

}  // namespace

const ScriptLibrary& StandardLibrary() {
    // Built on the first call and shared by every later one; C++ makes that first initialisation
    // thread-safe. The tables it is given are constants at namespace scope, so they last as long
    // as the library does.
    static const ScriptLibrary library{{}, Types, Classes};
    return library;
}

// Binds the classes from the same object that StandardLibrary hands to any other caller, so a
// member added to a table above reaches the importer without a change here.
void RunTimeImportStd(TPSRuntimeClassImporter& importer) { BindLibrary(importer, StandardLibrary(), true); }
