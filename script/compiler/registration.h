// The host's registration interface of the compiler: native routines by
// their Pascal heading, types by a declaration text, constants, global
// variables, classes and interfaces. These are methods of TPSPascalCompiler
// (declared in compiler.h, defined in registration.cpp); they work only
// while a compile is in progress, which in practice means from inside the
// compiler's OnUses callback for the unit "SYSTEM". Every compile starts
// again from the standard library, so the host registers on every compile.
//
// This header adds the small helpers that go with the interface.
#pragma once

#include "script/compiler/compiler.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// The raw little-endian bytes of a number as a string (the host's way to
// build binary import texts).
template <class T>
std::string RawBytesOf(T value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, long double>, "use ExtendedBytesOf");
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}
// Extended is stored in its 10 significant bytes.
std::string ExtendedBytesOf(long double value);
