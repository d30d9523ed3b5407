#pragma once
// JSON for plain serialisable records: saved queues, fill histories, adopted remote plans, impression data.
//
// A record lists its fields once, in the order they are written, with ENGINE_JSON_FIELDS in its public part:
//
//     struct PendingEvent {
//         int32_t SchemaVersion = 3;
//         std::string EventName;
//         double TotalRevenue = 0.0;
//         bool Sent = false;
//         ENGINE_JSON_FIELDS(SchemaVersion, EventName, TotalRevenue, Sent)
//     };
//     JsonUtility::ToJson(PendingEvent{})  ->
//     {"SchemaVersion":3,"EventName":"","TotalRevenue":0.0,"Sent":false}
//
// Field types: bool, int32_t, int64_t (and other integers), float, double, std::string, enumerations (written
// as their numbers), nested records, std::vector of any of these, std::optional of any of these (written as
// null when empty). A float is written as the shortest text that reads back as the same 32-bit float (0.0104f
// gives 0.0104), a double as the shortest text of the double. A non-finite number is written as null, since
// JSON has no text for it, and reading null keeps the field's default.
//
// Reading fills the fields present in the text; a missing field, or one whose value has another JSON type,
// keeps the record's default. Text that is not JSON, or JSON that is not an object, gives false (or no
// record) and one error line in the log.
//
// A record may define OnBeforeSerialize() (called on a copy before writing) and OnAfterDeserialize() (called
// after reading), e.g. to keep a dictionary as two parallel lists.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/Json.h"

#define ENGINE_JSON_FIELDS(...)                   \
    static std::string_view JsonFieldNameList() { \
        return #__VA_ARGS__;                      \
    }                                             \
    auto JsonFieldRefs() {                        \
        return std::tie(__VA_ARGS__);             \
    }                                             \
    auto JsonFieldRefs() const {                  \
        return std::tie(__VA_ARGS__);             \
    }

namespace engine {
namespace json_detail {

template <class T>
concept Record = requires(T& t, const T& c) {
    T::JsonFieldNameList();
    t.JsonFieldRefs();
    c.JsonFieldRefs();
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// The names of a record's fields, split once from the text of its ENGINE_JSON_FIELDS list.
std::vector<std::string> SplitFieldNames(std::string_view list);

template <Record T>
const std::vector<std::string>& FieldNames() {
    static const std::vector<std::string> names = SplitFieldNames(T::JsonFieldNameList());
    return names;
}

// The double nearest to the shortest decimal text of `value`, so that the document writer, which prints
// doubles shortest-first, prints that same text.
JsonValue FloatValue(float value);
void LogReadError(std::string_view what);

template <class T>
JsonValue Write(const T& value);

template <Record T>
JsonValue WriteRecordFields(const T& record) {
    JsonValue object = JsonValue::object();
    const auto& names = FieldNames<T>();
    auto refs = record.JsonFieldRefs();
    size_t index = 0;
    std::apply([&](const auto&... field) { ((object[names[index++]] = Write(field)), ...); }, refs);
    return object;
}

template <Record T>
JsonValue WriteRecord(const T& record) {
    if constexpr (requires(T & t) { t.OnBeforeSerialize(); }) {
        T copy = record;
        copy.OnBeforeSerialize();
        return WriteRecordFields(copy);
    } else {
        return WriteRecordFields(record);
    }
}

template <class T>
JsonValue Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return JsonValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        return JsonValue(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? JsonValue(value) : JsonValue(nullptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (IsVector<T>::value) {
        JsonValue array = JsonValue::array();
        for (const auto& element : value)
            array.push_back(Write(element));
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : JsonValue(nullptr);
    } else {
        static_assert(Record<T>,
                      "a JSON record field must be a number, bool, string, enum, record, vector or optional");
        return WriteRecord(value);
    }
}

// Reads `json` into `out`; leaves `out` unchanged when the JSON type does not fit.
template <class T>
void Read(const JsonValue& json, T& out);

template <Record T>
void ReadRecord(const JsonValue& json, T& record) {
    if (!json.is_object()) return;
    const auto& names = FieldNames<T>();
    auto refs = record.JsonFieldRefs();
    size_t index = 0;
    std::apply(
        [&](auto&... field) {
            (([&] {
                 if (const JsonValue* member = Json::Find(json, names[index])) Read(*member, field);
                 ++index;
             }()),
             ...);
        },
        refs);
    if constexpr (requires(T & t) { t.OnAfterDeserialize(); }) record.OnAfterDeserialize();
}

template <class T>
void Read(const JsonValue& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto v = Json::AsBool(json)) out = *v;
    } else if constexpr (std::is_enum_v<T>) {
        if (auto v = Json::AsInt64(json)) {
            if (std::in_range<std::underlying_type_t<T>>(*v)) out = static_cast<T>(*v);
        }
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        if (json.is_number_unsigned()) {
            out = json.get<uint64_t>();
        } else if (auto v = Json::AsInt64(json); v && *v >= 0) {
            out = static_cast<uint64_t>(*v);
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (auto v = Json::AsInt64(json)) {
            if (std::in_range<T>(*v)) out = static_cast<T>(*v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto v = Json::AsDouble(json)) out = static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* s = Json::AsString(json)) out = *s;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return;
        out.clear();
        out.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            Read(element, item);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type item{};
        Read(json, item);
        out = std::move(item);
    } else {
        static_assert(Record<T>,
                      "a JSON record field must be a number, bool, string, enum, record, vector or optional");
        ReadRecord(json, out);
    }
}

}  // namespace json_detail

class JsonUtility {
public:
    template <json_detail::Record T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        return Json::Dump(json_detail::WriteRecord(record), prettyPrint ? 4 : -1);
    }

    template <json_detail::Record T>
    static JsonValue ToValue(const T& record) {
        return json_detail::WriteRecord(record);
    }

    // A fresh record with the fields found in `json`; no record when the text is not a JSON object.
    template <json_detail::Record T>
    static std::optional<T> FromJson(std::string_view json) {
        T record{};
        if (!FromJsonOverwrite(json, record)) return std::nullopt;
        return record;
    }

    // Overwrites the fields of `record` found in `json`; false (record untouched) when the text is not a JSON
    // object.
    template <json_detail::Record T>
    static bool FromJsonOverwrite(std::string_view json, T& record) {
        JsonParseResult parsed = Json::Parse(json);
        if (!parsed.ok()) {
            json_detail::LogReadError(parsed.error);
            return false;
        }
        return FromValue(parsed.value, record);
    }

    template <json_detail::Record T>
    static bool FromValue(const JsonValue& value, T& record) {
        if (!value.is_object()) {
            json_detail::LogReadError(std::string("expected an object, found ") + value.type_name());
            return false;
        }
        json_detail::ReadRecord(value, record);
        return true;
    }
};

}  // namespace engine
