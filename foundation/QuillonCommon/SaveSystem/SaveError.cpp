// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/SaveSystem/SaveError.h"

#include <fmt/format.h>

namespace QuillonCommon::SaveSystem {
namespace {

// Builds the message of a failed save pass from its list of failures, one quoted file with its
// cause each. Every entry ends in a semicolon and the last is popped, so two failures read "2 save
// file(s) could not be written: 'a.sav' (x); 'b.sav' (y)".
std::string Describe(const std::vector<SaveError::Failure>& failures) {
  std::string text = fmt::format("{} save file(s) could not be written:", failures.size());
  for (const auto& f : failures) text += fmt::format(" '{}' ({});", f.file.string(), f.cause);
  text.pop_back();
  return text;
}

}  // namespace

// The base is initialized before failures_, so Describe reads the list before it is moved from.
SaveError::SaveError(std::vector<Failure> failures)
    : std::runtime_error(Describe(failures)), failures_(std::move(failures)) {}

}  // namespace QuillonCommon::SaveSystem
