/*
 * Turns text into integers, floating-point numbers, flags and hexadecimal values without
 * consulting the locale. The public functions are thin wrappers: the decimal integer ones
 * instantiate ParseInteger, the floating ones ParseFloating, and both trim blanks and take the
 * sign off before std::from_chars sees the digits. Failure travels as an empty optional; the forms
 * with an out parameter pass that optional through Assign, which turns it into a bool. No state is
 * kept between calls, so their order does not matter.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

bool IsNumberBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Blanks and NULs may be mixed at the end, but a NUL before the number stays and makes the parse
// fail. The result is a view into the caller's text.
std::string_view TrimNumberBlanks(std::string_view s) {
    while (!s.empty() && IsNumberBlank(s.front()))
        s.remove_prefix(1);
    // Trailing NUL characters are tolerated like blanks.
    while (!s.empty() && (IsNumberBlank(s.back()) || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads the digits as an unsigned 64-bit magnitude and applies the sign afterwards, so the range
// check happens before narrowing to T.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string_view s = TrimNumberBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Blank text and a lone sign both end here.
    if (s.empty()) return std::nullopt;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::numeric_limits<T>::is_signed) {
        const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (negative) {
            // The negative range reaches one further than the positive: for int32_t, 2147483648 is
            // accepted after a minus and rejected without one.
            if (magnitude > maxPositive + 1) return std::nullopt;
            // Subtracting one before negating keeps the lowest value in range: for int64_t, 2^63
            // becomes 2^63-1, then -(2^63-1), then -2^63. For "-0" the unsigned subtraction wraps,
            // the cast gives -1, and -(-1) - 1 is 0.
            return static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
        }
        if (magnitude > maxPositive) return std::nullopt;
        return static_cast<T>(magnitude);
    } else {
        if (negative) {
            // Unsigned types take a minus only before zero, so "-0" gives 0 and "-1" fails.
            if (magnitude != 0) return std::nullopt;
            return T(0);
        }
        if (magnitude > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(magnitude);
    }
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    std::string_view s = TrimNumberBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    const T inf = std::numeric_limits<T>::infinity();
    if (EqualsAsciiIgnoreCase(s, "infinity") || s == "\xE2\x88\x9E") return negative ? -inf : inf;
    // A sign before NaN is accepted and dropped.
    if (EqualsAsciiIgnoreCase(s, "nan")) return std::numeric_limits<T>::quiet_NaN();

    // Canonical form "[-]digits[.digits][e[-]digits]" for from_chars; grouping commas dropped.
    std::string canonical;
    canonical.reserve(s.size() + 2);
    if (negative) canonical.push_back('-');
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    int64_t firstNonZeroPlace = 0;  // decimal position of the first non-zero digit, for overflow decisions
    bool seenNonZero = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            canonical.push_back(c);
            ++intDigits;
            if (c != '0' && !seenNonZero) seenNonZero = true;
            // Counts integer digits from the first non-zero one: "0123" gives 3. The fraction loop
            // counts down instead, so "0.001" gives -2.
            if (seenNonZero) ++firstNonZeroPlace;
        } else if (c == ',' && intDigits > 0) {
            // Group sizes are not checked, so "1,23" reads as 123; a comma before the first digit
            // ends the scan and the parse fails.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        if (intDigits == 0) canonical.push_back('0');
        canonical.push_back('.');
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            canonical.push_back(s[i]);
            ++fracDigits;
            if (!seenNonZero) {
                if (s[i] != '0') {
                    seenNonZero = true;
                } else {
                    --firstNonZeroPlace;
                }
            }
        }
    }
    // A lone "." or an exponent with no digits before it is not a number.
    if (intDigits == 0 && fracDigits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        size_t start = i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // Stops growing once it reaches 100000, so it stays at or below 999999 and a very long
            // exponent cannot overflow.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
        canonical.push_back('e');
        canonical.append(std::to_string(exponent));
    }
    if (i != s.size()) return std::nullopt;
    // Zero digits make zero whatever the exponent, and a minus survives as -0.
    if (!seenNonZero) return negative ? -T(0) : T(0);
    T value{};
    auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // from_chars reports the same error for too large and too small, so the decimal position
    // decides: "1e400" gives 1 + 400, above 0, and infinity; "1e-400" gives 1 - 400 and a signed
    // zero.
    if (ec == std::errc::result_out_of_range) {
        bool huge = firstNonZeroPlace + exponent > 0;
        if (huge) return negative ? -inf : inf;
        return negative ? -T(0) : T(0);
    }
    if (ec != std::errc() || end != canonical.data() + canonical.size()) return std::nullopt;
    return value;
}

// Writes out only on success, so a caller can preload it with a default.
template <class T>
bool Assign(std::optional<T> parsed, T& out) {
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace

std::optional<int32_t> TryParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<uint32_t> TryParseUInt(std::string_view text) {
    return ParseInteger<uint32_t>(text);
}
std::optional<uint64_t> TryParseUInt64(std::string_view text) {
    return ParseInteger<uint64_t>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    std::string_view s = TrimNumberBlanks(text);
    if (EqualsAsciiIgnoreCase(s, "true")) return true;
    if (EqualsAsciiIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

std::optional<uint64_t> TryParseHex(std::string_view text) {
    std::string_view s = TrimNumberBlanks(text);
    if (s.empty()) return std::nullopt;
    uint64_t value = 0;
    // With base 16, "0x1" is read as 0 and stops at the "x", so the end check rejects it. Values
    // needing more than 64 bits fail through ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// One argument selects the optional overload above, so this does not call itself.
bool TryParseInt(std::string_view text, int32_t& out) {
    return Assign(TryParseInt(text), out);
}
bool TryParseInt64(std::string_view text, int64_t& out) {
    return Assign(TryParseInt64(text), out);
}
bool TryParseDouble(std::string_view text, double& out) {
    return Assign(TryParseDouble(text), out);
}
bool TryParseFloat(std::string_view text, float& out) {
    return Assign(TryParseFloat(text), out);
}
bool TryParseBool(std::string_view text, bool& out) {
    return Assign(TryParseBool(text), out);
}

}  // namespace engine
