#pragma once
// The game's only road to saved values: typed get and set over the preference store under plain string keys.
// Every Set writes the store at once (in memory); `SaveAll` flushes it to disk, which the boot object does on
// pause, focus loss and quit.
//
// Encodings on top of the store's int, float and string:
//   flag        int 1 or 0; reads true only for 1 (any other number reads false)
//   double      en-US text in general format with at most 15 significant digits ("0.3", "1E+20")
//   enum        its number; read back without range check
//   list        {"target":[...]}; a non-finite float or double element is the text "NaN", "Infinity" or
//               "-Infinity" (null, as older saves hold it, reads as NaN), so it keeps its place and the
//               others
//   dictionary  {"keys":[...],"values":[...]}; reads the pairs at equal positions, as many as the shorter has
// A missing key gives the default (an empty list or dictionary); a key holding another kind of value gives
// the default too. Saved text that does not read (a damaged double, list or dictionary) gives the default and
// logs an error naming the key; nothing here throws.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/Json.h"

namespace TK::Util {

class LocalSave {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static void SetDouble(std::string_view key, double value);

    template <class E>
    requires std::is_enum_v<E>
    static E GetEnum(std::string_view key, E defaultValue) {
        return static_cast<E>(GetInt(key, static_cast<int32_t>(defaultValue)));
    }
    template <class E>
    requires std::is_enum_v<E>
    static void SetEnum(std::string_view key, E value) { SetInt(key, static_cast<int32_t>(value)); }

    // Elements: int32_t, float, double, bool, std::string or an enum (stored as its number).
    template <class T>
    static std::vector<T> GetList(std::string_view key);
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list);

    template <class K, class V>
    static std::map<K, V> GetDic(std::string_view key);
    template <class K, class V>
    static void SetDic(std::string_view key, const std::map<K, V>& dictionary);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the store to disk. False when it could not be written (logged by the store).
    static bool SaveAll();

    // The text form a double is saved in (15 significant digits, en-US), and its reading.
    static std::string DoubleToText(double value);
    static std::optional<double> TextToDouble(std::string_view text);

private:
    template <class T>
    static engine::JsonValue ToJson(const T& value);
    template <class T>
    static std::optional<T> FromJson(const engine::JsonValue& value);
    // The saved text of a list or dictionary parsed as a JSON object, or null (with an error line) when it is
    // damaged; nullopt with no error for a missing key or an empty string.
    static std::optional<engine::JsonValue> ReadObject(std::string_view key);
    static void LogDamaged(std::string_view key, std::string_view what);
    // The double whose JSON text is the float's shortest text, so a saved 0.1f reads 0.1 and not
    // 0.10000000149011612, and still reads back as the same float.
    static double FloatForJson(float value);
    // A non-finite element as written above; also null, which older saves hold for one, as NaN.
    static std::optional<double> NonFiniteFromJson(const engine::JsonValue& value);
};

template <class T>
engine::JsonValue LocalSave::ToJson(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // JSON has no number for them: the double's own saved text stands in ("NaN", "Infinity").
        if (!std::isfinite(value)) return engine::JsonValue(DoubleToText(static_cast<double>(value)));
    }
    if constexpr (std::is_same_v<T, float>) {
        return engine::JsonValue(FloatForJson(value));
    } else if constexpr (std::is_enum_v<T>) {
        return engine::JsonValue(static_cast<int64_t>(value));
    } else {
        return engine::JsonValue(value);
    }
}

template <class T>
std::optional<T> LocalSave::FromJson(const engine::JsonValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return engine::Json::AsBool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::string* s = engine::Json::AsString(value);
        if (s == nullptr) return std::nullopt;
        return *s;
    } else if constexpr (std::is_floating_point_v<T>) {
        std::optional<double> d = engine::Json::AsDouble(value);
        if (!d) d = NonFiniteFromJson(value);
        if (!d) return std::nullopt;
        return static_cast<T>(*d);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        std::optional<int64_t> i = engine::Json::AsInt64(value);
        if (!i || !std::in_range<Int>(*i)) return std::nullopt;
        return static_cast<T>(static_cast<Int>(*i));
    } else {
        static_assert(sizeof(T) == 0, "LocalSave lists hold numbers, flags, strings and enums");
    }
}

template <class T>
std::vector<T> LocalSave::GetList(std::string_view key) {
    std::optional<engine::JsonValue> object = ReadObject(key);
    if (!object) return {};
    const engine::JsonValue* target = engine::Json::Find(*object, "target");
    if (target == nullptr || !target->is_array()) {
        LogDamaged(key, "list without a \"target\" array");
        return {};
    }
    std::vector<T> list;
    list.reserve(target->size());
    for (const engine::JsonValue& element : *target) {
        std::optional<T> v = FromJson<T>(element);
        if (!v) {
            LogDamaged(key, "list element of another type");
            return {};
        }
        list.push_back(std::move(*v));
    }
    return list;
}

template <class T>
void LocalSave::SetList(std::string_view key, const std::vector<T>& list) {
    engine::JsonValue target = engine::JsonValue::array();
    for (const T& element : list)
        target.push_back(ToJson(element));
    engine::JsonValue object = engine::JsonValue::object();
    object["target"] = std::move(target);
    SetString(key, engine::Json::Dump(object));
}

template <class K, class V>
std::map<K, V> LocalSave::GetDic(std::string_view key) {
    std::optional<engine::JsonValue> object = ReadObject(key);
    if (!object) return {};
    const engine::JsonValue* keys = engine::Json::Find(*object, "keys");
    const engine::JsonValue* values = engine::Json::Find(*object, "values");
    if (keys == nullptr || values == nullptr || !keys->is_array() || !values->is_array()) {
        LogDamaged(key, "dictionary without \"keys\" and \"values\" arrays");
        return {};
    }
    std::map<K, V> dictionary;
    const size_t pairs = std::min(keys->size(), values->size());
    for (size_t i = 0; i < pairs; ++i) {
        std::optional<K> k = FromJson<K>((*keys)[i]);
        std::optional<V> v = FromJson<V>((*values)[i]);
        if (!k || !v) {
            LogDamaged(key, "dictionary entry of another type");
            return {};
        }
        // A repeated key keeps its first value.
        dictionary.emplace(std::move(*k), std::move(*v));
    }
    return dictionary;
}

template <class K, class V>
void LocalSave::SetDic(std::string_view key, const std::map<K, V>& dictionary) {
    engine::JsonValue keys = engine::JsonValue::array();
    engine::JsonValue values = engine::JsonValue::array();
    for (const auto& [k, v] : dictionary) {
        keys.push_back(ToJson(k));
        values.push_back(ToJson(v));
    }
    engine::JsonValue object = engine::JsonValue::object();
    object["keys"] = std::move(keys);
    object["values"] = std::move(values);
    SetString(key, engine::Json::Dump(object));
}

}  // namespace TK::Util

// Game code names it without its library's namespace, as it always has.
using TK::Util::LocalSave;
