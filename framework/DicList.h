#pragma once
// Two-way map from a key to a set of values and from each value back to its one key. The build-task list
// binds each worker to the build job it serves with it: a worker serves one job at most.
//
// Every idle worker walks the jobs and the workers of each job every frame, so both directions sit in flat
// hash maps and a key's values in one contiguous list (its members are unique: a value is under one key at
// most). Each value remembers its place in its key's list, so unbinding is O(1): the last value of the list
// moves into the freed place.
#include <cstddef>
#include <vector>

#include "engine/core/FlatHashMap.h"

namespace TK::Util {

template <class TKey, class TValue>
class DicList {
public:
    // A key's values, in no meaningful order.
    using ValueSet = std::vector<TValue>;

    // False, changing nothing, when the value is already bound (to any key).
    bool Add(const TKey& key, const TValue& value) {
        if (valueToKey.Contains(value)) return false;
        Attach(key, value);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return keyToValues.Contains(key); }
    bool ContainsValue(const TValue& value) const { return valueToKey.Contains(value); }

    bool RebindValue(const TValue& value, const TKey& newKey) {
        const Binding* binding = valueToKey.Find(value);
        if (binding == nullptr) return false;
        if (binding->key == newKey) return true;
        Detach(value);
        Attach(newKey, value);
        return true;
    }

    // The key's own list; an empty one (not stored) for an absent key. Do not change the map while walking
    // it: any change may move or reorder the lists.
    const ValueSet& GetValues(const TKey& key) const {
        static const ValueSet empty;
        const ValueSet* values = keyToValues.Find(key);
        return values == nullptr ? empty : *values;
    }
    // The key of a bound value, or TKey{} (null for pointer keys).
    TKey GetKey(const TValue& value) const {
        const Binding* binding = valueToKey.Find(value);
        return binding == nullptr ? TKey{} : binding->key;
    }

    bool Remove(const TKey& key, const TValue& value) {
        const Binding* binding = valueToKey.Find(value);
        if (binding == nullptr || !(binding->key == key)) return false;
        Detach(value);
        return true;
    }
    bool RemoveKey(const TKey& key) {
        const ValueSet* values = keyToValues.Find(key);
        if (values == nullptr) return false;
        for (const TValue& value : *values)
            valueToKey.Erase(value);
        keyToValues.Erase(key);
        return true;
    }
    bool RemoveValue(const TValue& value) {
        if (!valueToKey.Contains(value)) return false;
        Detach(value);
        return true;
    }
    void Clear() {
        keyToValues.Clear();
        valueToKey.Clear();
    }

private:
    struct Binding {
        TKey key{};
        // The value's place in its key's list.
        size_t index = 0;
    };

    void Attach(const TKey& key, const TValue& value) {
        ValueSet& values = keyToValues[key];
        values.push_back(value);
        valueToKey[value] = Binding{key, values.size() - 1};
    }

    // Unbinds a bound value; the key goes once its list is empty.
    void Detach(const TValue& value) {
        const Binding binding = *valueToKey.Find(value);
        ValueSet& values = *keyToValues.Find(binding.key);
        if (binding.index + 1 != values.size()) {
            values[binding.index] = values.back();
            valueToKey.Find(values[binding.index])->index = binding.index;
        }
        values.pop_back();
        if (values.empty()) keyToValues.Erase(binding.key);
        valueToKey.Erase(value);
    }

    engine::FlatHashMap<TKey, ValueSet> keyToValues;
    engine::FlatHashMap<TValue, Binding> valueToKey;
};

}  // namespace TK::Util
