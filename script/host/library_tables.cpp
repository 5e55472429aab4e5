/*
 * Works out the name a table member is bound under, by cutting it from the heading when there is
 * one.
 */
#include "script/host/library_tables.h"

#include <cctype>
#include <string_view>

std::string LibraryMemberName(const LibraryMember& member) {
    if (!member.Declaration) return member.Name ? member.Name : "";
    // The word after "procedure", "function" or "constructor".
    std::string_view text = member.Declaration;
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // "function Add(S" has its space at 8; start becomes 9, end stops at 12.
    size_t start = text.find(' ');
    while (start < text.size() && text[start] == ' ') ++start;
    size_t end = start;
    while (end < text.size() && isIdent(text[end])) ++end;
    return std::string(text.substr(start, end - start));
}
