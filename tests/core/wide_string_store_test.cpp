/*
 * Checks the reference-counted char16_t strings, both through raw handles and through the owning
 * HWideString. A raw handle is a plain number: copying it needs a WStrAddRef, and WStrRelease
 * gives the reference back. Calls that change text take the handle's address, because a shared
 * string is first replaced by a new one and the handle then changes. Several tests compare
 * WStrLiveCount before and after, so a reference lost or released twice shows up as a wrong total.
 * The last test runs random operations beside a vector of std::u16string and expects the same
 * texts.
 */
#include "core/wide_string_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

TEST(WideStringStore, EmptyTextIsHandleZero) {
    EXPECT_EQ(WStrCreate(u""), 0u);
    EXPECT_EQ(WStrLength(0), 0u);
    // Handle 0 still gives readable text, a lone terminator, so callers need no null check before
    // reading. For writing there is no buffer: WStrMakeUnique returns nullptr and leaves the
    // handle at 0.
    EXPECT_EQ(WStrData(0)[0], u'\0');
    WStrAddRef(0);
    WStrRelease(0);  // no effect on the empty string
    WStrHandle h = 0;
    EXPECT_EQ(WStrMakeUnique(&h), nullptr);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(WStrFromLatin1(""), 0u);
    EXPECT_EQ(StrFromWStr(0), 0u);
}

TEST(WideStringStore, KeepsCharactersIncludingZeroAndHighCodes) {
    const char16_t chars[] = {u'a', u'\0', 0x0141, 0xFFFF};
    // The length is passed because a zero character is part of the text; a search for the
    // terminator would stop after one character. The terminator at index 4 lies outside the
    // length.
    WStrHandle h = WStrCreate(chars, 4);
    ASSERT_EQ(WStrLength(h), 4u);
    EXPECT_EQ(WStrView(h), std::u16string_view(chars, 4));
    EXPECT_EQ(WStrData(h)[4], u'\0');
    WStrRelease(h);
}

TEST(WideStringStore, CopyOnWriteLeavesOtherReferencesAlone) {
    size_t before = WStrLiveCount();
    WStrHandle a = WStrCreate(u"level");
    WStrHandle b = a;
    // The plain copy above does not count itself. Without this call the count would stay 1, and
    // the write through b would go in place and change a too.
    WStrAddRef(b);
    EXPECT_EQ(WStrRefCount(a), 2u);
    char16_t* w = WStrMakeUnique(&b);
    EXPECT_NE(a, b);
    w[0] = u'L';
    EXPECT_EQ(WStrView(a), u"level");
    EXPECT_EQ(WStrView(b), u"Level");
    EXPECT_EQ(WStrRefCount(a), 1u);
    WStrHandle same = b;
    WStrMakeUnique(&b)[1] = u'E';  // unique: written in place
    EXPECT_EQ(b, same);
    WStrRelease(a);
    WStrRelease(b);
    EXPECT_EQ(WStrLiveCount(), before);
}

TEST(WideStringStore, ConcatSetLengthAndAssign) {
    HWideString a(u"ab"), b(u"cd");
    EXPECT_EQ((a + b).view(), u"abcd");
    EXPECT_EQ((a + HWideString()).view(), u"ab");
    EXPECT_TRUE((HWideString() + HWideString()).empty());

    WStrHandle h = WStrCreate(u"xyz");
    WStrHandle shared = h;
    WStrAddRef(shared);
    char16_t* d = WStrSetLength(&h, 5);  // shared: a new string with the old characters
    // h moved to its own string, which leaves shared as the only holder of "xyz".
    EXPECT_NE(h, shared);
    EXPECT_EQ(std::u16string(d, 5), std::u16string(u"xyz\0\0", 5));
    WStrSetLength(&h, 300);  // unique: grows in place, zero-filled
    EXPECT_EQ(WStrView(h).substr(0, 3), u"xyz");
    EXPECT_TRUE(std::all_of(WStrData(h) + 3, WStrData(h) + 300, [](char16_t c) { return c == 0; }));
    WStrSetLength(&h, 2);
    EXPECT_EQ(WStrView(h), u"xy");
    // Length 0 gives up the string and leaves handle 0, so h needs no release at the end of the
    // test.
    WStrSetLength(&h, 0);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(WStrView(shared), u"xyz");

    // The count must stay 1: releasing the old value before adding a reference to the new one
    // would free the very string being assigned.
    WStrAssign(&shared, shared);  // self-assignment keeps the string
    EXPECT_EQ(WStrRefCount(shared), 1u);
    WStrRelease(shared);
}

// The wide pool is the same design: appends grow a unique string in place
// and read their own text from where it is now.
TEST(WideStringStore, AppendGrowsInPlaceWithoutAliasing) {
    WStrHandle h = WStrCreate(u"\u0141");
    const WStrHandle first = h;
    std::u16string model = u"\u0141";
    for (int i = 0; i < 10000; ++i) {
        const char16_t c = char16_t(0x100 + i % 50);
        WStrAppendChars(&h, &c, 1);
        model += c;
    }
    EXPECT_EQ(h, first);
    EXPECT_EQ(WStrView(h), model);
    WStrHandle shared = h;
    WStrAddRef(shared);
    // Source and target are the same string, held twice. The append must build a new one of 20002
    // characters and leave the 10001 under shared untouched.
    WStrAppend(&h, h);
    EXPECT_NE(h, shared);
    EXPECT_EQ(WStrView(h), model + model);
    EXPECT_EQ(WStrView(shared), model);
    WStrRelease(shared);
    WStrAppend(&h, h);  // unique now: in place, from its own text
    // 10001 characters were doubled twice, which gives 40004. The last quarter is compared because
    // it is copied from text that the same append is extending.
    EXPECT_EQ(WStrLength(h), 4 * model.size());
    EXPECT_EQ(WStrView(h).substr(3 * model.size()), model);
    WStrRelease(h);
}

TEST(WideStringStore, Latin1Conversions) {
    size_t narrowBefore = StrLiveCount(), wideBefore = WStrLiveCount();
    {
        HString s(std::string_view("A\xE4\xFF", 3));
        // Adopt takes over the reference the conversion returns and adds none. One added here
        // would never be released, and the live counts at the end would be too high.
        HWideString w = HWideString::Adopt(WStrFromStr(s.handle()));
        EXPECT_EQ(w.view(), std::u16string_view(u"A\u00E4\u00FF"));
        HString back = HString::Adopt(StrFromWStr(w.handle()));
        EXPECT_EQ(back, s);
        // Characters outside Latin-1 have no 8-bit code.
        HWideString pl(u"\u0141\u00F3d\u017A");
        // The literal is split because a \x escape takes in every hex digit that follows, and d is
        // one.
        EXPECT_EQ(pl.ToLatin1(), "?\xF3" "d?");
        EXPECT_EQ(HString::Adopt(StrFromWStr(pl.handle())), "?\xF3" "d?");
    }
    EXPECT_EQ(StrLiveCount(), narrowBefore);
    EXPECT_EQ(WStrLiveCount(), wideBefore);
}

TEST(WideStringStore, HWideStringManagesReferences) {
    size_t before = WStrLiveCount();
    {
        HWideString s(u"abc");
        HWideString t = s;
        EXPECT_EQ(WStrRefCount(s.handle()), 2u);
        t.MutableData()[0] = u'x';
        EXPECT_EQ(s.view(), u"abc");
        EXPECT_EQ(t.view(), u"xbc");
        HWideString u = std::move(t);
        // A move hands the handle over without raising the count, so after the assignment below
        // only s and u hold the string.
        EXPECT_TRUE(t.empty());
        s = u;
        EXPECT_EQ(WStrRefCount(u.handle()), 2u);
        s = s;
        EXPECT_EQ(s, u"xbc");
        // Release gives up the handle without lowering the count, and Adopt picks it up again. The
        // count therefore stays 2, for s and again.
        WStrHandle raw = u.Release();
        HWideString again = HWideString::Adopt(raw);
        EXPECT_EQ(WStrRefCount(raw), 2u);
    }
    EXPECT_EQ(WStrLiveCount(), before);
}

TEST(WideStringStore, ReleasedHandlesAreReused) {
    std::vector<WStrHandle> hs;
    for (int i = 0; i < 10000; ++i) hs.push_back(WStrFromLatin1("x" + std::to_string(i)));
    // The highest handle number shows how far the pool has grown. If no slot were reused, the
    // second round would need 10000 new numbers, well past the allowance of 5000.
    WStrHandle maxFirst = *std::max_element(hs.begin(), hs.end());
    for (auto h : hs) WStrRelease(h);
    hs.clear();
    for (int i = 0; i < 10000; ++i) hs.push_back(WStrFromLatin1("y" + std::to_string(i)));
    WStrHandle maxSecond = *std::max_element(hs.begin(), hs.end());
    // The second round fits mostly into released slots (a checked build
    // holds a few thousand back to catch stale handles).
    EXPECT_LT(maxSecond, maxFirst + 5000);
    for (auto h : hs) WStrRelease(h);
}

#if defined(QM_CHECKED_BUILD) || !defined(NDEBUG)
TEST(WideStringStoreDeathTest, UseAfterLastReleaseIsCaught) {
    // In this style the child process starts the test binary afresh, and the stale handle is used
    // only there, so the pool of the parent process is unaffected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            WStrHandle h = WStrCreate(u"gone");
            WStrRelease(h);
            (void)WStrLength(h);
        },
        "not live");
    EXPECT_DEATH(
        {
            WStrHandle h = WStrCreate(u"twice");
            WStrRelease(h);
            WStrRelease(h);
        },
        "not live");
}
#endif

// Random copies, writes and releases against a model of plain wide
// strings: every handle must keep its own text, and nothing may leak.
TEST(WideStringStore, RandomizedReferenceCountingMatchesModel) {
    size_t before = WStrLiveCount();
    // The fixed seed makes a failing step come up again on the next run of the same build.
    std::mt19937 rng(4321);
    std::vector<WStrHandle> handles;
    std::vector<std::u16string> model;
    for (int step = 0; step < 100000; ++step) {
        int op = int(rng() % 6);
        // A step adds at most one handle, so the vectors never hold more than 501 entries.
        if (handles.size() > 500) op = 3;  // keep the population bounded
        // The test for empty also protects the modulo by handles.size() below from a zero divisor.
        if (handles.empty() || op == 0) {
            // Lengths run from 0 to 7, so handle 0 takes part too. The codes 0x100 to 0x357 all
            // lie outside Latin-1.
            std::u16string t(rng() % 8, char16_t(0x100 + rng() % 600));
            handles.push_back(WStrCreate(t));
            model.push_back(t);
            // This also passes over the periodic comparison at the end of the loop body.
            continue;
        }
        size_t i = rng() % handles.size();
        switch (op) {
            case 1:  // share
                WStrAddRef(handles[i]);
                handles.push_back(handles[i]);
                model.push_back(model[i]);
                break;
            case 2: {  // write one character
                // An empty text has no character to pick, and WStrMakeUnique would return nullptr
                // for it.
                if (model[i].empty()) break;
                size_t k = rng() % model[i].size();
                char16_t c = char16_t(rng() % 0x10000);
                WStrMakeUnique(&handles[i])[k] = c;
                model[i][k] = c;
                break;
            }
            case 3:  // release
                // Each entry of handles owns one reference, so equal handles elsewhere in the
                // vector stay valid after this one is erased.
                WStrRelease(handles[i]);
                handles.erase(handles.begin() + long(i));
                model.erase(model.begin() + long(i));
                break;
            case 4: {  // concatenate two
                // j may equal i, so a string is sometimes joined to itself.
                size_t j = rng() % handles.size();
                handles.push_back(WStrConcat(handles[i], handles[j]));
                model.push_back(model[i] + model[j]);
                break;
            }
            case 5: {  // resize
                // n runs from 0 to 11: it may cut the text, fill it up with zeros, or turn the
                // handle into 0. Shared strings must be left alone here as well.
                uint32_t n = rng() % 12;
                WStrSetLength(&handles[i], n);
                model[i].resize(n, u'\0');
                break;
            }
        }
        if (step % 997 == 0) {
            for (size_t k = 0; k < handles.size(); ++k) ASSERT_EQ(WStrView(handles[k]), model[k]) << "step " << step;
        }
    }
    // Catches damage done since the last periodic comparison, before the handles are released.
    for (size_t k = 0; k < handles.size(); ++k) ASSERT_EQ(WStrView(handles[k]), model[k]);
    for (auto h : handles) WStrRelease(h);
    EXPECT_EQ(WStrLiveCount(), before);
}
