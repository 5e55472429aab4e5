// The declaration texts a host registers (routine and method headings,
// type declarations) come again on every compile: every compile starts
// from the standard declarations alone, and the host registers everything
// anew. The compiler keeps each such text scanned, keyed by the text
// itself, so that a later compile reads its tokens instead of scanning it
// again. Only the scan is kept: what the tokens declare is worked out
// against each compile's own declarations, so a text means in every compile
// what it would mean if it were scanned there.
#pragma once

#include "script/compiler/tokenizer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class TPSRegisteredTextCache {
public:
    // A host that registers ever new texts must not grow the cache without
    // end: past either bound it starts again from empty.
    static constexpr size_t MaxTexts = 4096;
    static constexpr size_t MaxTextBytes = size_t(8) << 20;

    // The text's tokens, scanned on first use.
    std::shared_ptr<const TPSScannedText> Scanned(std::string_view text);
    size_t TextCount() const { return entries_.size(); }
    void Clear();

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::shared_ptr<const TPSScannedText>, TextHash, std::equal_to<>> entries_;
    size_t textBytes_ = 0;
};
