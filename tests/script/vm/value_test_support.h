// Test stand-ins for what the value routines reach outside themselves: the
// executer (errors, kept PChar texts, interface queries, class tests), and
// live counts of the process-wide pools.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/run_errors.h"
#include "script/vm/value_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace value_test {

// Records every error it is given; "the current place" is procedure 3, position 10.
class FakeHost : public TPSValueHost {
public:
    static constexpr uint32_t CurrentProc = 3;
    static constexpr uint32_t CurrentPos = 10;

    ~FakeHost() override {
        for (PCharHandle h : kept) PCharRelease(h);
    }
    void RecordException(uint32_t procNo, uint32_t position, TPSError code, const std::string& param,
                         std::exception_ptr ex) override {
        error.Store(procNo, position, code, param, std::move(ex));
        ++reports;
    }
    void ReportRuntimeError(TPSError code, const std::string& param, std::exception_ptr ex) override {
        RecordException(CurrentProc, CurrentPos, code, param, std::move(ex));
    }
    void KeepPCharText(PCharHandle text) override { kept.push_back(text); }
    IntfHandle QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) override {
        return query ? query(object, guid) : 0;
    }
    bool IsObjectOfClass(ObjHandle object, const std::string& className) override {
        return isClass ? isClass(object, className) : false;
    }
    void Reset() {
        error.Clear();
        reports = 0;
    }

    TPSErrorRecord error;
    int reports = 0;
    std::vector<PCharHandle> kept;
    std::function<IntfHandle(ObjHandle, const std::array<uint8_t, 16>&)> query;
    std::function<bool(ObjHandle, const std::string&)> isClass;
};

// Counts of live strings, wide strings, arrays, interfaces and PChar texts,
// to see that a test released everything it made.
struct LiveCounts {
    size_t strings = StrLiveCount();
    size_t wideStrings = WStrLiveCount();
    size_t arrays = DynArrLiveCount();
    size_t interfaces = IntfLiveCount();
    size_t pchars = PCharLiveCount();
    void ExpectUnchanged() const {
        EXPECT_EQ(StrLiveCount(), strings);
        EXPECT_EQ(WStrLiveCount(), wideStrings);
        EXPECT_EQ(DynArrLiveCount(), arrays);
        EXPECT_EQ(IntfLiveCount(), interfaces);
        EXPECT_EQ(PCharLiveCount(), pchars);
    }
};

}  // namespace value_test
