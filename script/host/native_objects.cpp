/*
 * Gives native objects their class descriptions, script handles and memory accounting, and builds
 * assignment and component ownership on top. Each description joins a process-wide set when
 * constructed, by which TObjectClass::Of recognises it. An object holds its handle from the
 * TObject constructor to the TObject destructor. Components form a tree in which an owner deletes
 * what it owns, while free notifications link components regardless of ownership. A dying
 * component marks its subtree, tells its linked components, deletes its children and then leaves
 * its owner, in that order.
 */
#include "script/host/native_objects.h"

#include "core/memory_budget.h"
#include "core/ps_utils.h"

#include <algorithm>
#include <memory>

// ---- class descriptions -----------------------------------------------------------

namespace {

// The first description's constructor creates this set, so the set is finished earlier and, at
// exit, destroyed later than the static descriptions, whose destructors still erase themselves
// from it.
TPSClassSet& OurClasses() {
    static TPSClassSet classes;
    return classes;
}

}  // namespace

TObjectClass::TObjectClass(std::string name, const TObjectClass* parent, TObjectFactory make)
    : TPSNativeClass(std::move(name), parent), make_(make) {
    OurClasses().Insert(this);
}

TObjectClass::~TObjectClass() { OurClasses().Erase(this); }

TObject* TObjectClass::NewInstance() const {
    if (!make_) throw EClassError("Cannot create a " + ClassName() + " without its constructor's arguments");
    return make_();
}

const TObjectClass* TObjectClass::Of(const TPSNativeClass* cls) {
    // Membership proves that the description was built as a TObjectClass, which is what makes the
    // downcast valid.
    return OurClasses().Contains(cls) ? static_cast<const TObjectClass*>(cls) : nullptr;
}

void AbstractError() { throw EClassError("Abstract Error"); }

// ---- TObject ---------------------------------------------------------------------------

const TObjectClass& TObject::StaticClass() {
    static TObjectClass cls("TObject", nullptr, &MakeObject<TObject>);
    return cls;
}

// The handle is registered before any derived constructor body runs, so derived constructors can
// already use it.
TObject::TObject(const TObjectClass& cls) : class_(&cls), handle_(cls.RegisterInstance(this)) {}

TObject::~TObject() { ObjUnregister(handle_); }

void* TObject::operator new(size_t size) {
    ScriptMemoryCharge charge(ScriptMemoryCost(size));
    void* object = ::operator new(size);
    // Kept only after the allocation succeeded, so a failed one does not leave its cost charged.
    charge.Keep();
    return object;
}

void TObject::operator delete(void* object, size_t size) noexcept {
    ::operator delete(object);  // (the unsized form: every compiler has it)
    // The virtual destructor makes size that of the actual class, so the credit equals the charge
    // made in operator new. Both must use the same cost formula.
    CreditScriptMemory(ScriptMemoryCost(size));
}

void FreeObject(TObject* object) {
    if (!object) return;
    // Deleting now would leave the running code with a dangling Self.
    if (object->InUse())
        throw EClassError("Cannot free a " + object->ClassName() + " while its own native code is running");
    delete object;
}

// ---- TPersistent -----------------------------------------------------------------------

const TObjectClass& TPersistent::StaticClass() {
    // The parent's StaticClass() is evaluated as an argument, so ancestors are described first,
    // whichever class is asked for first.
    static TObjectClass cls("TPersistent", &TObject::StaticClass(), &MakeObject<TPersistent>);
    return cls;
}

// Copies nothing: overrides pass on a source they do not recognise, to get the error.
void TPersistent::Assign(TPersistent* source) { AssignError(source); }

void TPersistent::AssignError(const TPersistent* source) const {
    std::string from = source ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

// ---- TComponent ------------------------------------------------------------------------

namespace {

TComponent& ComponentAt(void* object) {
    // The pointer must have started as a TObject*, the type the constructor registers; only then
    // may it be cast back from void* and checked.
    auto* c = dynamic_cast<TComponent*>(static_cast<TObject*>(object));
    if (!c) throw EClassError("Invalid class typecast");
    return *c;
}

// Name and Tag are published: scripts reach them through the class
// importer's published-property fallback, with no binding of their own.
void PublishComponentProperties(TObjectClass& cls) {
    using K = TPSPropertyKind;
    // The setter uses SetName, so a script's assignment meets the same name checks as C++ code.
    // Tag is written straight to its field.
    cls.AddPublishedProperty({"Name", "String", K::String,
                              [](void* o) {
                                  TPSPropValue v;
                                  v.Str = HString(ComponentAt(o).Name());
                                  return v;
                              },
                              [](void* o, const TPSPropValue& v) { ComponentAt(o).SetName(v.Str.str()); }});
    cls.AddPublishedProperty({"Tag", "Longint", K::Ordinal,
                              [](void* o) {
                                  TPSPropValue v;
                                  v.Ordinal = ComponentAt(o).Tag;
                                  return v;
                              },
                              [](void* o, const TPSPropValue& v) { ComponentAt(o).Tag = int32_t(v.Ordinal); }});
}

[[noreturn]] void ListIndexError(int32_t index) {
    throw EClassError("List index out of bounds (" + std::to_string(index) + ")");
}

bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    // "Edit1" passes and "1Edit" fails; only ASCII letters count.
    if (!letter(s[0])) return false;
    for (char c : s)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

}  // namespace

const TObjectClass& TComponent::StaticClass() {
    static TObjectClass cls("TComponent", &TPersistent::StaticClass(), &MakeObject<TComponent>);
    // A static initialiser, so the properties are added once and not on each call.
    static const bool published = (PublishComponentProperties(cls), true);
    (void)published;
    return cls;
}

TComponent::TComponent(const TObjectClass& cls, TComponent* owner) : TPersistent(cls) {
    // The owner's Notification runs while only the TComponent part of the new object exists. The
    // name is still empty, so it cannot clash.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Marks the whole subtree first, so the notifications below can already see csDestroying.
    Destroying();
    // Everyone who asked about this component hears of its end and drops
    // it; each Notification may change the list, so it is taken from the end.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        // The link is cut on both sides before the call, so the receiver does not keep this
        // component in its list. Derived parts are gone by now: the receiver may compare the
        // pointer but not use it as a derived class.
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    // Each child's removal calls Notification on this component, which reaches TComponent's
    // version here, since derived parts no longer exist.
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::ValidateRename(const std::string& name) const {
    if (!name.empty() && !IsIdentifier(name)) throw EClassError("'" + name + "' is not a valid component name");
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        // The search ignores case, so renaming "edit1" to "Edit1" finds the component itself,
        // which is allowed.
        if (other && other != this) throw EClassError("A component named " + name + " already exists");
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    ValidateRename(name);
    name_ = name;
}

TComponent* TComponent::Components(int32_t index) const {
    if (index < 0 || index >= ComponentCount()) ListIndexError(index);
    return components_[size_t(index)];
}

int32_t TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    return int32_t(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int32_t index) {
    if (!owner_) return;
    auto& list = owner_->components_;
    int32_t count = int32_t(list.size());
    int32_t current = ComponentIndex();
    // Out-of-range values are clamped, not refused: with three components, 10 becomes 2 and -5
    // becomes 0. The list holds at least this component, so the upper bound is never negative.
    index = std::clamp(index, 0, count - 1);
    if (current == index) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Several components of one owner may be unnamed, so an empty name matches none.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameTextAscii(c->name_, name)) return c;
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Each component takes itself out of the list when it goes.
    while (!components_.empty()) delete components_.back();
}

void TComponent::Destroying() {
    // A child marked through its owner calls this again from its own destructor; the test ends
    // that second walk at once.
    if (HasState(csDestroying)) return;
    SetState(csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component) return;
    if (component->owner_) throw EClassError("Component " + component->ClassName() + " already has an owner");
    // Walks from this component up to the root. If A owns B, B.InsertComponent(A) visits B, then
    // A, and raises; a loop of owners would make this walk endless.
    for (const TComponent* o = this; o; o = o->owner_)
        if (o == component) throw EClassError("A component cannot own itself or one of its owners");
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EClassError("A component named " + component->name_ + " already exists");
    component->owner_ = this;
    components_.push_back(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    // Sent before unlinking, so the receiver still finds the component in the list with its owner
    // set.
    Notification(component, opRemove);
    std::erase(components_, component);
    component->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    SetState(csFreeNotification);
    component->SetState(csFreeNotification);
    // Each list holds a partner once, so repeated requests do not lead to repeated notifications.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end())
        component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    // Only the links go; csFreeNotification stays set on both.
    std::erase(freeNotifies_, component);
    std::erase(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation != opRemove) return;
    // Finds nothing when called from the destructor's loop, which has already erased the entry; it
    // takes effect on calls from RemoveComponent.
    std::erase(freeNotifies_, component);
}

// ---- helpers ---------------------------------------------------------------------------

int CompareTextAscii(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Folds a to z only and compares unsigned bytes, so bytes above 127 sort after ASCII even
        // where char is signed.
        auto up = [](char c) { return uint8_t(c >= 'a' && c <= 'z' ? c - 32 : c); };
        uint8_t x = up(a[i]), y = up(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With equal common parts the shorter text comes first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
