// SPDX-License-Identifier: MIT
// The non-generic root of the serializable dictionaries.
#pragma once

#include "platform/OrderedDictionary.h"

namespace QuillonCommon::Common::Types {

class SerializableDictionaryBase {
 public:
  /// Empty base of the records that wrap each value in the storage form of the dictionary.
  struct Storage {};

  /// The inner dictionary: a hash dictionary that enumerates in insertion order.
  template <class TKey, class TValue>
  using Dictionary = platform::OrderedDictionary<TKey, TValue>;

 protected:
  SerializableDictionaryBase() = default;
  ~SerializableDictionaryBase() = default;
  SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
  SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;
  SerializableDictionaryBase(SerializableDictionaryBase&&) = default;
  SerializableDictionaryBase& operator=(SerializableDictionaryBase&&) = default;
};

}  // namespace QuillonCommon::Common::Types
