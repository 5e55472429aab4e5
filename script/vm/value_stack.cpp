/*
 * Keeps a stack of typed values in one block of bytes, with a table of item start addresses, and
 * converts values between their stored kinds and C++ types. Pushing a typed value claims the next
 * free bytes and initialises them; popping or clearing releases what managed values own. The item
 * reads and writes find an item by index, then hand its data and type to free functions that
 * follow a pointer value to its target and switch on the base type. Reads throw on a kind they
 * cannot convert, while writes other than object writes report it through a flag that the stack
 * turns into the same exception.
 */
#include "script/vm/value_stack.h"

#include "core/exceptions.h"
#include "script/vm/variant.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Being noreturn, it can end the default branch of a read that must otherwise return a value.
[[noreturn]] void typeMismatch() { throw Exception(TypeMismatchText); }

// Follows a pointer value to its target; false for nil data, nil type or a
// pointer without target.
template <class Data>
bool follow(Data*& data, const TPSTypeRec*& type) {
    // Both arguments are references: on success they describe the target, on failure they are left
    // as they were. One call goes down one level only.
    if (!data || !type) return false;
    if (type->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(data);
        if (!p.Target || !p.TargetType) return false;
        data = static_cast<Data*>(p.Target);
        type = p.TargetType;
    }
    return true;
}

// Scales to ten-thousandths and rounds by the current rounding mode. Under the usual nearest-even
// mode 0.03125 becomes 312.5 and is stored as 312.
TPSCurrency floatToCurrency(long double value) {
    long double scaled = std::rint(value * 10000.0L);
    // 2^63 exactly; anything at or beyond it (or NaN) does not fit.
    constexpr long double Limit = 9223372036854775808.0L;
    // The test is negated so that NaN, for which every comparison is false, also throws. The lower
    // bound is inclusive because -2^63 fits in 64 bits while 2^63 does not.
    if (!(scaled >= -Limit && scaled < Limit)) throw EMathError("Invalid floating point operation");
    return static_cast<TPSCurrency>(scaled);
}

// A finite value beyond the target's largest is an overflow, as on the
// original's FPU (and converting it would be undefined in C++).
template <class T>
T narrowFloat(long double value) {
    // Infinities and NaN are let through to the cast, since the target type can hold them. A
    // finite 1e39 throws for float, whose largest value is about 3.4e38, but passes for double.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<T>::max())
        throw EMathError("Floating point overflow");
    return static_cast<T>(value);
}

// Stores a new variant, releasing the old one.
void replaceVariant(uint8_t* data, Variant&& v) { VariantAt(data) = std::move(v); }

// Multiplies as unsigned because signed overflow is undefined in C++; a product too big for 64
// bits wraps instead. In range it is exact: -3 gives -30000.
int64_t wrapMul10000(int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) * 10000u); }

// The view has an explicit length of 1, so character code 0 still counts as a character and is not
// taken for a terminator.
HString oneCharString(uint8_t c) {
    char ch = static_cast<char>(c);
    return HString(std::string_view(&ch, 1));
}

// The new handle belongs to the caller, which has to release it or store it somewhere that will.
WStrHandle wideFromChar(uint16_t c) {
    char16_t ch = c;
    return WStrCreate(&ch, 1);
}

// Stores a new reference in an AString value, releasing the old one.
void replaceString(uint8_t* data, StrHandle owned) {
    // Takes over the caller's reference without adding one. The new handle is stored before the
    // old one is released, so the slot never holds a released handle.
    StrHandle old = LoadValue<StrHandle>(data);
    StoreValue<StrHandle>(data, owned);
    StrRelease(old);
}

// Same ownership rule as replaceString: the caller gives up one reference, so a borrowed handle
// needs WStrAddRef first.
void replaceWide(uint8_t* data, WStrHandle owned) {
    WStrHandle old = LoadValue<WStrHandle>(data);
    StoreValue<WStrHandle>(data, owned);
    WStrRelease(old);
}

// Shared by the three integer writes: stores an integer (given as its
// sign-extended 64-bit form and as a float) by destination kind; a Variant
// destination gets a variant of the writer's kind (varLongWord, varInteger
// or varInt64).
bool writeInteger(uint8_t* data, const TPSTypeRec* type, int64_t asSigned, long double asFloat,
                  uint16_t variantKind, bool allowProcPtr) {
    // The unsigned form makes narrowing keep the low bits with no range check: writing 300 to a U8
    // stores 44, and -1 stores 255.
    uint64_t bits = static_cast<uint64_t>(asSigned);
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar:
            StoreValue<uint8_t>(data, static_cast<uint8_t>(bits));
            return true;
        case BaseTypeU16: case BaseTypeS16: case BaseTypeWChar:
            StoreValue<uint16_t>(data, static_cast<uint16_t>(bits));
            return true;
        case BaseTypeU32: case BaseTypeS32:
            StoreValue<uint32_t>(data, static_cast<uint32_t>(bits));
            return true;
        case BaseTypeS64:
            StoreValue<int64_t>(data, asSigned);
            return true;
        // The float form comes from the writer's own type, so a large unsigned value arrives as a
        // positive number.
        case BaseTypeSingle:
            StoreValue<float>(data, static_cast<float>(asFloat));
            return true;
        case BaseTypeDouble:
            StoreValue<double>(data, static_cast<double>(asFloat));
            return true;
        case BaseTypeExtended:
            StoreExtended(data, asFloat);
            return true;
        // Currency counts ten-thousandths, so the integer 5 is stored as 50000.
        case BaseTypeCurrency:
            StoreValue<int64_t>(data, wrapMul10000(asSigned));
            return true;
        // The number becomes the procedure number, and the object and code words are cleared so no
        // earlier native method remains. WriteInt64Value does not allow this kind.
        case BaseTypeProcPtr:
            if (!allowProcPtr) return false;
            StoreValue(data, ProcPtrValue{static_cast<uint32_t>(bits), 0, 0});
            return true;
        case BaseTypeVariant:
            replaceVariant(data, variantKind == varLongWord ? Variant::FromLongWord(static_cast<uint32_t>(bits))
                                 : variantKind == varInteger ? Variant::FromInteger(static_cast<int32_t>(bits))
                                                             : Variant::FromInt64(asSigned));
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- the stack -----------------------------------------------------------------

TPSStack::TPSStack(size_t capacity) : capacity_(capacity) {}

// The qualified call binds to this class's own ClearItems, with no virtual dispatch from the
// destructor.
TPSStack::~TPSStack() { TPSStack::ClearItems(); }

// Releases items from the newest down, then gives back the table and the block. The capacity
// stays, so the next push allocates again and the stack remains usable.
void TPSStack::ClearItems() {
    for (size_t i = items_.size(); i-- > 0;) {
        PPSVariant item = items_[i];
        // Items made by PushBlock have a null type and own nothing known here, so they are
        // skipped.
        if (item->FType && IsManagedType(item->FType->BaseType)) FinalizeValue(ItemData(item), item->FType);
    }
    items_.Release();
    length_ = 0;
    block_.reset();
}

// Runs on the first push after construction or ClearItems. Running out of memory throws, whereas a
// full stack makes the push return nullptr.
void TPSStack::reserveBlock() {
    // Not value-initialised: pages the stack never reaches stay untouched.
    // No memory for the block is memory running out, not a full stack.
    if (!items_.Reserve(capacity_)) throw EOutOfMemory();
    block_.reset(new (std::nothrow) uint8_t[capacity_]);
    if (!block_) throw EOutOfMemory();
}

// Changes the capacity while keeping the items. When a block exists the items move to a new one,
// so item addresses obtained earlier must be fetched again afterwards.
void TPSStack::ResizeBlock(size_t newCapacity) {
    // Never shrinks below the bytes in use: with 96 bytes used, a request for 64 gives 96.
    newCapacity = std::max(newCapacity, length_);
    if (!block_) {
        // Nothing to move: the next push reserves the block and its table.
        items_.Release();
        capacity_ = newCapacity;
        return;
    }
    StackItemTable table;
    // The new table and block are both obtained before any member changes, so an out-of-memory
    // exception leaves the stack as it was.
    if (!table.Reserve(newCapacity)) throw EOutOfMemory();
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[newCapacity]);
    if (!block) throw EOutOfMemory();
    // Values are plain bytes and handles, so they move with memcpy.
    if (length_ != 0) std::memcpy(block.get(), block_.get(), length_);
    for (size_t i = 0; i < items_.size(); ++i) {
        // Each item keeps its distance from the block's start: one at old start + 32 moves to new
        // start + 32.
        const auto offset = static_cast<size_t>(reinterpret_cast<uint8_t*>(items_[i]) - block_.get());
        table.push_back(reinterpret_cast<PPSVariant>(block.get() + offset));
    }
    // The members are replaced last because the loop above still needs the old table and the old
    // block's address.
    items_ = std::move(table);
    block_ = std::move(block);
    capacity_ = newCapacity;
}

// Claims raw bytes at the top and records where they start; nullptr means no room. The bytes are
// not cleared, so each caller must set the item's type itself.
uint8_t* TPSStack::reserve(size_t itemSize) {
    // length_ never exceeds capacity_, so the subtraction cannot wrap, while adding itemSize to
    // length_ might. With capacity 100 and 96 used, 4 bytes are left and a 16-byte item is
    // refused.
    if (itemSize > capacity_ - length_) return nullptr;
    if (!block_) reserveBlock();
    uint8_t* start = block_.get() + length_;
    items_.push_back(reinterpret_cast<PPSVariant>(start));
    length_ += itemSize;
    return start;
}

// Returns nullptr for a null type or a full stack, with nothing pushed in either case.
PPSVariant TPSStack::PushValue(TPSTypeRec* type) {
    if (!type) return nullptr;
    uint8_t* start = reserve(StackItemSizeFor(type->RealSize));
    if (!start) return nullptr;
    auto item = reinterpret_cast<PPSVariant>(start);
    item->FType = type;
    // The bytes may be untouched memory or remains of a popped item. Without this, a later write
    // or pop would release a garbage handle.
    InitializeValue(ItemData(item), type);
    return item;
}

// Pushes an item without a type, for callers that lay out the bytes themselves. The start of the
// block holds the type field, which must stay null while the item is on the stack, or popping
// would finalise it.
void* TPSStack::PushBlock(uint32_t size) {
    // Rounds up to a multiple of the alignment, which has to be a power of two for the mask to
    // work. If it were 8, size 13 would give 20 and then 16. Widening first keeps the addition out
    // of 32 bits.
    size_t itemSize = (size_t(size) + StackItemAlignment - 1) & ~(StackItemAlignment - 1);
    // Even an empty block needs room for the item header, because the type field is written below.
    if (itemSize < sizeof(TPSVariant)) itemSize = sizeof(TPSVariant);
    uint8_t* start = reserve(itemSize);
    if (start) reinterpret_cast<PPSVariant>(start)->FType = nullptr;
    return start;
}

// Does nothing on an empty stack.
void TPSStack::PopValue() {
    if (items_.empty()) return;
    PPSVariant item = items_.back();
    items_.pop_back();
    // The popped item's start is the new top, so no item size needs storing. The bytes stay in the
    // block and can still be finalised on the next line.
    length_ = static_cast<size_t>(reinterpret_cast<uint8_t*>(item) - block_.get());
    if (item->FType && IsManagedType(item->FType->BaseType)) FinalizeValue(ItemData(item), item->FType);
}

// Negative indexes count from the top and others from the bottom. With 3 items, -1 means index 2,
// while -4 becomes -1 and gives nullptr, as does 3.
PPSVariant TPSStack::ItemAtIndex(int32_t index) const {
    int64_t i = index < 0 ? int64_t(index) + int64_t(items_.size()) : int64_t(index);
    if (i < 0 || i >= int64_t(items_.size())) return nullptr;
    return items_[size_t(i)];
}

// Makes the same test as reserve without allocating, so a true result means PushValue will not
// find the stack full if nothing is pushed in between.
bool TPSStack::HasRoomFor(const TPSTypeRec* type) const {
    return type && StackItemSizeFor(type->RealSize) <= capacity_ - length_;
}

// Turns a bad index into an exception, so the reads and writes below never see a null item.
PPSVariant TPSStack::checkedItem(int32_t index) const {
    PPSVariant item = ItemAtIndex(index);
    if (!item) throw Exception(OutOfStackRangeText);
    return item;
}

// For an item from PushBlock the type is null, so the typed read throws a type mismatch; the other
// typed reads do the same.
uint32_t TPSStack::ReadItemUInt32(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadUInt32Value(ItemData(v), v->FType);
}
int32_t TPSStack::ReadItemInt32(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadInt32Value(ItemData(v), v->FType);
}
int64_t TPSStack::ReadItemInt64(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadInt64Value(ItemData(v), v->FType);
}
long double TPSStack::ReadItemFloat(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadFloatValue(ItemData(v), v->FType);
}
TPSCurrency TPSStack::ReadItemCurrency(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadCurrencyValue(ItemData(v), v->FType);
}
HString TPSStack::ReadItemString(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadStringValue(ItemData(v), v->FType);
}
// The caller receives its own reference and has to release it.
WStrHandle TPSStack::ReadItemWideString(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadWideStringValue(ItemData(v), v->FType);
}
ObjHandle TPSStack::ReadItemObject(int32_t index) const {
    PPSVariant v = checkedItem(index);
    return ReadObjectValue(ItemData(v), v->FType);
}

// The writers only ever clear ok, so it must start out true. Their refusal becomes a type mismatch
// exception here.
#define QM_STACK_WRITE(Name, ValueType, Writer)               \
    void TPSStack::Name(int32_t index, ValueType value) {     \
        PPSVariant v = checkedItem(index);                    \
        bool ok = true;                                       \
        Writer(ItemData(v), v->FType, ok, value);             \
        if (!ok) typeMismatch();                              \
    }
QM_STACK_WRITE(WriteItemUInt32, uint32_t, WriteUInt32Value)
QM_STACK_WRITE(WriteItemInt32, int32_t, WriteInt32Value)
QM_STACK_WRITE(WriteItemInt64, int64_t, WriteInt64Value)
QM_STACK_WRITE(WriteItemFloat, long double, WriteFloatValue)
QM_STACK_WRITE(WriteItemCurrency, TPSCurrency, WriteCurrencyValue)
QM_STACK_WRITE(WriteItemString, StrHandle, WriteStringValue)
QM_STACK_WRITE(WriteItemWideString, WStrHandle, WriteWideStringValue)
#undef QM_STACK_WRITE

void TPSStack::WriteItemObject(int32_t index, ObjHandle value) {
    // WriteObjectValue throws by itself, so there is no flag to check.
    PPSVariant v = checkedItem(index);
    WriteObjectValue(ItemData(v), v->FType, value);
}

// ---- typed reads ---------------------------------------------------------------

uint32_t ReadUInt32Value(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return LoadValue<uint8_t>(data);
        // Sign-extends before the unsigned cast: an S8 of -1 reads as 0xFFFFFFFF, which
        // ReadInt32Value turns back into -1.
        case BaseTypeS8: return static_cast<uint32_t>(int32_t(LoadValue<int8_t>(data)));
        case BaseTypeU16: case BaseTypeWChar: return LoadValue<uint16_t>(data);
        case BaseTypeS16: return static_cast<uint32_t>(int32_t(LoadValue<int16_t>(data)));
        case BaseTypeU32: case BaseTypeS32: return LoadValue<uint32_t>(data);
        // Keeps the low 32 bits, so 2^32 + 5 reads as 5.
        case BaseTypeS64: return static_cast<uint32_t>(LoadValue<uint64_t>(data));
        case BaseTypeVariant: {
            // A string of one character reads as its character code (a
            // Char assigned from a variant); other strings do not read.
            const Variant& v = VariantAt(data);
            if (v.VarType() == varString) {
                StrHandle h = v.StringHandle();
                if (StrLength(h) != 1) typeMismatch();
                // The cast through uint8_t keeps characters above 127 positive where char is
                // signed: byte 0xE9 reads as 233.
                return static_cast<uint8_t>(StrData(h)[0]);
            }
            if (v.VarType() == varOleStr) {
                WStrHandle h = v.WideStringHandle();
                if (WStrLength(h) != 1) typeMismatch();
                return WStrData(h)[0];
            }
            return v.ToUInt32();
        }
        // Floating-point and Currency values end up here too: an integer read does not round them.
        default: typeMismatch();
    }
}

int32_t ReadInt32Value(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    // Variants are converted directly as signed numbers and so bypass the one-character string
    // rule of ReadUInt32Value.
    if (type->BaseType == BaseTypeVariant) return VariantAt(data).ToInt32();
    return static_cast<int32_t>(ReadUInt32Value(data, type));
}

int64_t ReadInt64Value(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return LoadValue<uint8_t>(data);
        case BaseTypeS8: return LoadValue<int8_t>(data);
        case BaseTypeU16: case BaseTypeWChar: return LoadValue<uint16_t>(data);
        case BaseTypeS16: return LoadValue<int16_t>(data);
        // Unsigned and signed kinds need separate cases at this width: the bits 0xFFFFFFFF read as
        // 4294967295 for U32 but as -1 for S32.
        case BaseTypeU32: return LoadValue<uint32_t>(data);
        case BaseTypeS32: return LoadValue<int32_t>(data);
        case BaseTypeS64: return LoadValue<int64_t>(data);
        case BaseTypeVariant: return VariantAt(data).ToInt64();
        default: typeMismatch();
    }
}

long double ReadFloatValue(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32:
        case BaseTypeS64: case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
            return NumberAsExtended(type->BaseType, data);
        // A stored 12500 reads as 1.25.
        case BaseTypeCurrency: return static_cast<long double>(LoadValue<int64_t>(data)) / 10000.0L;
        case BaseTypeVariant: return VariantAt(data).ToExtended();
        default: typeMismatch();
    }
}

TPSCurrency ReadCurrencyValue(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeU32: case BaseTypeS32: case BaseTypeS64:
            // Integers are scaled in integer arithmetic, which avoids rounding but wraps on
            // overflow; the float kinds below are rounded and range-checked instead.
            return wrapMul10000(ReadInt64Value(data, type));
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
            return floatToCurrency(ReadFloatValue(data, type));
        case BaseTypeCurrency:
            return LoadValue<int64_t>(data);
        case BaseTypeVariant:
            return VariantAt(data).ToCurrency();
        default: typeMismatch();
    }
}

HString ReadStringValue(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return oneCharString(LoadValue<uint8_t>(data));
        // Only the low 8 bits of a WChar are kept, so 0x0141 gives the character 0x41.
        case BaseTypeWChar: return oneCharString(static_cast<uint8_t>(LoadValue<uint16_t>(data)));
        case BaseTypeAString: return HString::Share(LoadValue<StrHandle>(data));
        case BaseTypePChar: {
            const char* text = PCharData(LoadValue<PCharHandle>(data));
            return text ? HString(text) : HString();
        }
        case BaseTypeWString: {
            WStrHandle w = LoadValue<WStrHandle>(data);
            // The conversion returns a reference of its own, which Adopt takes over; the slot's
            // wide string is left alone.
            return HString::Adopt(StrFromWStr(w));
        }
        case BaseTypeVariant: return VariantAt(data).ToString();
        default: typeMismatch();
    }
}

// Whatever the source kind, a nonzero result carries a reference that the caller must release.
WStrHandle ReadWideStringValue(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type)) typeMismatch();
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return wideFromChar(LoadValue<uint8_t>(data));
        case BaseTypeU16: case BaseTypeWChar: return wideFromChar(LoadValue<uint16_t>(data));
        case BaseTypeAString: case BaseTypePChar: {
            // The local string holds the text during the conversion and drops its reference on
            // return.
            HString s = ReadStringValue(data, type);
            return WStrFromStr(s.handle());
        }
        case BaseTypeWString: {
            WStrHandle w = LoadValue<WStrHandle>(data);
            // The slot keeps its own reference, so the caller's has to be added.
            WStrAddRef(w);
            return w;
        }
        case BaseTypeVariant: {
            const Variant& v = VariantAt(data);
            // A Null variant reads as the empty handle instead of being converted. Release hands
            // the temporary's reference to the caller.
            return v.IsNull() ? 0 : v.ToWideString().Release();
        }
        default: typeMismatch();
    }
}

// Accepts only Class values, directly or through a pointer. The handle is returned as stored, so 0
// comes back for nil.
ObjHandle ReadObjectValue(const uint8_t* data, const TPSTypeRec* type) {
    if (!follow(data, type) || type->BaseType != BaseTypeClass) typeMismatch();
    return LoadValue<ObjHandle>(data);
}

// ---- typed writes --------------------------------------------------------------

void WriteUInt32Value(uint8_t* data, const TPSTypeRec* type, bool& ok, uint32_t value) {
    // The value is widened without a sign, so 0xFFFFFFFF reaches an S64 as 4294967295. On refusal
    // ok is cleared, but on success it is not set, so callers must initialise it.
    if (!follow(data, type) ||
        !writeInteger(data, type, int64_t(value), (long double)value, varLongWord, true))
        ok = false;
}

void WriteInt32Value(uint8_t* data, const TPSTypeRec* type, bool& ok, int32_t value) {
    if (!follow(data, type) || !writeInteger(data, type, value, (long double)value, varInteger, true))
        ok = false;
}

// Passing false refuses procedural destinations, unlike the two 32-bit writers.
void WriteInt64Value(uint8_t* data, const TPSTypeRec* type, bool& ok, int64_t value) {
    if (!follow(data, type) || !writeInteger(data, type, value, (long double)value, varInt64, false))
        ok = false;
}

void WriteFloatValue(uint8_t* data, const TPSTypeRec* type, bool& ok, long double value) {
    if (!follow(data, type)) {
        ok = false;
        return;
    }
    // Integer kinds are refused, so a fraction is never dropped silently. The range checks throw
    // before anything is stored, which leaves the old value in place.
    switch (type->BaseType) {
        case BaseTypeSingle: StoreValue<float>(data, narrowFloat<float>(value)); break;
        case BaseTypeDouble: StoreValue<double>(data, narrowFloat<double>(value)); break;
        case BaseTypeExtended: StoreExtended(data, value); break;
        case BaseTypeCurrency: StoreValue<int64_t>(data, floatToCurrency(value)); break;
        case BaseTypeVariant: replaceVariant(data, Variant::FromExtended(value)); break;
        default: ok = false; break;
    }
}

void WriteCurrencyValue(uint8_t* data, const TPSTypeRec* type, bool& ok, TPSCurrency value) {
    if (!follow(data, type)) {
        ok = false;
        return;
    }
    // 12345 becomes 1.2345. The largest Currency is about 9.2e14, well inside the range of float,
    // so the casts below need no overflow check.
    long double asFloat = static_cast<long double>(value) / 10000.0L;
    switch (type->BaseType) {
        case BaseTypeSingle: StoreValue<float>(data, static_cast<float>(asFloat)); break;
        case BaseTypeDouble: StoreValue<double>(data, static_cast<double>(asFloat)); break;
        case BaseTypeExtended: StoreExtended(data, asFloat); break;
        case BaseTypeCurrency: StoreValue<int64_t>(data, value); break;
        case BaseTypeVariant: replaceVariant(data, Variant::FromCurrency(value)); break;
        default: ok = false; break;
    }
}

void WriteStringValue(uint8_t* data, const TPSTypeRec* type, bool& ok, StrHandle value) {
    if (!follow(data, type)) {
        ok = false;
        return;
    }
    switch (type->BaseType) {
        case BaseTypeAString: {
            // A value may lie at any offset, so the handle is changed in an aligned local and
            // stored back afterwards.
            StrHandle h = LoadValue<StrHandle>(data);
            StrAssign(&h, value);
            StoreValue<StrHandle>(data, h);
            break;
        }
        case BaseTypeWString:
            // The conversion makes a new reference, which replaceWide takes over.
            replaceWide(data, WStrFromStr(value));
            break;
        case BaseTypeVariant:
            replaceVariant(data, Variant::FromString(value));
            break;
        default: ok = false; break;
    }
}

void WriteWideStringValue(uint8_t* data, const TPSTypeRec* type, bool& ok, WStrHandle value) {
    if (!follow(data, type)) {
        ok = false;
        return;
    }
    switch (type->BaseType) {
        case BaseTypeAString:
            replaceString(data, StrFromWStr(value));
            break;
        case BaseTypeWString:
            // replaceWide takes over one reference, so it is added first. This also covers writing
            // the handle the slot already holds: a count of 1 goes to 2 and back to 1 without
            // reaching 0.
            WStrAddRef(value);
            replaceWide(data, value);
            break;
        case BaseTypeVariant:
            replaceVariant(data, Variant::FromWideString(value));
            break;
        default: ok = false; break;
    }
}

void WriteObjectValue(uint8_t* data, const TPSTypeRec* type, ObjHandle value) {
    // Throws on a wrong kind instead of clearing a flag. The old handle is simply overwritten,
    // since Class is not among the managed kinds and a slot does not own its object.
    if (!follow(data, type) || type->BaseType != BaseTypeClass) typeMismatch();
    StoreValue<ObjHandle>(data, value);
}
