#pragma once
// Composite formatting in en-US, the way the game's message texts are written:
//   Format("{0} {1:F1}", "speed", 1.25)      -> "speed 1.3"
//   Format("[{0,-5}]|{1,4}", "ab", 7)        -> "[ab   ]|   7"
//   Format("{{{0}}}", 3)                     -> "{3}"
// Items are {index[,alignment][:format]}; a positive alignment pads on the left, a negative one on the right
// (counted in code points). Arguments: integers, float, double (see NumberFormat.h for the formats), bool
// ("True"/"False"), text, enumerations (their name; "D" gives the number, "X" hexadecimal), DateTime and
// TimeSpan (their patterns), std::optional (nullopt and nullptr print as empty), and any type with a
// `std::string ToString() const` member.
// Format never throws: a malformed item, a missing argument or a bad format logs one error line per call and
// the text shows what it could (a missing argument's item stays as written, a bad number format falls back to
// the default form).
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/DateTime.h"
#include "engine/text/Enum.h"
#include "engine/text/TimeSpan.h"

namespace engine {

template <class T>
concept HasToStringMember = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// One boxed argument of a composite format. It may borrow text from the caller, so it lives only as long as
// the call it is built for.
class FormatArg {
public:
    enum class Kind : int32_t {
        Absent,
        Signed,
        Unsigned,
        Double,
        Float,
        Bool,
        Text,
        Enum,
        DateTime,
        TimeSpan
    };

    FormatArg() = default;
    FormatArg(std::nullopt_t) {}  // NOLINT(google-explicit-constructor)
    FormatArg(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    requires std::same_as<T, bool> FormatArg(T v)
        : kind_(Kind::Bool), i_(v ? 1 : 0) {}  // NOLINT(google-explicit-constructor)
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T v) {  // NOLINT(google-explicit-constructor)
        bits_ = static_cast<int32_t>(sizeof(T) * 8);
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(char c) : kind_(Kind::Text), owned_(1, c) { text_ = owned_; }  // NOLINT
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}                      // NOLINT
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}                        // NOLINT
    FormatArg(const char* s) {                                               // NOLINT
        if (s) {
            kind_ = Kind::Text;
            text_ = s;
        }
    }
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}    // NOLINT
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}  // NOLINT
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : kind_(Kind::Enum) {  // NOLINT(google-explicit-constructor)
        i_ = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(v));
        bits_ = static_cast<int32_t>(sizeof(E) * 8);
        if (auto name = TryEnumName(v)) {
            text_ = *name;
            hasName_ = true;
        }
    }
    FormatArg(const DateTime& v) : kind_(Kind::DateTime), i_(v.Ticks()), dateKind_(v.Kind()) {}  // NOLINT
    FormatArg(const TimeSpan& v) : kind_(Kind::TimeSpan), i_(v.Ticks()) {}                       // NOLINT
    template <class T>
    FormatArg(const std::optional<T>& v) {  // NOLINT(google-explicit-constructor)
        if (v) *this = FormatArg(*v);
    }
    template <class T>
    requires(HasToStringMember<T> && !std::is_convertible_v<const T&, std::string_view> &&
             !std::same_as<T, DateTime> && !std::same_as<T, TimeSpan>) FormatArg(const T& v)
        : kind_(Kind::Text), owned_(v.ToString()) {  // NOLINT(google-explicit-constructor)
        text_ = owned_;
    }

    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o) {
        if (this == &o) return *this;
        kind_ = o.kind_;
        i_ = o.i_;
        u_ = o.u_;
        d_ = o.d_;
        f_ = o.f_;
        bits_ = o.bits_;
        hasName_ = o.hasName_;
        dateKind_ = o.dateKind_;
        owned_ = o.owned_;
        text_ = o.text_.data() == o.owned_.data() && !o.owned_.empty() ? std::string_view(owned_) : o.text_;
        return *this;
    }

    Kind kind() const { return kind_; }
    // Appends the argument written with `format`; false when the format did not suit it (the default form was
    // written instead).
    bool AppendTo(std::string& out, std::string_view format) const;

private:
    Kind kind_ = Kind::Absent;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    float f_ = 0;
    int32_t bits_ = 64;
    bool hasName_ = false;
    DateTimeKind dateKind_ = DateTimeKind::Unspecified;
    std::string_view text_;
    std::string owned_;
};

// Formats with a list of boxed arguments (for callers that collect them at run time).
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
}

}  // namespace engine
