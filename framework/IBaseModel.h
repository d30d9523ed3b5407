#pragma once
// A row model of the multi-template build lists: it names its own type, so a list can pick the row template
// and recycle rows only into holders of that type.
#include <memory>
#include <typeindex>

namespace Tarvik {

class IBaseModel {
public:
    virtual ~IBaseModel() = default;
    virtual std::type_index CachedType() const = 0;
};

// A row for a model the world owns: the list points at it and never owns it.
inline std::shared_ptr<IBaseModel> BorrowedRow(IBaseModel* model) {
    return std::shared_ptr<IBaseModel>(std::shared_ptr<IBaseModel>(), model);
}

}  // namespace Tarvik
