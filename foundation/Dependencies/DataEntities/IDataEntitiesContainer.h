// SPDX-License-Identifier: MIT
// A data table: its rows, in authored order.
#pragma once

#include <vector>

namespace Dependencies::DataEntities {

template <class T>
class IDataEntitiesContainer {
 public:
  virtual ~IDataEntitiesContainer() = default;
  virtual const std::vector<T>& Entities() const = 0;
};

}  // namespace Dependencies::DataEntities
