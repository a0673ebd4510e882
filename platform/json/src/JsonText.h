// SPDX-License-Identifier: MIT
// Text forms shared by the JSON writer and reader.
#pragma once

#include <string>

#include "platform/TypeDesc.h"

namespace platform {

inline constexpr const char* kNaNText = "NaN";
inline constexpr const char* kInfinityText = "Infinity";
inline constexpr const char* kNegativeInfinityText = "-Infinity";

/// A dictionary key as a JSON member name: text as it is, integers in decimal, enums by name
/// (in decimal for a value without a name).
std::string KeyText(const TypeDesc& type, const void* key);

}  // namespace platform
