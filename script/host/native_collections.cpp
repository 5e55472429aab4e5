/*
 * Keeps a collection's list and its items' back pointers in step. Membership changes go through
 * TCollectionItem::SetCollection, which makes room in the new list, leaves the old one through
 * RemoveItem and enters the new one through InsertItem. Add, Insert and Assign build on it. An
 * item's destructor calls it with nullptr, so Clear only has to delete items.
 */
#include "script/host/native_collections.h"

#include <algorithm>
#include <memory>

namespace {

[[noreturn]] void ListIndexError(int32_t index) {
    throw EClassError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// ---- TCollectionItem -------------------------------------------------------------------

const TObjectClass& TCollectionItem::StaticClass() {
    static TObjectClass cls("TCollectionItem", &TPersistent::StaticClass(), &MakeObject<TCollectionItem>);
    return cls;
}

TCollectionItem::TCollectionItem(const TObjectClass& cls, TCollection* collection) : TPersistent(cls) {
    SetCollection(collection);
}

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

TObject* TCollectionItem::OwnedBy() const { return collection_; }

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_) return;
    // Checked before either list changes, so a refused item stays in its present collection.
    if (collection && !InheritsFrom(collection->ItemClass())) throw EClassError("Invalid property value");
    // The new list makes room first, so that running out of memory leaves
    // the item where it was.
    if (collection) collection->items_.push_back(nullptr);
    // Nothing that walks the new list may run before InsertItem fills the null place: FindItemID
    // dereferences every entry.
    if (collection_) collection_->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int32_t TCollectionItem::Index() const {
    if (!collection_) return -1;
    auto& items = collection_->items_;
    return int32_t(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int32_t index) {
    int32_t current = Index();
    // Without a collection any index is ignored, with no error.
    if (current < 0 || current == index) return;
    auto& items = collection_->items_;
    if (index < 0 || index >= int32_t(items.size())) ListIndexError(index);
    // The index is the final place: in A, B, C, D, moving A to 2 leaves B, C, D and then gives B,
    // C, A, D.
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
}

void TCollectionItem::Assign(TPersistent* source) {
    auto* item = dynamic_cast<TCollectionItem*>(source);
    // The cast also gives nullptr for a nil source, so nil ends in the base class's EConvertError.
    if (!item) return TPersistent::Assign(source);
    displayName_ = item->displayName_;
}

// ---- TCollection -----------------------------------------------------------------------

const TObjectClass& TCollection::StaticClass() {
    static TObjectClass cls("TCollection", &TPersistent::StaticClass(), &MakeObject<TCollection>);
    return cls;
}

TCollection::~TCollection() {
    // Clear's own pair takes the count from 1 to 2 and back, so it does not reach zero during
    // destruction.
    updateCount_ = 1;
    Clear();
}

TCollectionItem* TCollection::Items(int32_t index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return items_[size_t(index)];
}

void TCollection::SetItem(int32_t index, TCollectionItem* value) { Items(index)->Assign(value); }

TCollectionItem* TCollection::Add() {
    std::unique_ptr<TObject> made(itemClass_->NewInstance());
    auto* item = dynamic_cast<TCollectionItem*>(made.get());
    if (!item) throw EClassError("Invalid item class");
    item->SetCollection(this);
    // The collection owns the item only once it is in the list; until then a failure frees it.
    made.release();
    return item;
}

TCollectionItem* TCollection::Insert(int32_t index) {
    // Tested before Add, so a bad index creates no item. With three items, Insert(3) leaves the
    // new item at the end and Insert(1) moves it from 3 to 1.
    if (index < 0 || index > Count()) ListIndexError(index);
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Clear() {
    BeginUpdate();
    // Each item takes itself out of the list when it goes.
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int32_t id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::Assign(TPersistent* source) {
    auto* collection = dynamic_cast<TCollection*>(source);
    if (!collection) return TPersistent::Assign(source);
    // Without this, Clear would delete the very items about to be copied.
    if (collection == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : collection->items_) Add()->Assign(item);
    } catch (...) {
        // Keeps the update count paired when a copy fails; items copied so far remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Into the place SetCollection made at the end.
void TCollection::InsertItem(TCollectionItem* item) {
    items_.back() = item;
    item->collection_ = this;
    // An item gets a new ID on every entry, even when it returns to a collection it was in before.
    item->id_ = int32_t(nextId_++);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    std::erase(items_, item);
    item->collection_ = nullptr;
}

// ---- TOwnedCollection ------------------------------------------------------------------

const TObjectClass& TOwnedCollection::StaticClass() {
    static TObjectClass cls("TOwnedCollection", &TCollection::StaticClass(), &MakeObject<TOwnedCollection>);
    return cls;
}

TOwnedCollection::TOwnedCollection(TPersistent* owner, const TObjectClass& itemClass)
    : TCollection(StaticClass(), itemClass), owner_(owner ? owner->ScriptHandle() : 0) {}

const TObjectClass& CollectionItemClassOf(uint32_t classRef) {
    const TObjectClass* cls = TObjectClass::Of(TPSNativeClass::FromRef(classRef));
    if (!cls || !cls->InheritsFrom(&TCollectionItem::StaticClass())) throw EClassError("Invalid item class");
    return *cls;
}
