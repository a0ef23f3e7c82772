#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tf {

// A dictionary by exact string key that enumerates in insertion order. Values never move, so a pointer
// to one stays good for the map's life.
template <class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // False, and the map unchanged, when the key is already present.
    bool TryAdd(std::string key, V value) {
        if (index.contains(key)) return false;
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    void InsertOrAssign(std::string key, V value) {
        if (V* held = Find(key))
            *held = std::move(value);
        else
            TryAdd(std::move(key), std::move(value));
    }
    V* Find(std::string_view key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const V* Find(std::string_view key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return index.contains(key); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::deque<Entry> entries;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index;
};

} // namespace tf
