#include "level/general_utils.h"

std::string TextAfter(std::string_view s, std::string_view sub, bool keep) {
    if (sub.empty()) return "";
    size_t p = s.find(sub);
    if (p == std::string_view::npos) return "";
    std::string result(s.substr(p + sub.size()));
    return keep ? std::string(sub) + result : result;
}
