#include "core/string_store.h"

#include "core/string_pool.h"

namespace {

using Pool = StringPool<char, MaxStringLength>;

Pool& pool() {
    // Never destroyed: strings held by globals may be released during exit.
    static Pool* p = [] {
        auto* created = new Pool("string store");
        created->PublishPages(&string_store_detail::Pages);
        return created;
    }();
    return *p;
}

}  // namespace

// (No string is read before the pool makes one: the empty string, handle 0,
// is read without the pages.)
StringSlot<char>* const* string_store_detail::Pages = nullptr;

StrHandle StrCreate(const char* bytes, size_t length) { return pool().Create(bytes, length); }
void StrAddRefChecked(StrHandle h) { pool().AddRef(h); }
void StrReleaseChecked(StrHandle h) { pool().Release(h); }
uint32_t StrLengthChecked(StrHandle h) { return pool().Length(h); }
uint32_t StrRefCount(StrHandle h) { return pool().RefCount(h); }
const char* StrData(StrHandle h) { return pool().Data(h); }
std::string_view StrViewChecked(StrHandle h) { return pool().ViewOf(h); }
std::string StrToStd(StrHandle h) { return std::string(StrView(h)); }
char* StrMakeUniqueChecked(StrHandle* h) { return pool().MakeUnique(h); }
char* StrSetLength(StrHandle* h, uint32_t length) { return pool().SetLength(h, length); }
StrHandle StrConcat(StrHandle a, StrHandle b) { return pool().Concat(a, b); }
void StrAppend(StrHandle* h, StrHandle tail) { pool().Append(h, tail); }
void StrAppendBytes(StrHandle* h, const char* bytes, size_t length) { pool().Append(h, bytes, length); }
size_t StrLiveCount() { return pool().LiveCount(); }
