#include "engine/text/Enum.h"

#include <map>
#include <mutex>

namespace engine::detail {

std::string_view InternEnumNumber(long long number) {
    static std::mutex mutex;
    static std::map<long long, std::string> texts;  // nodes never move, so views into them stay valid
    std::lock_guard<std::mutex> lock(mutex);
    auto it = texts.find(number);
    if (it == texts.end()) it = texts.emplace(number, std::to_string(number)).first;
    return it->second;
}

}  // namespace engine::detail
