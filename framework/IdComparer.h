#pragma once
// Orders elements by the integer they give through `IIntClass`, smallest first. Works on the elements or on
// pointers to them (a null pointer sorts first).
#include <cstdint>
#include <type_traits>

#include "framework/IIntClass.h"

namespace Tarvik {

template <class T>
class IdComparer {
public:
    bool operator()(const T& a, const T& b) const { return Key(a) < Key(b); }

private:
    static int64_t Key(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            return v == nullptr ? INT64_MIN
                                : static_cast<int64_t>(static_cast<const IIntClass*>(v)->GetInt());
        } else {
            return static_cast<const IIntClass&>(v).GetInt();
        }
    }
};

}  // namespace Tarvik
