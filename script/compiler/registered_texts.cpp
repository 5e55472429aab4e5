/*
 * Hands out each text's scan from a map and empties the whole map when a bound would be passed;
 * scans already handed out live on through their shared pointers.
 */
#include "script/compiler/registered_texts.h"

std::shared_ptr<const TPSScannedText> TPSRegisteredTextCache::Scanned(std::string_view text) {
    if (auto found = entries_.find(text); found != entries_.end()) return found->second;
    if (entries_.size() >= MaxTexts || textBytes_ + text.size() > MaxTextBytes) Clear();
    auto scanned = ScanWholeText(text);
    if (text.size() <= MaxTextBytes) {
        entries_.emplace(std::string(text), scanned);
        textBytes_ += text.size();
    }
    return scanned;
}

void TPSRegisteredTextCache::Clear() {
    entries_.clear();
    textBytes_ = 0;
}
