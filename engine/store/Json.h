#pragma once
// The game's JSON document model: nlohmann's ordered_json (objects keep the order their members were added
// in, which is the order saved records and remote payloads are written in), plus the few entry points the
// game uses so that nothing on the way in or out can throw:
// - Parse never throws; it returns the value and an error text (empty when the text was good). Invalid UTF-8
//   in the input is replaced by U+FFFD before parsing, so a damaged saved string still reads.
// - Dump is compact and replaces invalid UTF-8 in strings instead of throwing.
// - The As/Get readers return an empty optional or the fallback when a value has another type, instead of
//   throwing as nlohmann's get<T>() does.
// Integers keep their full 64 bits: "9007199254740993" reads back as exactly that number.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using JsonValue = nlohmann::ordered_json;

struct JsonParseResult {
    JsonValue value;    // null when the text did not parse
    std::string error;  // empty when the text parsed
    bool ok() const { return error.empty(); }
};

class Json {
public:
    // Deeper nesting is refused: no saved record or payload nests anywhere near this, and writing or freeing
    // a document recurses once per level.
    static constexpr int kMaxDepth = 256;

    static JsonParseResult Parse(std::string_view text);
    // Compact text (indent < 0) or indented text; never throws.
    static std::string Dump(const JsonValue& value, int indent = -1);

    static bool IsValidUtf8(std::string_view text);
    // Each ill-formed sequence becomes U+FFFD; well-formed text is returned unchanged.
    static std::string SanitizeUtf8(std::string_view text);

    // Member of an object, or null when `object` is not an object or has no such member.
    static const JsonValue* Find(const JsonValue& object, std::string_view key);

    // An integer, or a float holding an integral value inside the 64-bit range.
    static std::optional<int64_t> AsInt64(const JsonValue& value);
    // Any number.
    static std::optional<double> AsDouble(const JsonValue& value);
    static std::optional<bool> AsBool(const JsonValue& value);
    static const std::string* AsString(const JsonValue& value);

    // Members of an object with a fallback for a missing member or one of another type.
    static int64_t GetInt64(const JsonValue& object, std::string_view key, int64_t fallback = 0);
    static double GetDouble(const JsonValue& object, std::string_view key, double fallback = 0.0);
    static bool GetBool(const JsonValue& object, std::string_view key, bool fallback = false);
    static std::string GetString(const JsonValue& object, std::string_view key,
                                 std::string_view fallback = {});
};

}  // namespace engine
