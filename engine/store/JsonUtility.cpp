#include "engine/store/JsonUtility.h"

#include "engine/core/Log.h"

namespace engine::json_detail {

std::vector<std::string> SplitFieldNames(std::string_view list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(start, end - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n')) {
            name.remove_prefix(1);
        }
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n')) {
            name.remove_suffix(1);
        }
        names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

JsonValue FloatValue(float value) {
    if (!std::isfinite(value)) return JsonValue(nullptr);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    if (ec == std::errc()) {
        // The shortest float text read as a double: the nearest double to a decimal of at most nine digits
        // prints back as that decimal.
        std::from_chars(buffer, end, widened);
    }
    return JsonValue(widened);
}

void LogReadError(std::string_view what) {
    Log::Error("JsonUtility: cannot read the record: " + std::string(what));
}

}  // namespace engine::json_detail
