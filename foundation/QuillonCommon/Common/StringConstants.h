// SPDX-License-Identifier: MIT
// Names shared by the common framework.
#pragma once

namespace QuillonCommon::Common {

class StringConstants {
 public:
  static constexpr const char* PLAYER_PREFS_DATA_KEY = "player_prefs_data";
  /// The name the shop framework gives its object pool.
  static constexpr const char* OBJECT_POOL_GO = "object_pool_go";
};

}  // namespace QuillonCommon::Common
