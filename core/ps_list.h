// The engine's growable pointer list and the string list built on it.
//
// TPSList never owns what its items point to. Growth is by 32 slots; after
// more than 512 structural changes the block is re-allocated to fit
// (never below 64 slots), which bounds the slack of lists that grow and
// shrink all the time, such as the virtual machine's stacks.
#pragma once

#include <cstdint>
#include <string>

class TPSList {
public:
    TPSList();
    virtual ~TPSList();
    TPSList(const TPSList&) = delete;
    TPSList& operator=(const TPSList&) = delete;

    uint32_t AddItem(void* item);
    void AddItems(void* const* items, uint32_t n);
    // nullptr when index >= ItemCount.
    void* ItemAt(uint32_t index) const { return index < ItemCount ? ItemBlock[index] : nullptr; }
    template <class T> T* ItemAs(uint32_t index) const { return static_cast<T*>(ItemAt(index)); }
    void StoreItemAt(uint32_t index, void* item);
    // Searches from the last item down; -1 when absent.
    int32_t IndexOfItem(void* item) const;
    void DeleteItem(uint32_t index);
    void DeleteLastItem();
    // Removes the first (lowest) item equal to the pointer.
    void RemoveItem(void* item);
    virtual void ClearItems();
    void CompactStorage();

    uint32_t Count() const { return ItemCount; }

    void** ItemBlock = nullptr;
    uint32_t SlotCapacity = 0;
    uint32_t ItemCount = 0;
    uint32_t ChangeCount = 0;

private:
    void noteChange();
    void reallocate(uint32_t capacity);
};

// A list of 8-bit strings; owns its strings. Out-of-range reads give the
// empty string, out-of-range writes and deletions do nothing.
class TPSStringList {
public:
    TPSStringList();
    ~TPSStringList();
    TPSStringList(const TPSStringList&) = delete;
    TPSStringList& operator=(const TPSStringList&) = delete;

    uint32_t StringCount() const { return ItemList.ItemCount; }
    void AddString(const std::string& s);
    std::string StringAt(uint32_t index) const;
    void StoreStringAt(uint32_t index, const std::string& s);
    void DeleteString(uint32_t index);
    void ClearStrings();

    TPSList ItemList;
};
