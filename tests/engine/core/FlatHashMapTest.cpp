/*
 * Runs random inserts and erases on FlatHashMap and on a std::map side by side, and requires both
 * to agree after every step and in regular full comparisons. One run uses the default hash and
 * another a hash that forces collisions, because erasing from the middle of a crowded run is where
 * probing can lose keys. A second test covers lookups in an empty map, default insertion and reuse
 * after Clear.
 */
#include "engine/core/FlatHashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace {

// Folds keys onto few homes so runs form, wrap around the end of the table and get erased from the middle.
struct CrowdingHash {
    // Keys 0 to 199 get only the hashes 0, 1 and 2, so up to 200 entries compete for three
    // starting slots.
    size_t operator()(int key) const { return static_cast<size_t>(key % 3); }
};

// Compares in both directions: each model entry must be found in the map, and each walked entry
// must be in the model. The final count catches an entry visited twice.
template <class Map>
void ExpectSameAs(const Map& map, const std::map<int, std::string>& model) {
    ASSERT_EQ(map.size(), model.size());
    for (const auto& [key, value] : model) {
        const std::string* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    size_t walked = 0;
    map.ForEach([&](int key, const std::string& value) {
        ++walked;
        auto it = model.find(key);
        ASSERT_NE(it, model.end()) << key;
        EXPECT_EQ(value, it->second);
    });
    EXPECT_EQ(walked, model.size());
}

template <class Map>
void Churn(Map& map, uint32_t seed) {
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937 rng(seed);
    std::map<int, std::string> model;
    for (int step = 0; step < 4000; ++step) {
        const int key = static_cast<int>(rng() % 200);
        // Two of three outcomes insert and one erases, which keeps the table well filled while
        // entries still come and go.
        switch (rng() % 3) {
            case 0:
            case 1: {
                const std::string value = "v" + std::to_string(step);
                auto [slot, inserted] = map.TryEmplace(key, value);
                EXPECT_EQ(inserted, model.count(key) == 0) << key;
                // A present key keeps its old value, so the model changes only when the map
                // reports an insertion.
                if (inserted) model[key] = value;
                EXPECT_EQ(*slot, model[key]);
                break;
            }
            default:
                // The key may be absent; Erase must then return false, just as the model erases
                // nothing.
                EXPECT_EQ(map.Erase(key), model.erase(key) == 1) << key;
                EXPECT_EQ(map.Find(key), nullptr) << key;
        }
        if (step % 500 == 0) ExpectSameAs(map, model);
    }
    ExpectSameAs(map, model);
}

TEST(FlatHashMapTest, AgreesWithAReferenceMapUnderChurn) {
    engine::FlatHashMap<int, std::string> spread;
    Churn(spread, 7);
    engine::FlatHashMap<int, std::string, CrowdingHash> crowded;
    Churn(crowded, 11);
}

TEST(FlatHashMapTest, EmptyMapAndClear) {
    engine::FlatHashMap<const int*, int> map;
    int a = 0, b = 0;
    EXPECT_EQ(map.Find(&a), nullptr);
    EXPECT_FALSE(map.Erase(&a));
    map[&a] = 1;
    map[&b] += 2;  // absent keys come in default-constructed
    EXPECT_EQ(*map.Find(&b), 2);
    EXPECT_FALSE(map.TryEmplace(&a, 9).second);
    EXPECT_EQ(*map.Find(&a), 1);  // a present key keeps its value
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.Find(&a), nullptr);
    map[&a] = 3;  // usable again after clearing
    EXPECT_EQ(*map.Find(&a), 3);
}

}  // namespace
