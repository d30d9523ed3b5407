/*
 * Decodes a bridge event from JSON into a QuillNativeEvent, tolerating missing and mistyped
 * fields. FromJson parses the text and hands the object to FromDictionary, which fills each field
 * through a typed reader. Those readers share ValueText, which turns a scalar into text first, so
 * a number and the same number in quotes are read alike. A field that cannot be read becomes zero,
 * empty, false or, for the kind, Diagnostic, and the rest of the event still decodes.
 */
#include "publisher/ads/QuillNativeEvent.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "publisher/services/KVLog.h"

namespace {

// The value's text as the bridge wrote it: a string as is, a JSON number or literal as its JSON text.
std::optional<std::string> ValueText(const engine::JsonValue& object, const char* key) {
    // A missing key, a JSON null, an array and an object all come back as nullopt, so the readers
    // treat them alike.
    const engine::JsonValue* v = engine::Json::Find(object, key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (const std::string* s = engine::Json::AsString(*v)) return *s;
    // The capitalised form suits ReadString; ReadBool lowers the case before comparing.
    if (v->is_boolean()) return v->get<bool>() ? std::string("True") : std::string("False");
    if (v->is_number()) return engine::Json::Dump(*v);
    return std::nullopt;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An invariant integer: optional blanks around, an optional sign, decimal digits only.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T out{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12" parses, while "12.5" stops at the dot and is refused.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return out;
}

// A number the integer cannot hold (beyond its range, NaN, infinite) is reported and read as missing; a
// text that is no number at all reads as missing quietly.
template <class T>
T ReadInteger(const engine::JsonValue& object, const char* key) {
    auto text = ValueText(object, key);
    if (!text) return 0;
    // The exact integer parse comes first; the double below serves only to decide whether a
    // failure deserves a warning, and its value is never returned.
    if (auto value = ParseInteger<T>(*text)) return *value;
    std::string_view t = *text;
    while (!t.empty() && IsSpace(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back()))
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double number = 0.0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    bool isNumber =
        !t.empty() && p == t.data() + t.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
    // The upper bound is written as minus the minimum because the int64_t maximum has no exact
    // double, while 2^63 has. For int32_t, "2147483648" equals that bound, so it is logged and
    // read as 0; "1.5" lies inside the range, so it reads as 0 without a warning. On a range error
    // from_chars leaves number at 0.0, which is why ec is tested as well.
    bool outOfRange = ec == std::errc::result_out_of_range || !std::isfinite(number) ||
                      number < static_cast<double>(std::numeric_limits<T>::min()) ||
                      number >= -static_cast<double>(std::numeric_limits<T>::min());
    if (isNumber && outOfRange) {
        Korvel::Bundles::Internal::KVLog::LogW("[QuillAds]", std::string("NativeNumberOutOfRange key=") +
                                                                 key + " value=" + *text +
                                                                 " (out of range, read as missing)");
    }
    return 0;
}

std::string ReadString(const engine::JsonValue& object, const char* key) {
    return ValueText(object, key).value_or("");
}

// True only for the word "true" in any letter case, with blanks ignored. A JSON true arrives here
// as "True" and passes; the number 1 arrives as "1" and reads as false.
bool ReadBool(const engine::JsonValue& object, const char* key) {
    auto text = ValueText(object, key);
    if (!text) return false;
    std::string t;
    for (char c : *text) {
        if (!IsSpace(c)) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return t == "true";
}

QuillNativeEventKind ReadKind(const engine::JsonValue& object) {
    auto text = ValueText(object, "event");
    if (!text) return QuillNativeEventKind::Diagnostic;
    // The loop relies on the kinds being numbered without gaps from 0 and on Diagnostic being the
    // last; a kind added after it would not be found by name. Names must match exactly, including
    // case.
    for (int32_t k = 0; k <= static_cast<int32_t>(QuillNativeEventKind::Diagnostic); ++k) {
        if (EnumName(static_cast<QuillNativeEventKind>(k)) == *text)
            return static_cast<QuillNativeEventKind>(k);
    }
    // A numeric kind is kept even outside the table: "3" gives DisplayFailed, while "42" gives an
    // unnamed kind that IsKnownKind reports as false.
    if (auto number = ParseInteger<int32_t>(*text)) return static_cast<QuillNativeEventKind>(*number);
    return QuillNativeEventKind::Diagnostic;
}

}  // namespace

std::string EnumName(QuillNativeEventKind kind) {
    switch (kind) {
        case QuillNativeEventKind::Loaded:
            return "Loaded";
        case QuillNativeEventKind::LoadFailed:
            return "LoadFailed";
        case QuillNativeEventKind::Displayed:
            return "Displayed";
        case QuillNativeEventKind::DisplayFailed:
            return "DisplayFailed";
        case QuillNativeEventKind::Hidden:
            return "Hidden";
        case QuillNativeEventKind::Clicked:
            return "Clicked";
        case QuillNativeEventKind::ExpiredReloaded:
            return "ExpiredReloaded";
        case QuillNativeEventKind::Rewarded:
            return "Rewarded";
        case QuillNativeEventKind::Diagnostic:
            return "Diagnostic";
    }
    // Reached only by values without an enumerator, since the switch covers each named kind.
    return std::to_string(static_cast<int32_t>(kind));
}

bool IsKnownKind(QuillNativeEventKind kind) {
    auto k = static_cast<int32_t>(kind);
    return k >= 0 && k <= static_cast<int32_t>(QuillNativeEventKind::Diagnostic);
}

std::shared_ptr<QuillNativeEvent> QuillNativeEvent::FromJson(std::string_view json) {
    engine::JsonParseResult parsed = engine::Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) return nullptr;
    return FromDictionary(parsed.value);
}

std::shared_ptr<QuillNativeEvent> QuillNativeEvent::FromDictionary(const engine::JsonValue& o) {
    // Checked again because this method is public and is also called directly for the events
    // nested in a reconcile answer.
    if (!o.is_object()) return nullptr;
    auto e = std::make_shared<QuillNativeEvent>();
    e->kind = ReadKind(o);
    e->generation = ReadInteger<int64_t>(o, "generation");
    e->requestId = ReadString(o, "requestId");
    e->adToken = ReadString(o, "adToken");
    e->oldAdToken = ReadString(o, "oldAdToken");
    e->attemptId = ReadInteger<int64_t>(o, "attemptId");
    e->nativeSequence = ReadInteger<int64_t>(o, "seq");
    e->isRetiredAtNative = ReadBool(o, "retired");
    e->isCancelledAtNative = ReadBool(o, "cancelled");
    // adInfo stays null unless the bridge sent an object, so readers must test it before use.
    if (const engine::JsonValue* info = engine::Json::Find(o, "adInfo"); info && info->is_object())
        e->adInfo = engine::MaxAdInfo::FromDictionary(*info);
    e->errorCode = ReadInteger<int32_t>(o, "errorCode");
    e->errorMessage = ReadString(o, "errorMessage");
    e->mediatedNetworkErrorCode = ReadInteger<int32_t>(o, "mediatedNetworkErrorCode");
    e->mediatedNetworkErrorMessage = ReadString(o, "mediatedNetworkErrorMessage");
    e->rewardLabel = ReadString(o, "rewardLabel");
    e->rewardAmount = ReadInteger<int32_t>(o, "rewardAmount");
    e->detail = ReadString(o, "detail");
    return e;
}

std::string QuillNativeEvent::ToString() const {
    return EnumName(kind) + "(gen=" + std::to_string(generation) + ",req=" + requestId + ",token=" + adToken +
           ",attempt=" + std::to_string(attemptId) + ",seq=" + std::to_string(nativeSequence) + ")";
}
