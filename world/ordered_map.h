#pragma once
// A map that remembers insertion order: walks visit entries in the order they were first
// added, and replacing a value keeps its place. Chunk layers and connection lists are
// walked in document order, which decides space-group and connection-group order.

#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // The value under key, or nullptr.
    const V* Find(const K& key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    V* Find(const K& key) {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    bool Contains(const K& key) const { return index.count(key) != 0; }
    // The value under key, default-made and appended on first use.
    V& operator[](const K& key) {
        const auto [it, added] = index.try_emplace(key, entries.size());
        if (added) entries.emplace_back(key, V{});
        return entries[it->second].second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void reserve(size_t n) {
        entries.reserve(n);
        index.reserve(n);
    }
    void clear() {
        entries.clear();
        index.clear();
    }
    // Entries in insertion order; the container must not grow while one is held.
    std::vector<Entry>& Entries() { return entries; }
    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<K, size_t> index;
};
