#include "framework/LocalSave.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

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
    // General format with 15 significant digits ("0.3", "1E+20", "1E-05", "NaN", "Infinity").
    return engine::ToString(value);
}

std::optional<double> LocalSave::TextToDouble(std::string_view text) {
    // The game never writes digit grouping: a comma means the text was written in a comma-decimal culture
    // ("1,5" for one and a half), and reading it as fifteen would silently change the saved amount.
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    return engine::TryParseDouble(text);
}

double LocalSave::FloatForJson(float value) {
    // The float's shortest round-trip text read as a double, so 0.1f is written as 0.1 and not
    // 0.10000000149011612.
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::optional<double> shortest = engine::TryParseDouble(engine::ToString(value, "R"));
    if (!shortest || static_cast<float>(*shortest) != value) return static_cast<double>(value);
    return *shortest;
}

std::optional<double> LocalSave::NonFiniteFromJson(const engine::JsonValue& value) {
    if (value.is_null()) return std::numeric_limits<double>::quiet_NaN();
    const std::string* text = engine::Json::AsString(value);
    if (text == nullptr) return std::nullopt;
    std::optional<double> d = TextToDouble(*text);
    if (!d || std::isfinite(*d)) return std::nullopt;  // only the non-finite ones are written as text
    return d;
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
