// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <typeinfo>

namespace platform::scene_detail {

/// The readable name of a type, for messages ("Game::PlayerView").
std::string ReadableName(const std::type_info& type);

}  // namespace platform::scene_detail
