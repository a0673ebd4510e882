// SPDX-License-Identifier: MIT
// A data table has replaced its rows with those of a spreadsheet import.
#pragma once

namespace Dependencies::DataEntities::DataEntityGenerator {

struct RemoteEntityDataRefreshedSignal {};

}  // namespace Dependencies::DataEntities::DataEntityGenerator
