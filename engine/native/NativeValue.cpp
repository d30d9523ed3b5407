/*
 * Reads the stored variant by type: a match gives a copy of the value, a mismatch gives none, or
 * null for an object.
 */
#include "engine/native/NativeValue.h"

namespace engine {

std::optional<bool> NativeValue::AsBool() const {
    if (const bool* v = std::get_if<bool>(&value_)) return *v;
    return std::nullopt;
}

std::optional<int32_t> NativeValue::AsInt() const {
    if (const int32_t* v = std::get_if<int32_t>(&value_)) return *v;
    return std::nullopt;
}

std::optional<int64_t> NativeValue::AsLong() const {
    if (const int64_t* v = std::get_if<int64_t>(&value_)) return *v;
    // An int 7 reads as 7 here, while a long 7 read through AsInt gives none even though it would
    // fit.
    if (const int32_t* v = std::get_if<int32_t>(&value_)) return *v;
    return std::nullopt;
}

std::optional<double> NativeValue::AsDouble() const {
    if (const double* v = std::get_if<double>(&value_)) return *v;
    return std::nullopt;
}

std::optional<std::string> NativeValue::AsString() const {
    if (const std::string* v = std::get_if<std::string>(&value_)) return *v;
    return std::nullopt;
}

NativeObjectPtr NativeValue::AsObject() const {
    if (const NativeObjectPtr* v = std::get_if<NativeObjectPtr>(&value_)) return *v;
    return nullptr;
}

}  // namespace engine
