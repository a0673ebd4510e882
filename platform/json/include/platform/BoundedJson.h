// SPDX-License-Identifier: MIT
// The one way JSON from outside the program is parsed: save files, scene, template and settings
// files, the SDK settings file, remote configuration values and HTTP answers. The text is
// checked against a size and a nesting bound before the parser builds anything, so hostile input
// costs at most one linear pass and never a deep tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TypedJson.h"

namespace platform {

/// Deepest nesting of objects and arrays accepted (the root object or array is level 1).
inline constexpr int kMaxJsonDepth = TypedJson::kMaxDepth;
/// Largest JSON text accepted, in bytes: 16 MiB.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{16} * 1024 * 1024;

/// Parses a JSON document; a leading UTF-8 BOM is skipped. Throws JsonError, with a message that
/// starts "malformed JSON: ", for a text larger than kMaxJsonBytes, nesting deeper than
/// kMaxJsonDepth, invalid syntax or UTF-8, and numbers beyond the range of a double.
TypedJson::Json ParseBoundedJson(std::string_view text);

/// The same for answers whose root must be an object: empty, with `error` (when given) set to
/// the reason, for text that ParseBoundedJson refuses or whose root is not an object.
std::optional<TypedJson::Json> TryParseBoundedJsonObject(std::string_view text, std::string* error = nullptr);

}  // namespace platform
