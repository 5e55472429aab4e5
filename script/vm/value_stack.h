// The typed value stack of the virtual machine: global variables, the run
// stack (parameters, return addresses, locals, working values), the
// temporary stack and the values of a run-time attribute are each one
// TPSStack.
//
// An item is a header holding its type record's address, followed directly
// by the value's data (RealSize bytes, layouts in type_records.h). All items
// lie back to back in one block of a fixed capacity that is reserved when
// the first item is pushed and never moves, so the address of an item or of
// any value inside it stays valid until that item is popped. A push that
// does not fit is refused (PushValue returns nullptr); the executer turns
// that into its out-of-stack-range error, so deep recursion ends a script
// with an error instead of crashing the program. A push that finds no
// memory for the block (or the item list) throws EOutOfMemory.
//
// Internal layout, which scripts cannot see: the header is a native 8-byte
// address (the original had 4) and items are padded to multiples of 8
// bytes (the original: 4), so headers are aligned. The block is not grown
// or shrunk page-wise as in the original; it has its full capacity at once,
// committed by the system only as far as it is touched.
#pragma once

#include "core/string_store.h"
#include "script/vm/type_records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// Stack item head; the value's data follows it directly.
struct TPSVariant {
    TPSTypeRec* FType;
};
using PPSVariant = TPSVariant*;

inline uint8_t* ItemData(PPSVariant item) { return reinterpret_cast<uint8_t*>(item) + sizeof(TPSVariant); }

constexpr size_t StackItemAlignment = 8;
// Bytes an item of a type with that data size takes on a stack: the head
// and the data, rounded up to the alignment.
constexpr size_t StackItemSizeFor(uint32_t dataSize) {
    return (sizeof(TPSVariant) + size_t(dataSize) + StackItemAlignment - 1) & ~(StackItemAlignment - 1);
}
// Enough for recursion tens of thousands of calls deep with a few locals
// each; the block is only committed as far as it is used.
constexpr size_t DefaultStackCapacity = 16u << 20;

// Currency: the value times 10000 as a 64-bit integer.
using TPSCurrency = int64_t;

// The item addresses of a stack, in push order. The table is as long as
// the stack's capacity allows items (each takes at least
// StackItemAlignment bytes) and is reserved with the stack's block, so a
// push never moves it and needs no check of its own: the block's check
// covers it.
class StackItemTable {
public:
    bool Reserve(size_t capacity) {
        if (!data_) data_.reset(new (std::nothrow) PPSVariant[capacity / StackItemAlignment + 1]);
        return data_ != nullptr;
    }
    void Release() {
        data_.reset();
        size_ = 0;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    PPSVariant operator[](size_t i) const { return data_[i]; }
    PPSVariant back() const { return data_[size_ - 1]; }
    PPSVariant* data() const { return data_.get(); }
    void push_back(PPSVariant item) { data_[size_++] = item; }
    void pop_back() { --size_; }
    // Shrinks to n items (n not above size()).
    void resize(size_t n) { size_ = n; }

private:
    std::unique_ptr<PPSVariant[]> data_;
    size_t size_ = 0;
};

class TPSStack {
public:
    explicit TPSStack(size_t capacity = DefaultStackCapacity);
    virtual ~TPSStack();
    TPSStack(const TPSStack&) = delete;
    TPSStack& operator=(const TPSStack&) = delete;

    // Finalises every item from the top down and gives the block back; the
    // next push reserves a fresh one.
    virtual void ClearItems();

    // A new item of the type with its value initialised; nullptr when the
    // type is nil or the item does not fit in the capacity.
    PPSVariant PushValue(TPSTypeRec* type);
    // An untyped area whose first 8 bytes the caller must set to a type
    // record address (popping reads it); nullptr when it does not fit.
    void* PushBlock(uint32_t size);
    // Removes the top item, finalising its value; nothing on an empty stack.
    void PopValue();

    uint32_t Count() const { return static_cast<uint32_t>(items_.size()); }
    // The item at an index from the bottom; nullptr when not below Count.
    PPSVariant ValueAt(uint32_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // As ValueAt, but a negative index counts from the top (-1 is the top item).
    PPSVariant ItemAtIndex(int32_t index) const;
    // Whether a value of the type would fit now.
    bool HasRoomFor(const TPSTypeRec* type) const;

    size_t Capacity() const { return capacity_; }
    size_t Length() const { return length_; }
    // Gives the stack a block of newCapacity bytes (at least its length),
    // moving the items into it: every item address changes. Only for
    // stacks nobody holds item addresses into; the run stack never moves.
    // Throws EOutOfMemory when there is no memory for the new block.
    void ResizeBlock(size_t newCapacity);

    // Typed item access (negative indexes count from the top). Reads and
    // writes convert as the typed value access below does; a kind that does
    // not fit raises Exception("Type Mismatch"), an index outside
    // -Count .. Count-1 raises Exception("Out Of Stack Range").
    uint32_t ReadItemUInt32(int32_t index) const;
    int32_t ReadItemInt32(int32_t index) const;
    int64_t ReadItemInt64(int32_t index) const;
    long double ReadItemFloat(int32_t index) const;
    TPSCurrency ReadItemCurrency(int32_t index) const;
    HString ReadItemString(int32_t index) const;
    // The caller owns one reference of the result.
    WStrHandle ReadItemWideString(int32_t index) const;
    bool ReadItemBoolean(int32_t index) const { return ReadItemUInt32(index) != 0; }
    ObjHandle ReadItemObject(int32_t index) const;

    void WriteItemUInt32(int32_t index, uint32_t value);
    void WriteItemInt32(int32_t index, int32_t value);
    void WriteItemInt64(int32_t index, int64_t value);
    void WriteItemFloat(int32_t index, long double value);
    void WriteItemCurrency(int32_t index, TPSCurrency value);
    void WriteItemString(int32_t index, StrHandle value);
    void WriteItemWideString(int32_t index, WStrHandle value);
    void WriteItemBoolean(int32_t index, bool value) { WriteItemUInt32(index, value ? 1 : 0); }
    void WriteItemObject(int32_t index, ObjHandle value);

private:
    // The execution loop's fast tier pushes and pops items of known types
    // in place.
    friend class ExecutionLoop;
    PPSVariant checkedItem(int32_t index) const;
    uint8_t* reserve(size_t itemSize);
    // Reserves the block and the item table, as the first push does.
    // Throws EOutOfMemory when there is no memory for them.
    void reserveBlock();

    std::unique_ptr<uint8_t[]> block_;
    size_t capacity_;
    size_t length_ = 0;
    StackItemTable items_;
};

// ---------------------------------------------------------------------------
// Typed value access on a value's data and type record. A pointer value is
// followed to its target first (one level). Reads raise
// Exception("Type Mismatch") for a kind they do not accept; writes clear
// `ok` (the caller sets it first) and leave the value alone instead.
// A float too large for Currency raises EMathError.
//
// Variants are read with the variant's own conversions (script/vm/variant.h),
// whose failures raise the variant exceptions: a Null variant reads as
// nothing but an empty wide string. ReadUInt32Value reads a variant holding
// a string of one character as that character's code, and refuses any
// other string (Type Mismatch). A write into a Variant replaces it with a
// variant of the writer's kind: LongWord (WriteUInt32Value), Integer,
// Int64, Double (WriteFloatValue; beyond the Double range
// EVariantOverflowError), Currency, String, OleStr.
uint32_t ReadUInt32Value(const uint8_t* data, const TPSTypeRec* type);
int32_t ReadInt32Value(const uint8_t* data, const TPSTypeRec* type);
int64_t ReadInt64Value(const uint8_t* data, const TPSTypeRec* type);
long double ReadFloatValue(const uint8_t* data, const TPSTypeRec* type);
TPSCurrency ReadCurrencyValue(const uint8_t* data, const TPSTypeRec* type);
HString ReadStringValue(const uint8_t* data, const TPSTypeRec* type);
WStrHandle ReadWideStringValue(const uint8_t* data, const TPSTypeRec* type);  // one reference for the caller
ObjHandle ReadObjectValue(const uint8_t* data, const TPSTypeRec* type);

void WriteUInt32Value(uint8_t* data, const TPSTypeRec* type, bool& ok, uint32_t value);
void WriteInt32Value(uint8_t* data, const TPSTypeRec* type, bool& ok, int32_t value);
void WriteInt64Value(uint8_t* data, const TPSTypeRec* type, bool& ok, int64_t value);
void WriteFloatValue(uint8_t* data, const TPSTypeRec* type, bool& ok, long double value);
void WriteCurrencyValue(uint8_t* data, const TPSTypeRec* type, bool& ok, TPSCurrency value);
void WriteStringValue(uint8_t* data, const TPSTypeRec* type, bool& ok, StrHandle value);
void WriteWideStringValue(uint8_t* data, const TPSTypeRec* type, bool& ok, WStrHandle value);
// Class only; any other kind raises the mismatch exception.
void WriteObjectValue(uint8_t* data, const TPSTypeRec* type, ObjHandle value);

// The mismatch exception's text, shared with the executer's error texts.
inline constexpr const char* TypeMismatchText = "Type Mismatch";
inline constexpr const char* OutOfStackRangeText = "Out Of Stack Range";
