#include "framework/LocalSave.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace TK::Util {

using engine::PlayerPrefs;

int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}
void LocalSave::SetInt(std::string_view key, int32_t value) {
    PlayerPrefs::SetInt(key, value);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    // The default goes through the saved form too, so it reads exactly as a saved value would.
    const std::string defaultText = DoubleToText(defaultValue);
    const std::optional<double> fallback = TextToDouble(defaultText);
    if (!PlayerPrefs::HasKey(key)) return fallback.value_or(defaultValue);
    const std::string text = PlayerPrefs::GetString(key, defaultText);
    if (std::optional<double> value = TextToDouble(text)) return *value;
    engine::Log::Error("LocalSave: saved double under \"" + std::string(key) + "\" does not read: \"" + text +
                       "\"; using the default");
    return fallback.value_or(defaultValue);
}
void LocalSave::SetDouble(std::string_view key, double value) {
    PlayerPrefs::SetString(key, DoubleToText(value));
}

bool LocalSave::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}
void LocalSave::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}
void LocalSave::DeleteAll() {
    PlayerPrefs::DeleteAll();
}
bool LocalSave::SaveAll() {
    return PlayerPrefs::Save();
}

std::string LocalSave::DoubleToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // General format with 15 significant digits: fixed from 1E-05 up to 15 integer digits, else exponent form
    // with a sign and at least two exponent digits ("1E+20", "1E-05"); to_chars ignores the process locale.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::optional<double> LocalSave::TextToDouble(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == 'i' || text.front() == 'I' ||
        text.front() == 'n' || text.front() == 'N') {
        return std::nullopt;  // from_chars would take "inf" and "nan", which the game never writes
    }
    double value = 0.0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double LocalSave::FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0.0;
    auto parsed = std::from_chars(buffer, result.ptr, shortest);
    if (parsed.ec != std::errc() || static_cast<float>(shortest) != value) return static_cast<double>(value);
    return shortest;
}

std::optional<engine::JsonValue> LocalSave::ReadObject(std::string_view key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;  // absent, empty, or not a string: a new empty collection
    engine::JsonParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        LogDamaged(key, parsed.ok() ? "not a JSON object" : parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

void LocalSave::LogDamaged(std::string_view key, std::string_view what) {
    engine::Log::Error("LocalSave: saved value under \"" + std::string(key) + "\" does not read (" +
                       std::string(what) + "); using an empty one");
}

}  // namespace TK::Util
