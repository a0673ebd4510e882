// SPDX-License-Identifier: MIT
// Marker of a data-table row.
#pragma once

namespace Dependencies::DataEntities {

class IDataEntity {
 protected:
  IDataEntity() = default;
  ~IDataEntity() = default;
  IDataEntity(const IDataEntity&) = default;
  IDataEntity& operator=(const IDataEntity&) = default;
};

}  // namespace Dependencies::DataEntities
