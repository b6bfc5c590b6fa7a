#pragma once
// A map from string keys that walks its entries in the order they were added. The rules text and
// the save rely on that order (new-game set-up and weighted draws walk maps front to back).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V>
class Ordered_Map {
 public:
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  Ordered_Map() = default;
  Ordered_Map(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) insert_or_assign(e.first, e.second);
  }

  // Adds the key with a default value at the end when it is absent.
  V& operator[](const std::string& key) {
    if (V* found = find(key)) return *found;
    return Append(key, V{});
  }
  // Unchecked lookups of the game: a missing key is a data error that aborts the operation.
  V& at(const std::string& key) {
    if (V* found = find(key)) return *found;
    throw std::out_of_range("no entry for key \"" + key + "\"");
  }
  const V& at(const std::string& key) const { return const_cast<Ordered_Map*>(this)->at(key); }

  V* find(const std::string& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* find(const std::string& key) const { return const_cast<Ordered_Map*>(this)->find(key); }
  bool contains(const std::string& key) const { return index_.count(key) > 0; }

  // Replaces the value of a present key in place (keeping its position), else appends.
  V& insert_or_assign(const std::string& key, V value) {
    if (V* found = find(key)) return *found = std::move(value);
    return Append(key, std::move(value));
  }
  // False (and nothing changed) when the key is present.
  bool try_emplace(const std::string& key, V value) {
    if (contains(key)) return false;
    Append(key, std::move(value));
    return true;
  }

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

  bool operator==(const Ordered_Map& o) const { return entries_ == o.entries_; }

 private:
  V& Append(const std::string& key, V value) {
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }

  std::vector<value_type> entries_;
  std::unordered_map<std::string, size_t> index_;
};
