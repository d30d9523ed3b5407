#pragma once
// Dictionary helpers over the standard map types (std::map, std::unordered_map): a random entry, a
// value or a default, the sum of the values.
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/RandomUtil.h"

namespace TK::Util {

class DictionaryUtil {
public:
    // A uniformly chosen entry; nothing, with the error "Dictionary is null or empty", for an empty one.
    template <class Map>
    static auto GetRandomItem(const Map& map, engine::RandomGenerator& rng = RandomUtil::Rng())
        -> std::optional<std::pair<typename Map::key_type, typename Map::mapped_type>> {
        if (map.empty()) {
            engine::Log::Error("Dictionary is null or empty");
            return std::nullopt;
        }
        auto it = map.begin();
        std::advance(it, rng.Range(0, static_cast<int32_t>(map.size())));
        return std::pair<typename Map::key_type, typename Map::mapped_type>(it->first, it->second);
    }

    template <class Map, class K>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const K& key,
                                                       typename Map::mapped_type fallback = {}) {
        auto it = map.find(key);
        return it != map.end() ? it->second : fallback;
    }

    template <class Map>
    static int64_t Sum(const Map& map) {
        int64_t total = 0;
        for (const auto& [key, value] : map)
            total += value;
        return total;
    }
};

}  // namespace TK::Util
