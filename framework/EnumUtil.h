#pragma once
// Conversions of split table cells: integer lists and enumeration lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/RefEnum.h"
#include "framework/RefValueParse.h"

namespace TK::Util {

class EnumUtil {
public:
    // Same length; each element a decimal integer, 0 where it does not parse.
    static std::vector<int32_t> ConvertStringArrayToIntArray(const std::vector<std::string_view>& texts) {
        std::vector<int32_t> out;
        out.reserve(texts.size());
        for (std::string_view t : texts)
            out.push_back(refparse::TryParseInt32(t).value_or(0));
        return out;
    }

    // Same length; each element a constant's exact name or a defined number (surrounding blanks ignored).
    // Nothing when any element is neither, together with the offending text in `failed`.
    template <RefEnum T>
    static std::optional<std::vector<T>> ConvertStringArrayToEnumArray(
        const std::vector<std::string_view>& texts, std::string* failed = nullptr) {
        std::vector<T> out;
        out.reserve(texts.size());
        for (std::string_view t : texts) {
            auto value = RefEnumParse<T>(t, false);
            if (!value) {
                if (failed != nullptr) *failed = std::string(t);
                return std::nullopt;
            }
            out.push_back(*value);
        }
        return out;
    }

    // The next constant in declaration order, wrapping to the first after the last.
    template <RefEnum T>
    static T GetNextEnum(T value) {
        const auto& entries = RefEnumInfo<T>::entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].value == value) return entries[(i + 1) % entries.size()].value;
        }
        return entries[0].value;
    }
};

}  // namespace TK::Util
