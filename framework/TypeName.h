#pragma once
// A class's own name without its namespace ("CoDelegator" for ::CoDelegator, "AdManager" for
// Publisher::AdManager), as scene objects made for singletons are named and warnings print it.
#include <string>
#include <string_view>
#include <typeinfo>

class TypeName {
public:
    template <class T>
    static std::string Of() {
        static const std::string name = Strip(Demangle(typeid(T).name()));
        return name;
    }

    // "a::b::C<x::Y>" -> "C<x::Y>": drops the namespaces (and enclosing classes) before the last "::" that is
    // not inside template arguments.
    static std::string Strip(std::string_view qualified);
    static std::string Demangle(const char* mangled);
};
