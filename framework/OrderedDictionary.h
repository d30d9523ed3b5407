#pragma once
// A dictionary that enumerates its entries in the order they were first added, as every table walk, world
// filter and ordered list of the game expects. Replacing the value of a key keeps the key's place.
// Values are held by pointer, so references and pointers to them stay valid while the dictionary grows.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
public:
    using Entry = std::pair<K, std::unique_ptr<V>>;

    // Adds the value under the key, or replaces the value of a present key in place.
    V& Set(K key, std::unique_ptr<V> value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (!added) {
            entries_[it->second].second = std::move(value);
            return *entries_[it->second].second;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return *entries_.back().second;
    }

    V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Makes room for `count` entries in all, so that filling a dictionary of known size allocates once.
    void Reserve(size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Walks key/value pairs in insertion order: `for (const auto& [key, row] : map)` gives the row pointer.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, Hash> index_;
};
