/*
 * Makes compiler type names readable with the C++ ABI demangler and cuts off their qualifiers.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string TypeName::Strip(std::string_view qualified) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // For "a::b::C<x::Y>" `start` goes from 0 to 3 to 6; the inner "::" is at depth 1 and is
        // passed over.
        if (depth == 0 && c == ':' && qualified[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(qualified.substr(start));
}

std::string TypeName::Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with `malloc`, hence `std::free`.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && text) ? std::string(text.get()) : std::string(mangled);
}
