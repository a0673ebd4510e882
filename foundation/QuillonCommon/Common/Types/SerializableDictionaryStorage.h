// SPDX-License-Identifier: MIT
// The record that holds one value in the storage form of SerializableDictionary.
#pragma once

#include <string>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionaryBase.h"
#include "platform/TypeOf.h"
#include "platform/TypeTags.h"

namespace QuillonCommon::Common::Types {

template <class T>
struct SerializableDictionaryStorage : SerializableDictionaryBase::Storage {
  T data{};

  static void Describe(platform::ClassBuilder<SerializableDictionaryStorage>& c) {
    c.Name(platform::TypeTags::Generic(
               platform::TypeTags::Nested("QuillonCommon.Common.Types.SerializableDictionary", "Storage"),
               {platform::TypeOf<T>().Tag()}),
           "QuillonCommon");
    c.Field("data", &SerializableDictionaryStorage::data);
  }
};

}  // namespace QuillonCommon::Common::Types
