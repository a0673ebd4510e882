// SPDX-License-Identifier: MIT
// A hash dictionary that enumerates its entries in insertion order. Replacing a value keeps
// the entry's place; removing an entry closes the gap.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

template <class TKey, class TValue>
class OrderedDictionary {
 public:
  using key_type = TKey;
  using mapped_type = TValue;
  using Entry = std::pair<TKey, TValue>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedDictionary() = default;
  /// A key given twice keeps its last value, at its first place.
  OrderedDictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  bool ContainsKey(const TKey& key) const { return index_.contains(key); }

  /// The value under key, or nullptr.
  TValue* Find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  /// Throws std::out_of_range when the key is absent.
  TValue& At(const TKey& key) {
    if (TValue* v = Find(key)) return *v;
    throw std::out_of_range("key not found in dictionary");
  }
  const TValue& At(const TKey& key) const {
    if (const TValue* v = Find(key)) return *v;
    throw std::out_of_range("key not found in dictionary");
  }
  bool TryGetValue(const TKey& key, TValue& out) const {
    const TValue* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }

  /// Adds the entry, or replaces the value of an existing key in its place.
  TValue& Set(TKey key, TValue value) {
    if (TValue* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }
  /// Throws std::invalid_argument when the key is present already.
  TValue& Add(TKey key, TValue value) {
    if (ContainsKey(key)) throw std::invalid_argument("an entry with the same key already exists in the dictionary");
    return Set(std::move(key), std::move(value));
  }
  /// True when an entry went away.
  bool Remove(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(entries_.size());
    for (const auto& e : entries_) values.push_back(e.second);
    return values;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  /// Same entries in the same order.
  friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<TKey, std::size_t> index_;
};

}  // namespace platform
