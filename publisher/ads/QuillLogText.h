#pragma once
// The text of values in the tiered coordinator's machine-readable log lines: numbers as "0.######" in the
// invariant culture (at most six decimals, no trailing zeros), booleans as True or False.
#include <cstdint>
#include <string>

#include "engine/text/NumberFormat.h"

namespace QuillLogText {

inline std::string Num(double value) {
    return engine::ToString(value, "0.######");
}
inline std::string Bool(bool value) {
    return value ? "True" : "False";
}
inline std::string Int(int64_t value) {
    return std::to_string(value);
}

}  // namespace QuillLogText
