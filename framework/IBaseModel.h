#pragma once
// A row model of the multi-template build lists: it names its own type, so a list can pick the row template
// and recycle rows only into holders of that type.
#include <typeindex>

namespace Tarvik {

class IBaseModel {
public:
    virtual ~IBaseModel() = default;
    virtual std::type_index CachedType() const = 0;
};

}  // namespace Tarvik
