#pragma once
// Two-way map from a key to a set of values and from each value back to its one key. The build-task list
// binds each worker to the build job it serves with it: a worker serves one job at most.
#include <unordered_map>
#include <unordered_set>

namespace TK::Util {

template <class TKey, class TValue>
class DicList {
public:
    using ValueSet = std::unordered_set<TValue>;

    // False, changing nothing, when the value is already bound (to any key).
    bool Add(const TKey& key, const TValue& value) {
        if (valueToKey.count(value)) return false;
        keyToValues[key].insert(value);
        valueToKey.emplace(value, key);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return keyToValues.count(key) != 0; }
    bool ContainsValue(const TValue& value) const { return valueToKey.count(value) != 0; }

    bool RebindValue(const TValue& value, const TKey& newKey) {
        auto it = valueToKey.find(value);
        if (it == valueToKey.end()) return false;
        if (it->second == newKey) return true;
        Detach(it->second, value);
        keyToValues[newKey].insert(value);
        it->second = newKey;
        return true;
    }

    // The key's own set; an empty set (not stored) for an absent key. Do not change the map while walking it.
    const ValueSet& GetValues(const TKey& key) const {
        static const ValueSet empty;
        auto it = keyToValues.find(key);
        return it == keyToValues.end() ? empty : it->second;
    }
    // The key of a bound value, or TKey{} (null for pointer keys).
    TKey GetKey(const TValue& value) const {
        auto it = valueToKey.find(value);
        return it == valueToKey.end() ? TKey{} : it->second;
    }

    bool Remove(const TKey& key, const TValue& value) {
        auto it = keyToValues.find(key);
        if (it == keyToValues.end() || !it->second.count(value)) return false;
        Detach(key, value);
        valueToKey.erase(value);
        return true;
    }
    bool RemoveKey(const TKey& key) {
        auto it = keyToValues.find(key);
        if (it == keyToValues.end()) return false;
        for (const auto& value : it->second)
            valueToKey.erase(value);
        keyToValues.erase(it);
        return true;
    }
    bool RemoveValue(const TValue& value) {
        auto it = valueToKey.find(value);
        if (it == valueToKey.end()) return false;
        Detach(it->second, value);
        valueToKey.erase(it);
        return true;
    }
    void Clear() {
        keyToValues.clear();
        valueToKey.clear();
    }

private:
    // Takes the value out of the key's set, and the key out of the map once its set is empty.
    void Detach(const TKey& key, const TValue& value) {
        auto it = keyToValues.find(key);
        if (it == keyToValues.end()) return;
        it->second.erase(value);
        if (it->second.empty()) keyToValues.erase(it);
    }

    std::unordered_map<TKey, ValueSet> keyToValues;
    std::unordered_map<TValue, TKey> valueToKey;
};

}  // namespace TK::Util
