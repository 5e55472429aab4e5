#include "core/string_store.h"

#include "core/exceptions.h"
#include "core/memory_budget.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(StringStore, EmptyTextIsHandleZero) {
    EXPECT_EQ(StrCreate(""), 0u);
    EXPECT_EQ(StrLength(0), 0u);
    EXPECT_STREQ(StrData(0), "");
    StrAddRef(0);
    StrRelease(0);  // no effect on the empty string
    StrHandle h = 0;
    EXPECT_EQ(StrMakeUnique(&h), nullptr);
    EXPECT_EQ(h, 0u);
}

TEST(StringStore, KeepsBytesIncludingNul) {
    const char bytes[] = {'a', '\0', '\xff', 'b'};
    StrHandle h = StrCreate(bytes, sizeof bytes);
    ASSERT_EQ(StrLength(h), 4u);
    EXPECT_EQ(StrView(h), std::string_view(bytes, 4));
    EXPECT_EQ(StrData(h)[4], '\0');
    StrRelease(h);
}

TEST(StringStore, CopyOnWriteLeavesOtherReferencesAlone) {
    size_t before = StrLiveCount();
    StrHandle a = StrCreate("level");
    StrHandle b = a;
    StrAddRef(b);
    EXPECT_EQ(StrRefCount(a), 2u);
    char* w = StrMakeUnique(&b);
    EXPECT_NE(a, b);
    w[0] = 'L';
    EXPECT_EQ(StrView(a), "level");
    EXPECT_EQ(StrView(b), "Level");
    EXPECT_EQ(StrRefCount(a), 1u);
    EXPECT_EQ(StrRefCount(b), 1u);
    // A unique string is written in place.
    StrHandle before_b = b;
    StrMakeUnique(&b)[1] = 'E';
    EXPECT_EQ(b, before_b);
    StrRelease(a);
    StrRelease(b);
    EXPECT_EQ(StrLiveCount(), before);
}

TEST(StringStore, ConcatSetLengthAndAssign) {
    HString a("ab"), b("cd");
    EXPECT_EQ((a + b).view(), "abcd");
    EXPECT_EQ((a + HString()).view(), "ab");
    EXPECT_TRUE((HString() + HString()).empty());

    StrHandle h = StrCreate("xyz");
    StrHandle shared = h;
    StrAddRef(shared);
    char* d = StrSetLength(&h, 5);  // shared: a new string with the old bytes
    EXPECT_NE(h, shared);
    EXPECT_EQ(std::string(d, 5), std::string("xyz\0\0", 5));
    StrSetLength(&h, 2);
    EXPECT_EQ(StrView(h), "xy");
    StrSetLength(&h, 0);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(StrView(shared), "xyz");

    StrAssign(&shared, shared);  // self-assignment keeps the string
    EXPECT_EQ(StrView(shared), "xyz");
    EXPECT_EQ(StrRefCount(shared), 1u);
    StrRelease(shared);
}

TEST(StringStore, HStringManagesReferences) {
    size_t before = StrLiveCount();
    {
        HString s("abc");
        HString t = s;
        EXPECT_EQ(s.handle(), t.handle());
        EXPECT_EQ(StrRefCount(s.handle()), 2u);
        t.MutableData()[0] = 'x';
        EXPECT_EQ(s.view(), "abc");
        EXPECT_EQ(t.view(), "xbc");
        HString u = std::move(t);
        EXPECT_TRUE(t.empty());
        s = u;
        EXPECT_EQ(StrRefCount(u.handle()), 2u);
        HString& alias = s;
        s = alias;  // self-assignment keeps the text
        EXPECT_EQ(s, "xbc");
    }
    EXPECT_EQ(StrLiveCount(), before);
}

TEST(StringStore, ReleasedHandlesAreReused) {
    std::vector<StrHandle> hs;
    for (int i = 0; i < 10000; ++i) hs.push_back(StrCreate("x" + std::to_string(i)));
    StrHandle maxFirst = 0;
    for (auto h : hs) maxFirst = std::max(maxFirst, h);
    for (auto h : hs) StrRelease(h);
    hs.clear();
    for (int i = 0; i < 10000; ++i) hs.push_back(StrCreate("y" + std::to_string(i)));
    StrHandle maxSecond = 0;
    for (auto h : hs) maxSecond = std::max(maxSecond, h);
    // The second round fits mostly into released slots (a checked build
    // holds a few thousand back to catch stale handles).
    EXPECT_LT(maxSecond, maxFirst + 5000);
    for (auto h : hs) StrRelease(h);
}

// Strings made while the pool adds page after page read back whole, the
// first ones after the last page (the readers follow the pages' table as
// it moves).
TEST(StringStore, StringsReadBackAcrossManyPages) {
    std::vector<StrHandle> hs;
    for (int i = 0; i < 5 * int(StringPageSize); ++i) {
        hs.push_back(StrCreate("s" + std::to_string(i)));
        ASSERT_EQ(StrView(hs[0]), "s0");
    }
    for (size_t i = 0; i < hs.size(); ++i) {
        const std::string text = "s" + std::to_string(i);
        ASSERT_EQ(StrView(hs[i]), text);
        ASSERT_EQ(StrLength(hs[i]), text.size());
    }
    for (auto h : hs) StrRelease(h);
}

// Appending to a string nobody else holds keeps its handle and grows its
// buffer geometrically: the text moves only a few dozen times while it
// grows to 100,000 bytes (a copy per append would move it every time).
TEST(StringStore, AppendGrowsAUniqueStringInPlace) {
    StrHandle h = StrCreate("a");
    const StrHandle first = h;
    const char* data = StrData(h);
    int moves = 0;
    std::string model = "a";
    for (int i = 0; i < 100000; ++i) {
        const char c = char('a' + i % 26);
        StrAppendBytes(&h, &c, 1);
        model += c;
        if (StrData(h) != data) ++moves, data = StrData(h);
    }
    EXPECT_EQ(h, first);
    EXPECT_LE(moves, 40);
    EXPECT_EQ(StrView(h), model);
    EXPECT_EQ(StrRefCount(h), 1u);
    StrRelease(h);
}

TEST(StringStore, AppendCopiesASharedStringAndAppendsToNothing) {
    HString other("base");
    StrHandle h = other.handle();
    StrAddRef(h);
    StrAppendBytes(&h, "+1", 2);
    EXPECT_NE(h, other.handle());
    EXPECT_EQ(StrView(h), "base+1");
    EXPECT_EQ(other.view(), "base");
    EXPECT_EQ(StrRefCount(other.handle()), 1u);
    StrRelease(h);

    StrHandle empty = 0;
    StrAppend(&empty, 0);
    EXPECT_EQ(empty, 0u);
    StrAppend(&empty, other.handle());  // the empty string takes a new one
    EXPECT_EQ(StrView(empty), "base");
    EXPECT_NE(empty, other.handle());
    StrRelease(empty);
}

// s := s + s, and bytes taken from the string's own text while its buffer
// has to move: the source is read from where the text is now.
TEST(StringStore, AppendOfItsOwnTextDoesNotAlias) {
    StrHandle h = StrCreate("abc");
    for (int i = 0; i < 12; ++i) StrAppend(&h, h);
    EXPECT_EQ(StrLength(h), 3u << 12);
    EXPECT_EQ(StrView(h).substr(0, 9), "abcabcabc");
    EXPECT_EQ(StrView(h).substr(StrLength(h) - 3), "abc");
    StrSetLength(&h, 4);
    StrAppendBytes(&h, StrData(h) + 1, 3);  // "abca" + "bca"
    EXPECT_EQ(StrView(h), "abcabca");

    StrHandle tight = StrCreate("xyz");  // capacity exactly 3: must grow
    StrAppendBytes(&tight, StrData(tight), 3);
    EXPECT_EQ(StrView(tight), "xyzxyz");
    StrRelease(tight);
    StrRelease(h);
}

// A string that cannot grow (beyond the script memory budget here) stays
// as it was, with its handle and its count.
TEST(StringStore, FailedAppendLeavesTheStringAlone) {
    const size_t budget = ScriptMemoryBudget();
    StrHandle h = StrCreate("keep");
    StrHandle shared = h;
    StrAddRef(shared);
    const std::string big(1 << 20, 'x');
    SetScriptMemoryBudget(ScriptMemoryUsed() + 4096);
    EXPECT_THROW(StrAppendBytes(&h, big.data(), big.size()), EOutOfMemory);  // shared: new string
    EXPECT_EQ(h, shared);
    StrRelease(shared);
    EXPECT_THROW(StrAppendBytes(&h, big.data(), big.size()), EOutOfMemory);  // unique: in place
    EXPECT_EQ(StrView(h), "keep");
    EXPECT_EQ(StrRefCount(h), 1u);
    SetScriptMemoryBudget(budget);
    StrAppendBytes(&h, big.data(), big.size());
    EXPECT_EQ(StrLength(h), big.size() + 4);
    StrRelease(h);
}

#if defined(QM_CHECKED_BUILD) || !defined(NDEBUG)
TEST(StringStoreDeathTest, UseAfterLastReleaseIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            StrHandle h = StrCreate("gone");
            StrRelease(h);
            (void)StrLength(h);
        },
        "not live");
    EXPECT_DEATH(
        {
            StrHandle h = StrCreate("twice");
            StrRelease(h);
            StrRelease(h);
        },
        "not live");
}
#endif

// Random copies, writes and releases against a model of plain strings:
// every handle must keep its own text, and nothing may leak.
TEST(StringStore, RandomizedReferenceCountingMatchesModel) {
    size_t before = StrLiveCount();
    std::mt19937 rng(12345);
    std::vector<StrHandle> handles;
    std::vector<std::string> model;
    for (int step = 0; step < 200000; ++step) {
        int op = int(rng() % 7);
        if (handles.size() > 500) op = 3;  // keep the population bounded
        if (handles.empty() || op == 0) {
            std::string t(rng() % 8, 'a' + char(rng() % 26));
            handles.push_back(StrCreate(t));
            model.push_back(t);
        } else {
            size_t i = rng() % handles.size();
            switch (op) {
                case 1: {  // share
                    StrAddRef(handles[i]);
                    handles.push_back(handles[i]);
                    model.push_back(model[i]);
                    break;
                }
                case 2: {  // write one byte
                    if (model[i].empty()) break;
                    size_t k = rng() % model[i].size();
                    char c = char('A' + rng() % 26);
                    StrMakeUnique(&handles[i])[k] = c;
                    model[i][k] = c;
                    break;
                }
                case 3: {  // release
                    StrRelease(handles[i]);
                    handles.erase(handles.begin() + long(i));
                    model.erase(model.begin() + long(i));
                    break;
                }
                case 4: {  // concatenate two
                    size_t j = rng() % handles.size();
                    handles.push_back(StrConcat(handles[i], handles[j]));
                    model.push_back(model[i] + model[j]);
                    break;
                }
                case 5: {  // resize
                    uint32_t n = rng() % 12;
                    StrSetLength(&handles[i], n);
                    model[i].resize(n, '\0');
                    break;
                }
                case 6: {  // append another (or itself), shared or not
                    size_t j = rng() % handles.size();
                    if (model[i].size() > 64) break;
                    StrAppend(&handles[i], handles[j]);
                    model[i] += model[j];
                    break;
                }
            }
        }
        if (step % 997 == 0) {
            for (size_t k = 0; k < handles.size(); ++k) ASSERT_EQ(StrView(handles[k]), model[k]) << "step " << step;
        }
    }
    for (size_t k = 0; k < handles.size(); ++k) {
        ASSERT_EQ(StrView(handles[k]), model[k]);
    }
    for (auto h : handles) StrRelease(h);
    EXPECT_EQ(StrLiveCount(), before);
}
