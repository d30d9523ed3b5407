/*
 * Wraps the JSON library so that bad input yields an error text, an empty optional or a fallback.
 * Parse repairs the UTF-8 if needed, then feeds the parser's events through DomBuilder, which
 * builds the tree and limits its depth. ReadSequence is the one judge of UTF-8 for both checking
 * and repairing. The Get readers are built from Find and the matching As reader.
 */
#include "engine/store/Json.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Builds the document with nlohmann's own DOM builder, but keeps the parse error as text instead of throwing,
// and refuses documents nested deeper than Json::kMaxDepth.
class DomBuilder : public nlohmann::detail::json_sax_dom_parser<JsonValue> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<JsonValue>;
    // The false turns off exceptions in the base builder.
    explicit DomBuilder(JsonValue& root) : Base(root, false) {}

    // Enter runs first, so a level that is too deep never reaches the base; returning false makes
    // the parser stop.
    bool start_object(std::size_t len) { return Enter() && Base::start_object(len); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t len) { return Enter() && Base::start_array(len); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/, const Exception& ex) {
        // Keeps the first message only, and returning false ends the parse.
        if (error_.empty()) error_ = ex.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    bool Enter() {
        // Objects and arrays count alike: level 256 is still accepted, level 257 is refused.
        if (++depth_ > Json::kMaxDepth) {
            if (error_.empty()) {
                error_ = "document nested deeper than " + std::to_string(Json::kMaxDepth) + " levels";
            }
            return false;
        }
        return true;
    }

    int depth_ = 0;
    std::string error_;
};

// Reads the UTF-8 sequence starting at text[i] against the Unicode table of well-formed byte sequences (no
// overlong forms, no surrogates, nothing above U+10FFFF). Returns its length and whether it is well-formed;
// an ill-formed one spans its longest valid beginning (at least one byte), so each damaged character becomes
// one replacement character, and a stray byte after it another.
size_t ReadSequence(std::string_view text, size_t i, bool& wellFormed) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    wellFormed = true;
    if (b0 < 0x80) return 1;
    size_t len = 0;
    // Only the second byte can have a narrower range. E0 80 would be overlong, ED A0 a surrogate
    // and F4 90 above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        // Bytes 80 to C1 and F5 to FF cannot start a sequence.
        wellFormed = false;
        return 1;
    }
    for (size_t k = 1; k < len; ++k) {
        const bool fits =
            i + k < text.size() && byte(i + k) >= (k == 1 ? lo : 0x80) && byte(i + k) <= (k == 1 ? hi : 0xBF);
        if (!fits) {
            wellFormed = false;
            // In E2 82 41 the third byte does not fit, so 2 is returned and 41 is read next as a
            // character of its own. Text that ends too early stops here as well.
            return k;
        }
    }
    return len;
}

}  // namespace

JsonParseResult Json::Parse(std::string_view text) {
    JsonParseResult result;
    // Declared outside the block because `text` may point into it until parsing is done.
    std::string cleaned;
    if (!IsValidUtf8(text)) {
        cleaned = SanitizeUtf8(text);
        text = cleaned;
    }
    DomBuilder builder(result.value);
    const bool ok = JsonValue::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || builder.is_errored()) {
        // The error must not stay empty, since ok() judges by it alone.
        result.error = builder.error().empty() ? "unreadable JSON" : builder.error();
        // Drops the partly built tree, so a failed parse leaves null.
        result.value = nullptr;
    }
    return result;
}

std::string Json::Dump(const JsonValue& value, int indent) {
    return value.dump(indent, ' ', false, JsonValue::error_handler_t::replace);
}

bool Json::IsValidUtf8(std::string_view text) {
    bool wellFormed = true;
    for (size_t i = 0; i < text.size() && wellFormed;)
        i += ReadSequence(text, i, wellFormed);
    return wellFormed;
}

std::string Json::SanitizeUtf8(std::string_view text) {
    std::string out;
    // A replacement takes three bytes and may stand for a single one, so the output can outgrow
    // the input; the spare 8 bytes cover a few of these.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        bool wellFormed = true;
        const size_t len = ReadSequence(text, i, wellFormed);
        if (wellFormed) {
            out.append(text.substr(i, len));
        } else {
            out.append("\xEF\xBF\xBD");
        }
        // The length is at least 1 even for a bad byte, so the loop always moves on.
        i += len;
    }
    return out;
}

// Searches the members one by one in their stored order. The pointer leads into `object` and is
// good only while that document is alive and unchanged.
const JsonValue* Json::Find(const JsonValue& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    for (const auto& [name, member] : object.items()) {
        if (name == key) return &member;
    }
    return nullptr;
}

std::optional<int64_t> Json::AsInt64(const JsonValue& value) {
    // Must come before the integer test, which is also true for unsigned values:
    // 9223372036854775808 would turn negative there instead of being refused here.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // -2^63 is representable, 2^63 is not.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<int64_t>(d);
    }
    // Text is not converted, so "12" in quotes gives nothing.
    return std::nullopt;
}

std::optional<double> Json::AsDouble(const JsonValue& value) {
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (value.is_number_unsigned()) return static_cast<double>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<int64_t>());
    if (value.is_number_float()) return value.get<double>();
    return std::nullopt;
}

std::optional<bool> Json::AsBool(const JsonValue& value) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

const std::string* Json::AsString(const JsonValue& value) {
    // Points at the string inside `value` without copying it.
    return value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
}

int64_t Json::GetInt64(const JsonValue& object, std::string_view key, int64_t fallback) {
    const JsonValue* member = Find(object, key);
    if (!member) return fallback;
    // A member of the wrong type ends up like a missing one: 3.0 reads as 3, while 3.5 gives the
    // fallback.
    return AsInt64(*member).value_or(fallback);
}

double Json::GetDouble(const JsonValue& object, std::string_view key, double fallback) {
    const JsonValue* member = Find(object, key);
    if (!member) return fallback;
    return AsDouble(*member).value_or(fallback);
}

bool Json::GetBool(const JsonValue& object, std::string_view key, bool fallback) {
    const JsonValue* member = Find(object, key);
    if (!member) return fallback;
    return AsBool(*member).value_or(fallback);
}

std::string Json::GetString(const JsonValue& object, std::string_view key, std::string_view fallback) {
    const JsonValue* member = Find(object, key);
    const std::string* text = member ? AsString(*member) : nullptr;
    // Returns a copy that can outlive the document. An empty string that is present is returned as
    // it is, not replaced by the fallback.
    return text ? *text : std::string(fallback);
}

}  // namespace engine
