/*
 * Maps C++ field types to JSON and back through one trait whose specialisation is picked at
 * compile time. A Read checks the JSON's shape, returns false on a mismatch, and outside the
 * string form of a colour assigns its target only after the whole value has passed, so a default
 * already in the field survives bad input. Write has no failure result and produces a form that
 * the matching Read accepts. Fixed-size float types share one array reader, and lists recurse into
 * the codec of their element type.
 */
#pragma once
// How serialised field values read from and write to template JSON. Numbers accept any JSON number; vectors
// are arrays ([x, y, z]); colours are [r, g, b, a] (a optional) or "#RRGGBB[AA]"; quaternions are [x, y, z,
// w] or Euler degrees [x, y, z]; rects are [x, y, width, height]; enums are their numbers; lists are arrays.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/store/Json.h"

namespace engine {

// Declared but not defined, so using a field type without a codec stops the build instead of
// failing at run time. The second parameter is the slot where the enable_if specialisations below
// test V.
template <class V, class = void>
struct JsonCodec;

namespace detail {
// `out` must have room for maxCount floats. A non-number halfway through leaves the earlier slots
// already written, which is why callers pass a local array and copy it only on success.
inline bool ReadFloats(const JsonValue& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    count = j.size();
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct JsonCodec<bool> {
    static bool Read(const JsonValue& j, bool& v) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        // Integers count as flags, so 0 reads as false and 2 as true, while 1.0 is a
        // floating-point number and is refused.
        if (j.is_number_integer()) {
            v = j.get<int64_t>() != 0;
            return true;
        }
        return false;
    }
    static JsonValue Write(bool v) { return v; }
};

template <class V>
struct JsonCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const JsonValue& j, V& v) {
        if (!j.is_number()) return false;
        // An integer field refuses 2.5, and also 2.0, rather than dropping the fraction. A float
        // field takes either kind of number.
        if constexpr (std::is_integral_v<V>) {
            if (!j.is_number_integer()) return false;
        }
        v = j.get<V>();
        return true;
    }
    static JsonValue Write(V v) { return v; }
};

template <class V>
struct JsonCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static bool Read(const JsonValue& j, V& v) {
        if (!j.is_number_integer()) return false;
        // The number is cast without checking that it names an enumerator, so code using the enum
        // needs a path for other values.
        v = static_cast<V>(j.get<int64_t>());
        return true;
    }
    static JsonValue Write(V v) { return static_cast<int64_t>(v); }
};

template <>
struct JsonCodec<std::string> {
    static bool Read(const JsonValue& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static JsonValue Write(const std::string& v) { return v; }
};

template <>
struct JsonCodec<Vector2> {
    static bool Read(const JsonValue& j, Vector2& v) {
        float f[2];
        size_t n;
        if (!detail::ReadFloats(j, f, 2, 2, n)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static JsonValue Write(Vector2 v) { return JsonValue::array({v.x, v.y}); }
};

template <>
struct JsonCodec<Vector3> {
    static bool Read(const JsonValue& j, Vector3& v) {
        float f[3];
        size_t n;
        if (!detail::ReadFloats(j, f, 2, 3, n)) return false;
        // A two-element array is accepted as well: [4, 5] becomes (4, 5, 0). The count must be
        // tested because f[2] is unset in that case.
        v = {f[0], f[1], n == 3 ? f[2] : 0.0f};
        return true;
    }
    static JsonValue Write(Vector3 v) { return JsonValue::array({v.x, v.y, v.z}); }
};

template <>
struct JsonCodec<Vector4> {
    static bool Read(const JsonValue& j, Vector4& v) {
        float f[4];
        size_t n;
        if (!detail::ReadFloats(j, f, 4, 4, n)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static JsonValue Write(Vector4 v) { return JsonValue::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct JsonCodec<Quaternion> {
    static bool Read(const JsonValue& j, Quaternion& v) {
        float f[4];
        size_t n;
        if (!detail::ReadFloats(j, f, 3, 4, n)) return false;
        // The element count picks the meaning: [0, 90, 0] is Euler degrees, while [0, 0, 0, 2] is
        // taken as components and scaled to (0, 0, 0, 1). Write emits four components, so its
        // output is never mistaken for angles.
        v = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]).normalized();
        return true;
    }
    static JsonValue Write(Quaternion v) { return JsonValue::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct JsonCodec<Color> {
    static bool Read(const JsonValue& j, Color& v) {
        if (j.is_string()) return Color::TryParseHtmlString(j.get<std::string>(), v);
        float f[4];
        size_t n;
        if (!detail::ReadFloats(j, f, 3, 4, n)) return false;
        // Three elements mean an opaque colour: [1, 0, 0] gets alpha 1.
        v = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
        return true;
    }
    static JsonValue Write(Color v) { return JsonValue::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct JsonCodec<Rect> {
    static bool Read(const JsonValue& j, Rect& v) {
        float f[4];
        size_t n;
        if (!detail::ReadFloats(j, f, 4, 4, n)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static JsonValue Write(const Rect& v) { return JsonValue::array({v.x, v.y, v.width, v.height}); }
};

template <class V>
struct JsonCodec<std::vector<V>> {
    static bool Read(const JsonValue& j, std::vector<V>& v) {
        if (!j.is_array()) return false;
        // Elements collect in a separate list, so one bad entry rejects the whole array and leaves
        // `v` as it was. For a list of ints, [1, "a"] fails without storing the 1.
        std::vector<V> out;
        out.reserve(j.size());
        for (const auto& e : j) {
            V item{};
            if (!JsonCodec<V>::Read(e, item)) return false;
            out.push_back(std::move(item));
        }
        v = std::move(out);
        return true;
    }
    static JsonValue Write(const std::vector<V>& v) {
        // Starting from an explicit array makes an empty list come out as [], which Read accepts;
        // a default JSON value would be null, which it refuses.
        JsonValue a = JsonValue::array();
        for (const auto& e : v)
            a.push_back(JsonCodec<V>::Write(e));
        return a;
    }
};

}  // namespace engine
