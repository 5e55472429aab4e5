// The script engine the script fuzz targets drive: set up like the main
// window's (all four compiler options, the preprocessor with the define
// "beta3", the standard and classes libraries, the program's script API,
// `level` and `element_info` bound to the program's records), except that
// a script gets no file access (no stream classes) and a run has a budget:
// the line hook stops it after MaxInstructions instructions or
// MaxMilliseconds, whichever comes first. Includes are missing files,
// which compile as empty text; LoadLevel finds no level set.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/host/plugins.h"
#include "script/host/script_api.h"
#include "script/host/script_api_services.h"
#include "script/host/script_host.h"

class FuzzHost {
public:
    // Enough for the seed scripts' loops; an endless loop costs about a
    // millisecond under the sanitizers.
    static constexpr uint64_t MaxInstructions = 50000;
    static constexpr int MaxMilliseconds = 200;

    FuzzHost();
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // False when the text does not compile (or the preprocessor rejects it).
    bool Compile(std::string_view text);
    // False when the byte code does not load.
    bool LoadImage(std::string_view image);
    // The byte code of the last successful compile.
    std::string Image() const;
    // Runs the loaded program within the budget, on a freshly reset level
    // that it sees as `level` and `element_info` when bindLevelData is set.
    void Run(bool bindLevelData);

    TPSScript host;

private:
    struct Services : ScriptApiServices {
        std::string LevelFileName() override { return "/nonexistent/quillmark-fuzz/000.level"; }
        void Alert(const std::string&) override {}
        bool InputQuery(const std::string&, const std::string&, bool, std::string&) override { return false; }
        bool InputInt(const std::string&, const std::string&, int32_t&, int32_t, int32_t) override { return false; }
        bool InputBool(const std::string&, const std::string&, bool&) override { return false; }
    };
    void bindLevelData();

    Services services_;
    ScriptApiContext context_{&services_};
    TPSImport_Classes classes_;
    uint64_t instructions_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};
