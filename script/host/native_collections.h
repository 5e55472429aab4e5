// Collections of the classes script library: TCollection owns a list of
// TCollectionItem objects of one item class; each item has an ID unique in
// its collection (handed out in order, never reused), an index (its place
// in the list), and a display name (the name it was given, else its class
// name). Freeing an item takes it out of its collection; freeing or
// clearing the collection frees its items.
#pragma once

#include "core/memory_budget.h"
#include "core/string_store.h"
#include "script/host/native_objects.h"

#include <cstdint>
#include <string>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection = nullptr)
        : TCollectionItem(StaticClass(), collection) {}
    ~TCollectionItem() override;
    static const TObjectClass& StaticClass();

    TCollection* Collection() const { return collection_; }
    TObject* OwnedBy() const override;
    // Moves the item to another collection (nullptr: none). Raises
    // EClassError "Invalid property value" when the item is not of the new
    // collection's item class.
    void SetCollection(TCollection* collection);
    int32_t ID() const { return id_; }
    // -1 without a collection. SetIndex raises "List index out of bounds (i)".
    int32_t Index() const;
    void SetIndex(int32_t index);
    std::string DisplayName() const { return displayName_.empty() ? ClassName() : displayName_.str(); }
    void SetDisplayName(const std::string& name) { displayName_ = HString(name); }
    // From another item: its display name.
    void Assign(TPersistent* source) override;

protected:
    TCollectionItem(const TObjectClass& cls, TCollection* collection);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int32_t id_ = 0;
    HString displayName_;  // charged to the script memory budget
};

class TCollection : public TPersistent {
public:
    explicit TCollection(const TObjectClass& itemClass = TCollectionItem::StaticClass())
        : TCollection(StaticClass(), itemClass) {}
    ~TCollection() override;
    static const TObjectClass& StaticClass();

    const TObjectClass& ItemClass() const { return *itemClass_; }
    int32_t Count() const { return int32_t(items_.size()); }
    // Raise EClassError "List index out of bounds (i)" outside the list.
    TCollectionItem* Items(int32_t index) const;
    // Items[index] takes value's state (Assign).
    void SetItem(int32_t index, TCollectionItem* value);
    // A new item of the item class at the end, or at index (0 .. Count).
    TCollectionItem* Add();
    TCollectionItem* Insert(int32_t index);
    void Clear();
    // nullptr when no item has that ID.
    TCollectionItem* FindItemID(int32_t id) const;
    void BeginUpdate() { ++updateCount_; }
    // Unpaired calls are ignored.
    void EndUpdate() {
        if (updateCount_ > 0) --updateCount_;
    }
    // From another collection: items like its items.
    void Assign(TPersistent* source) override;

protected:
    TCollection(const TObjectClass& cls, const TObjectClass& itemClass)
        : TPersistent(cls), itemClass_(&itemClass) {}

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    const TObjectClass* itemClass_;
    ScriptVector<TCollectionItem*> items_;
    uint32_t nextId_ = 0;
    int32_t updateCount_ = 0;
};

// A collection that names the object it belongs to (kept by handle: it is
// nil once that object is freed).
class TOwnedCollection : public TCollection {
public:
    explicit TOwnedCollection(TPersistent* owner = nullptr,
                              const TObjectClass& itemClass = TCollectionItem::StaticClass());
    static const TObjectClass& StaticClass();
    TPersistent* Owner() const { return TObject::FromHandle<TPersistent>(owner_); }

private:
    ObjHandle owner_;
};

// The item class a class reference names; raises EClassError "Invalid
// item class" for anything but TCollectionItem or a descendant.
const TObjectClass& CollectionItemClassOf(uint32_t classRef);
