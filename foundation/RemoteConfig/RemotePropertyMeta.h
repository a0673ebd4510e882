// SPDX-License-Identifier: MIT
// One remotely tunable field of a remote-configuration asset: its remote key and the field.
#pragma once

#include <string>

#include "platform/TypeDesc.h"

namespace RemoteConfig {

struct RemotePropertyMeta {
  std::string name;
  /// The field's description in the asset's class; lives for the process.
  const platform::MemberInfo* info = nullptr;
};

}  // namespace RemoteConfig
