#pragma once
// A map that walks its entries in the order their keys were first added, with the lookups of a hash map:
// the game's per-world lookups (a world's buildings and parts by id) are walked in table order wherever they
// are walked. Values are held as they are (mostly borrowed pointers); entries are `std::pair<K, V>`, so
// `for (const auto& [key, value] : map)` and `it->second` read as with the standard maps.
//
// Setting a present key keeps its place; keys are never changed through an iterator. Adding may move the
// entries: iterators and references into the map last until the next addition.
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The key's value, added default-constructed at the end when absent.
    V& operator[](const K& key) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, V{});
        return entries_[it->second].second;
    }
    const V& at(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at: no such key");
        return entries_[it->second].second;
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end()
                                  : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end()
                                  : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t, Hash> index_;
};
