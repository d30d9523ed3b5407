#pragma once
// How a rewarded request of the game is being served: not at all (a plain interstitial), by the rewarded
// advert itself, or by an interstitial standing in because no rewarded advert is ready (`NotReady`) or
// because the interstitial is worth more (`HighEcpm`).
#include <cstdint>
#include <optional>
#include <string_view>

enum class RewardShowType : int32_t { None = 0, Reward = 1, NotReady = 2, HighEcpm = 3 };

inline std::string_view EnumName(RewardShowType type) {
    switch (type) {
        case RewardShowType::None:
            return "None";
        case RewardShowType::Reward:
            return "Reward";
        case RewardShowType::NotReady:
            return "NotReady";
        case RewardShowType::HighEcpm:
            return "HighEcpm";
    }
    return "";
}

template <class E>
std::optional<E> EnumParse(std::string_view text);

template <>
inline std::optional<RewardShowType> EnumParse<RewardShowType>(std::string_view text) {
    for (auto t :
         {RewardShowType::None, RewardShowType::Reward, RewardShowType::NotReady, RewardShowType::HighEcpm})
        if (EnumName(t) == text) return t;
    return std::nullopt;
}
