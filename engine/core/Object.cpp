#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(g_nextInstanceId.fetch_add(1)),
      control_(std::make_shared<detail::ObjectControl>()) {
    control_->object = this;
}

Object::~Object() { control_->object = nullptr; }

}  // namespace engine
