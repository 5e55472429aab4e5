/*
 * Turns the Pascal headings of the compiler's internal and standard routines into pairs of name
 * and parameter modes. Each heading is scanned as plain text: the name is cut out of its start,
 * and the list in parentheses is split into groups that share one mode. The result lists the
 * internal routines first.
 */
#include "compiler_declared_routines.h"

#include "core/ps_utils.h"
#include "script/compiler/standard_declarations.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string_view text) {
    std::string out;
    // The cast keeps characters above 127 from reaching tolower as negative values, which it does
    // not accept.
    for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "function name(a, b: T; var c: T): R;" -> result flag, then 1 per var/out.
std::string modesOfHeading(std::string_view heading) {
    std::string lower = lowerCase(heading);
    std::string m(1, lower.starts_with("function") ? '\1' : '\0');
    size_t open = lower.find('(');
    if (open == std::string::npos) return m;
    std::string list = lower.substr(open + 1, lower.find(')') - open - 1);
    size_t start = 0;
    for (;;) {
        size_t end = list.find(';', start);
        std::string group = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string names = group.substr(0, group.find(':'));
        bool isVar = names.find("var ") != std::string::npos || names.find("out ") != std::string::npos;
        // One mode per name: "a, b" has one comma and so adds two.
        m.append(1 + size_t(std::count(names.begin(), names.end(), ',')), isVar ? '\1' : '\0');
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return m;
}

std::string nameOfHeading(std::string_view heading) {
    size_t space = heading.find(' ');
    // A heading without parameters ends its name at the colon or semicolon.
    size_t end = heading.find_first_of("(:;", space + 1);
    std::string name(heading.substr(space + 1, end - space - 1));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return AsciiUpperCase(name);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CompilerDeclaredRoutines() {
    std::vector<std::pair<std::string, std::string>> out;
    // Internal names are passed on as they stand; only names cut from headings are put in upper
    // case.
    for (const auto& r : InternalRoutines) out.emplace_back(std::string(r.InternalName), modesOfHeading(r.Heading));
    // Parameters the compiler adds to a routine (GetArrayLength and the
    // like) are not part of its image declaration: only the heading's are.
    for (const auto& r : StandardRoutines) out.emplace_back(nameOfHeading(r.Heading), modesOfHeading(r.Heading));
    return out;
}
