#pragma once
// Something that sorts by one integer of its own (an id or a level), for `IdComparer`.
#include <cstdint>

namespace Tarvik {

class IIntClass {
public:
    virtual ~IIntClass() = default;
    virtual int32_t GetInt() const = 0;
};

}  // namespace Tarvik
