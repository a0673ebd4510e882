// SPDX-License-Identifier: MIT
// A dictionary that two serializers can store. For all code it is an ordinary dictionary
// (insertion-ordered); for a serializer that keeps only plain fields and arrays, it copies its
// entries into two parallel arrays before serialization (OnBeforeSerialize) and rebuilds them
// after deserialization (OnAfterDeserialize); the save-file JSON sees it as a dictionary and
// writes only its entries.
//
// SerializableDictionary<TKey, TValue> keeps the values in m_Values as they are;
// SerializableDictionary<TKey, TValue, TValueStorage> wraps each value in a TValueStorage, a
// record derived from SerializableDictionaryStorage<TValue> whose `data` holds it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionaryBase.h"
#include "foundation/QuillonCommon/Common/Types/SerializableDictionaryStorage.h"
#include "platform/TypeDesc.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace QuillonCommon::Common::Types {

template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase {
  static constexpr bool kWrapped = !std::is_same_v<TValueStorage, TValue>;
  static_assert(!kWrapped || std::is_base_of_v<SerializableDictionaryStorage<TValue>, TValueStorage>,
                "the storage form needs a record derived from SerializableDictionaryStorage<TValue>");

 public:
  using key_type = TKey;
  using mapped_type = TValue;
  using Pair = std::pair<TKey, TValue>;
  using InnerDictionary = Dictionary<TKey, TValue>;
  using const_iterator = typename InnerDictionary::const_iterator;

  SerializableDictionary() = default;
  /// A copy of the given dictionary.
  explicit SerializableDictionary(InnerDictionary dictionary) : m_Dictionary(std::move(dictionary)) {}
  SerializableDictionary(std::initializer_list<Pair> entries) : m_Dictionary(entries) {}

  // The dictionary, forwarded to the inner one.

  /// The indexer read: throws std::out_of_range for a missing key.
  const TValue& At(const TKey& key) const { return m_Dictionary.At(key); }
  TValue& At(const TKey& key) { return m_Dictionary.At(key); }
  /// The indexer write: adds the entry or replaces the value.
  void Set(TKey key, TValue value) { m_Dictionary.Set(std::move(key), std::move(value)); }
  std::vector<TKey> Keys() const { return m_Dictionary.Keys(); }
  std::vector<TValue> Values() const { return m_Dictionary.Values(); }
  bool ContainsKey(const TKey& key) const { return m_Dictionary.ContainsKey(key); }
  /// Throws std::invalid_argument when the key is present already.
  void Add(TKey key, TValue value) { m_Dictionary.Add(std::move(key), std::move(value)); }
  void Add(const Pair& pair) { m_Dictionary.Add(pair.first, pair.second); }
  /// True when an entry went away.
  bool Remove(const TKey& key) { return m_Dictionary.Remove(key); }
  /// Removes the entry only when the key holds that value.
  bool Remove(const Pair& pair) { return Contains(pair) && m_Dictionary.Remove(pair.first); }
  bool Contains(const Pair& pair) const {
    const TValue* v = m_Dictionary.Find(pair.first);
    return v != nullptr && *v == pair.second;
  }
  bool TryGetValue(const TKey& key, TValue& value) const { return m_Dictionary.TryGetValue(key, value); }
  std::size_t Count() const { return m_Dictionary.Count(); }
  bool IsReadOnly() const { return false; }
  void Clear() { m_Dictionary.Clear(); }
  const_iterator begin() const { return m_Dictionary.begin(); }
  const_iterator end() const { return m_Dictionary.end(); }

  /// Clears the entries, then writes every given pair in order (a key seen twice keeps its last value).
  template <class Range>
  void CopyFrom(const Range& pairs) {
    m_Dictionary.Clear();
    for (const auto& [key, value] : pairs) m_Dictionary.Set(key, value);
  }

  /// Before a plain-field serializer stores the object: the entries, in order, into m_Keys and m_Values.
  void OnBeforeSerialize() {
    const std::size_t n = m_Dictionary.Count();
    m_Keys.emplace(n);
    m_Values.emplace(n);
    std::size_t i = 0;
    for (const auto& [key, value] : m_Dictionary) {
      (*m_Keys)[i] = key;
      SetValue(*m_Values, i, value);
      ++i;
    }
  }

  /// After a plain-field serializer filled m_Keys and m_Values: the entries rebuilt from them
  /// (a repeated key keeps its later value) and both arrays dropped. When either array is absent
  /// or their lengths differ, nothing changes.
  void OnAfterDeserialize() {
    if (!m_Keys || !m_Values || m_Keys->size() != m_Values->size()) return;
    m_Dictionary.Clear();
    for (std::size_t i = 0; i < m_Keys->size(); ++i) m_Dictionary.Set((*m_Keys)[i], GetValue(*m_Values, i));
    m_Keys.reset();
    m_Values.reset();
  }

  TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const {
    if constexpr (kWrapped)
      return storage[i].data;
    else
      return storage[i];
  }
  void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) const {
    if constexpr (kWrapped) {
      storage[i] = TValueStorage{};
      storage[i].data = value;
    } else {
      storage[i] = value;
    }
  }

  /// "QuillonCommon.Common.Types.SerializableDictionary<key tag, value tag>" (with the storage
  /// record's tag as a third argument for the storage form).
  static std::string TypeTag() {
    std::vector<std::string> args{platform::TypeOf<TKey>().Tag(), platform::TypeOf<TValue>().Tag()};
    if constexpr (kWrapped) args.push_back(platform::TypeOf<TValueStorage>().Tag());
    return platform::TypeTags::Generic(kTypeName, args);
  }

  static constexpr const char* kTypeName = "QuillonCommon.Common.Types.SerializableDictionary";

  friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
    return a.m_Dictionary == b.m_Dictionary;
  }

  /// The serialized keys: present only between OnBeforeSerialize and a rebuild.
  std::optional<std::vector<TKey>> m_Keys;
  /// The serialized values, parallel to m_Keys.
  std::optional<std::vector<TValueStorage>> m_Values;

 private:
  InnerDictionary m_Dictionary;
};

}  // namespace QuillonCommon::Common::Types
