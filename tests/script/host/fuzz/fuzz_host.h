// The script engine the script fuzz targets drive: set up like the main
// window's (all four compiler options, the preprocessor with the define
// "beta3", the standard and classes libraries, the program's script API,
// `level` and `element_info` bound to the program's records), except that
// a script gets file access (the stream classes) only where the target
// asks for it, and a run has a budget. Includes are missing files, which
// compile as empty text; LoadLevel finds the level set of LevelDirectory
// (none unless the target names one).
//
// The budget is kept the way the window stops a run from its event pump:
// a timer marks the pump as due every millisecond, and the pump stops the
// run once the time is up. A run without a line hook executes exactly the
// ops a batch run executes, the fast tier's fused ones included.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/host/plugins.h"
#include "script/host/script_api.h"
#include "script/host/script_api_services.h"
#include "script/host/script_host.h"
#include "tests/level/fuzz/fresh_level.h"

class FuzzHost {
public:
    // Enough for the seed scripts' loops under the sanitizers; an endless
    // loop costs the whole of it.
    static constexpr int DefaultMilliseconds = 50;

    explicit FuzzHost(bool streams = false);
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // False when the text does not compile (or the preprocessor rejects it).
    bool Compile(std::string_view text);
    // False when the byte code does not load.
    bool LoadImage(std::string_view image);
    // The program of the last successful compile loaded afresh: globals
    // and run state as before its first run. False when that fails.
    bool Reload();
    // The byte code of the last successful compile.
    std::string Image() const;
    // Runs the loaded program within the budget, on the start level (a
    // fresh one unless StartFrom named another), which it sees as `level`
    // and `element_info` when bindLevelData is set. False when the budget
    // ran out and stopped the run.
    bool Run(bool bindLevelData);
    // Whether the last run ended without an error.
    bool Succeeded() const { return succeeded_; }

    void SetBudget(std::chrono::milliseconds budget) { budget_ = budget; }
    // The level every later run starts from (kept by reference).
    void StartFrom(const FreshLevel& start) { start_ = &start; }
    // Where the script API's LoadLevel looks for level files ("" for none).
    std::string LevelDirectory;

    TPSScript host;

private:
    struct Services : ScriptApiServices {
        explicit Services(const FuzzHost& owner) : owner(owner) {}
        std::string LevelFileName() override;
        void Alert(const std::string&) override {}
        bool InputQuery(const std::string&, const std::string&, bool, std::string&) override { return false; }
        bool InputInt(const std::string&, const std::string&, int32_t&, int32_t, int32_t) override { return false; }
        bool InputBool(const std::string&, const std::string&, bool&) override { return false; }
        const FuzzHost& owner;
    };
    void bindLevelData();

    Services services_{*this};
    ScriptApiContext context_{&services_};
    TPSImport_Classes classes_;
    const FreshLevel* start_ = &FreshLevel::Get();
    std::chrono::milliseconds budget_{DefaultMilliseconds};
    std::chrono::steady_clock::time_point deadline_;
    bool outOfTime_ = false;
    bool succeeded_ = false;
};
