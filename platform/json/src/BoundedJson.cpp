// SPDX-License-Identifier: MIT
#include "platform/BoundedJson.h"

#include <string>

#include <fmt/format.h>

namespace platform {
namespace {

// Depth of objects and arrays, counted before parsing so that hostile nesting never reaches the
// tree builder (deep trees are expensive to copy and destroy).
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char ch : text) {
    // Brackets inside a string are text, so {"a": "[[["} has depth 1. A quote after a backslash
    // does not end the string.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '{' || ch == '[') {
      // Exactly kMaxJsonDepth levels pass; one more opening bracket throws.
      if (++depth > kMaxJsonDepth)
        throw JsonError(fmt::format("malformed JSON: nested deeper than {} levels", kMaxJsonDepth));
    } else if (ch == '}' || ch == ']') {
      // Bracket kinds are not matched here: "[}" returns to 0 and is left for the parser to
      // reject.
      --depth;
    }
  }
}

}  // namespace

TypedJson::Json ParseBoundedJson(std::string_view text) {
  // Checked first, so that the scan and the parse both work on a bounded text. The "16 MiB" is
  // fixed text and must change with the limit.
  if (text.size() > kMaxJsonBytes)
    throw JsonError(fmt::format("malformed JSON: the text is {} bytes, larger than the limit of {} bytes (16 MiB)",
                                text.size(), kMaxJsonBytes));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CheckDepth(text);
  try {
    return TypedJson::Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string_view message = e.what();
    // "[json.exception.parse_error.101] parse error" becomes "parse error": the cut falls just
    // after the first "] ".
    if (const auto close = message.find("] "); message.starts_with("[json.exception.") && close != message.npos)
      message.remove_prefix(close + 2);
    throw JsonError("malformed JSON: " + std::string(message));
  }
}

// A null error is allowed, and on success *error keeps its old text. Exceptions other than
// JsonError pass through.
std::optional<TypedJson::Json> TryParseBoundedJsonObject(std::string_view text, std::string* error) {
  try {
    TypedJson::Json doc = ParseBoundedJson(text);
    if (doc.is_object()) return doc;
    if (error) *error = "not a JSON object";
  } catch (const JsonError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace platform
