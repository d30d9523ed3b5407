#pragma once
// An open-addressing hash map for small keys (pointers, integers) on hot paths: one flat array of slots,
// power-of-two sized, linear probing from a multiplicative hash, so a lookup is a multiply, a shift and a
// short walk over adjacent slots instead of a division and a chain of nodes. Erasing shifts the following
// run back, so there are no tombstones and lookups never slow down with churn.
//
// Any insertion may move every entry: pointers and references into the map are good only until the next
// insertion (erasing moves entries too). Iteration order is unspecified.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class FlatHashMap {
public:
    struct Slot {
        K key{};
        V value{};
        bool used = false;
    };

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    V* Find(const K& key) {
        if (size_ == 0) return nullptr;
        for (size_t i = Home(key);; i = Next(i)) {
            Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }
    const V* Find(const K& key) const { return const_cast<FlatHashMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The value of the key, inserted default-constructed when absent.
    V& operator[](const K& key) { return *TryEmplace(key).first; }

    // The key's value and whether it was inserted now (with `value`); a present key keeps its value.
    std::pair<V*, bool> TryEmplace(const K& key, V value = V{}) {
        if (V* found = Find(key)) return {found, false};
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].used)
            i = Next(i);
        slots_[i].key = key;
        slots_[i].value = std::move(value);
        slots_[i].used = true;
        ++size_;
        return {&slots_[i].value, true};
    }

    bool Erase(const K& key) {
        if (size_ == 0) return false;
        size_t hole = Home(key);
        while (true) {
            if (!slots_[hole].used) return false;
            if (slots_[hole].key == key) break;
            hole = Next(hole);
        }
        // Backward shift: move each later entry of the run into the hole when its home does not lie
        // between the hole and itself (cyclically), so every entry stays reachable from its home.
        for (size_t i = Next(hole); slots_[i].used; i = Next(i)) {
            const size_t home = Home(slots_[i].key);
            const bool reachable = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (reachable) continue;
            slots_[hole].key = std::move(slots_[i].key);
            slots_[hole].value = std::move(slots_[i].value);
            hole = i;
        }
        slots_[hole] = Slot{};
        --size_;
        return true;
    }

    void Clear() {
        slots_.clear();
        size_ = 0;
        shift_ = kHashBits;
    }

    // Calls fn(key, value) for every entry; fn must not change the map.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& slot : slots_) {
            if (slot.used) fn(slot.key, slot.value);
        }
    }

private:
    static constexpr unsigned kHashBits = 64;
    static constexpr size_t kFirstCapacity = 16;

    size_t Home(const K& key) const {
        // Fibonacci hashing: the top bits of hash x 2^64/phi spread even aligned pointers evenly.
        const uint64_t mixed = static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> shift_);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t capacity = old.empty() ? kFirstCapacity : old.size() * 2;
        slots_.assign(capacity, Slot{});
        unsigned bits = 0;
        while ((size_t{1} << bits) < capacity)
            ++bits;
        shift_ = kHashBits - bits;
        size_ = 0;
        for (Slot& slot : old) {
            if (!slot.used) continue;
            size_t i = Home(slot.key);
            while (slots_[i].used)
                i = Next(i);
            slots_[i].key = std::move(slot.key);
            slots_[i].value = std::move(slot.value);
            slots_[i].used = true;
            ++size_;
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
    unsigned shift_ = kHashBits;
};

}  // namespace engine
