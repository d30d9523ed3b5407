#pragma once
// Numbers as en-US text, whatever the process locale (dot decimal, comma grouping, "-" sign).
//
// Formats follow the .NET rules the game's texts are written against:
//   standard  "G"/"Gn" general (default: 15 significant digits for double, 7 for float, all digits for
//   integers;
//             exponent form "1E+20" when the exponent is >= the precision or < -4), "R" shortest round-trip,
//             "Fn" fixed, "Nn" fixed with grouping (default 2 decimals), "En" scientific (default 6,
//             "1.5E+003"), "Dn" integer zero-padded, "Xn"/"xn" hexadecimal of the integer's two's complement;
//   custom    "0", "#", ".", "," (grouping; commas just before the point scale by 1000), "%", "E+0"/"e-00",
//             'literal', "literal", \x escapes and "pos;neg;zero" sections: "#0", "#0.0", "##.#", "0.######",
//             "0.#", "00", "#,##0", ".00".
// Digits always come from the exact binary value; the last kept digit is rounded half away from zero (as the
// game's texts round: 2.5 with "#0" is "3", 0.125 with "F2" is "0.13"). A value that rounds to zero prints
// without a sign. NaN prints "NaN", infinities "Infinity" and "-Infinity".
// A bad or unsupported format logs one error line and the value is written with the default format.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// How Round treats a value exactly halfway between two results (and the directed modes).
enum class MidpointRounding : int32_t {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4,
};

std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(uint32_t value, std::string_view format = {});
std::string ToString(uint64_t value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
// "True" / "False".
std::string ToString(bool value);

namespace detail {
std::string SignedToString(int64_t value, int bits, std::string_view format);
std::string UnsignedToString(uint64_t value, int bits, std::string_view format);
}  // namespace detail

// Other integer types (short, long long, size_t, ...); hexadecimal uses the type's own width.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        return detail::SignedToString(static_cast<int64_t>(value), static_cast<int>(sizeof(T) * 8), format);
    } else {
        return detail::UnsignedToString(static_cast<uint64_t>(value), static_cast<int>(sizeof(T) * 8),
                                        format);
    }
}

// Appending forms (no temporary string), used by composite formatting. Return false when the format was bad
// (nothing logged; the value was appended in its default form).
bool AppendNumber(std::string& out, int64_t value, std::string_view format, int bits = 64);
bool AppendNumber(std::string& out, uint64_t value, std::string_view format, int bits = 64);
bool AppendNumber(std::string& out, double value, std::string_view format);
bool AppendNumber(std::string& out, float value, std::string_view format);

// Rounds to `digits` decimals (0..15) the exact value of x, the way the game's rules ask: half to even unless
// told otherwise (2.5 -> 2, 3.5 -> 4, 0.125 to 2 digits -> 0.12; 2.675 is stored below the half and
// gives 2.67). The result is the double nearest the rounded decimal. NaN and infinities pass through.
double Round(double x, int32_t digits = 0, MidpointRounding mode = MidpointRounding::ToEven);
double Round(double x, MidpointRounding mode);
float Round(float x, int32_t digits = 0, MidpointRounding mode = MidpointRounding::ToEven);
float Round(float x, MidpointRounding mode);

}  // namespace engine
