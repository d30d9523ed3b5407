#pragma once
// Values that cross the native boundary: arguments and returns of native calls, boxed as the platform boxes
// them. An empty value is the platform's null (and the result of a method without a return).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;
using NativeObjectPtr = std::shared_ptr<NativeObject>;

class NativeValue {
public:
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, NativeObjectPtr>;

    NativeValue() = default;
    NativeValue(std::nullptr_t) {}                          // NOLINT(google-explicit-constructor)
    NativeValue(bool v) : value_(v) {}                      // NOLINT(google-explicit-constructor)
    NativeValue(int32_t v) : value_(v) {}                   // NOLINT(google-explicit-constructor)
    NativeValue(int64_t v) : value_(v) {}                   // NOLINT(google-explicit-constructor)
    NativeValue(double v) : value_(v) {}                    // NOLINT(google-explicit-constructor)
    NativeValue(std::string v) : value_(std::move(v)) {}    // NOLINT(google-explicit-constructor)
    NativeValue(const char* v) : value_(std::string(v)) {}  // NOLINT(google-explicit-constructor)
    NativeValue(NativeObjectPtr v) {                        // NOLINT(google-explicit-constructor)
        if (v) value_ = std::move(v);
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
    bool IsLong() const { return std::holds_alternative<int64_t>(value_); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsObject() const { return std::holds_alternative<NativeObjectPtr>(value_); }

    // Typed reads; none when the value holds another type (an int widens to a long, no other conversion).
    std::optional<bool> AsBool() const;
    std::optional<int32_t> AsInt() const;
    std::optional<int64_t> AsLong() const;
    std::optional<double> AsDouble() const;
    std::optional<std::string> AsString() const;
    NativeObjectPtr AsObject() const;

    const Storage& storage() const { return value_; }

private:
    Storage value_;
};

using NativeArgs = std::vector<NativeValue>;

// What the native side raised instead of returning: its class name (as the platform spells it) and message.
struct NativeError {
    std::string type;
    std::string message;
    std::string ToString() const { return type + ": " + message; }
};

// Outcome of one native call. Never thrown: a failed call is a result with `ok` false.
struct NativeResult {
    bool ok = true;
    NativeValue value;
    NativeError error;

    static NativeResult Ok(NativeValue v = {}) { return NativeResult{true, std::move(v), {}}; }
    static NativeResult Fail(std::string type, std::string message) {
        return NativeResult{false, {}, NativeError{std::move(type), std::move(message)}};
    }
};

// Error type names the registry uses for its own failures.
inline constexpr const char* kNativeClassNotFound = "ClassNotFoundException";
inline constexpr const char* kNativeNoSuchMethod = "NoSuchMethodError";
inline constexpr const char* kNativeDisposed = "IllegalStateException";

}  // namespace engine
