/*
 * Keeps the entries in a linked list, whose order is the one iteration shows, and a hash index
 * from key to list position, which serves the lookups. List iterators stay valid while other
 * entries come and go, which is why the index can store them. Insertions all go through
 * try_emplace, and every change has to leave both containers holding the same keys.
 */
#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

namespace Orlo::Extension {

/// A hash map that keeps its entries in insertion order (replacing a value keeps its
/// place). The library's map functions walk any map in its own order; this is the map
/// they build.
template <typename K, typename V, typename Hash = std::hash<K>, typename Equal = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first value: {{1, 10}, {1, 20}} ends up with the single entry 1 ->
    // 10.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) emplace(entry.first, entry.second);
    }
    // The index holds iterators into its own list, so a member-wise copy would point into the
    // entries of `other`; inserting them again builds matching iterators in the same order.
    OrderedMap(const OrderedMap& other) {
        for (const value_type& entry : other) emplace(entry.first, entry.second);
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            // The copy is complete before this map changes, so an exception while copying leaves
            // the old contents in place.
            OrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // Moving a std::list keeps the iterators to its elements valid, so the moved index still fits
    // the moved entries.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() {
        m_Index.clear();
        m_Entries.clear();
    }

    iterator find(const K& key) {
        auto found = m_Index.find(key);
        return found == m_Index.end() ? end() : found->second;
    }
    const_iterator find(const K& key) const {
        auto found = m_Index.find(key);
        return found == m_Index.end() ? end() : const_iterator(found->second);
    }
    bool contains(const K& key) const { return m_Index.count(key) != 0; }
    std::size_t count(const K& key) const { return m_Index.count(key); }

    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(const K& key) const {
        auto found = m_Index.find(key);
        if (found == m_Index.end()) throw Engine::KeyNotFoundError("The given key was not present in the map.");
        return found->second->second;
    }
    // A missing key is added with a value-initialised V, so reading m[5] on an empty map of int
    // leaves the entry 5 -> 0 behind; find and at look without adding.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <typename... A>
    std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
        auto found = m_Index.find(key);
        // An existing key returns before `args` are used, so a value passed as an rvalue is not
        // moved from; insert_or_assign relies on this.
        if (found != m_Index.end()) return {found->second, false};
        m_Entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<A>(args)...));
        auto added = std::prev(m_Entries.end());
        m_Index.emplace(key, added);
        return {added, true};
    }
    template <typename M>
    std::pair<iterator, bool> emplace(const K& key, M&& value) {
        return try_emplace(key, std::forward<M>(value));
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [at, added] = try_emplace(key, std::forward<M>(value));
        // Forwarding a second time works because `value` is still intact whenever nothing was
        // added; the entry keeps its place.
        if (!added) at->second = std::forward<M>(value);
        return {at, added};
    }

    std::size_t erase(const K& key) {
        auto found = m_Index.find(key);
        if (found == m_Index.end()) return 0;
        m_Entries.erase(found->second);
        // Erases by iterator because `key` may refer to the key inside the list entry that was
        // just destroyed.
        m_Index.erase(found);
        return 1;
    }
    iterator erase(const_iterator at) {
        // The index entry goes first, since at->first lives in the list entry that the next step
        // destroys; `at` must not be end().
        m_Index.erase(at->first);
        return m_Entries.erase(at);
    }

    // Order counts, as the lists are compared pair by pair: 1, 2 and 2, 1 differ even with the
    // same values per key.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.m_Entries == b.m_Entries; }

private:
    std::list<value_type> m_Entries;
    std::unordered_map<K, iterator, Hash, Equal> m_Index;
};

}  // namespace Orlo::Extension
