#include "framework/RefValueParse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/NumberParse.h"

namespace refparse {

namespace {

// Length of a white-space sequence at the start (or end) of `s`, 0 when none. Called for every cell of every
// table, so the plain bytes are decided by their first (or last) byte alone.
size_t SpaceAt(std::string_view s, bool fromEnd) {
    if (s.empty()) return 0;
    auto c = static_cast<unsigned char>(fromEnd ? s.back() : s.front());
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') return 1;
    // U+00A0 (C2 A0) and U+3000 (E3 80 80)
    if (fromEnd ? (c != 0xA0 && c != 0x80) : (c != 0xC2 && c != 0xE3)) return 0;
    static constexpr std::string_view kNbsp = "\xC2\xA0";
    static constexpr std::string_view kIdeo = "\xE3\x80\x80";
    for (std::string_view w : {kNbsp, kIdeo}) {
        if (s.size() >= w.size() &&
            (fromEnd ? s.substr(s.size() - w.size()) == w : s.substr(0, w.size()) == w)) {
            return w.size();
        }
    }
    return 0;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    if (text.empty()) return text;
    // Most cells have nothing to trim: a first byte that starts no white space and a last byte that ends
    // none settle it.
    const auto front = static_cast<unsigned char>(text.front());
    const auto back = static_cast<unsigned char>(text.back());
    if (front > ' ' && front != 0xC2 && front != 0xE3 && back > ' ' && back != 0xA0 && back != 0x80) {
        return text;
    }
    while (size_t n = SpaceAt(text, false))
        text.remove_prefix(n);
    while (size_t n = SpaceAt(text, true))
        text.remove_suffix(n);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Integers and flags are read by the engine's en-US parsing once the spreadsheet spaces are trimmed.
std::optional<int32_t> TryParseInt32(std::string_view text) {
    return engine::TryParseInt(Trim(text));
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    return engine::TryParseInt64(Trim(text));
}

std::optional<double> TryParseDouble(std::string_view text) {
    std::string_view t = Trim(text);
    std::string cleaned;
    cleaned.reserve(t.size());
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) cleaned.push_back(t[i++]);
    // Thousands commas are allowed in the integer part only, and never first.
    bool sawDigit = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            cleaned.push_back(c);
            sawDigit = true;
        } else if (c == ',' && sawDigit) {
            continue;
        } else {
            break;
        }
    }
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == ',' || c == ' ') return std::nullopt;
        cleaned.push_back(c);
    }
    if (cleaned.empty() || cleaned == "-") return std::nullopt;
    const char* first = cleaned.data();
    if (*first == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, cleaned.data() + cleaned.size(), value);
    if (ec != std::errc() || ptr != cleaned.data() + cleaned.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> TryParseFloat(std::string_view text) {
    auto d = TryParseDouble(text);
    if (!d) return std::nullopt;
    if (std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> TryParseBool(std::string_view text) {
    return engine::TryParseBool(Trim(text));
}

}  // namespace refparse
