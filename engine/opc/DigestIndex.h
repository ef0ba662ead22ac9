#pragma once

// Where records are in a vector, found by a key each record holds.

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>

namespace engine::opc {

// Positions by a digest of the key, checked against the record's own key: a long join adds
// records with every document, and the index then costs a few bytes each rather than a second
// copy of every key.
template <typename Key> class DigestIndex {
public:
    // `keyAt(position)` is the key of the record at `position`.
    template <typename KeyAt>
    std::optional<std::size_t> find(const Key& key, const KeyAt& keyAt) const {
        for (auto [at, end] = positions_.equal_range(std::hash<Key>{}(key)); at != end; ++at)
            if (keyAt(at->second) == key)
                return at->second;
        return std::nullopt;
    }
    void add(const Key& key, std::size_t position) {
        positions_.emplace(std::hash<Key>{}(key), position);
    }
    void clear() { positions_.clear(); }

private:
    std::unordered_multimap<std::size_t, std::size_t> positions_;
};

} // namespace engine::opc
