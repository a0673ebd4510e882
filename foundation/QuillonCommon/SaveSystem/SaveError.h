// SPDX-License-Identifier: MIT
// The failure of a save pass in which some records could not be written.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuillonCommon::SaveSystem {

/// Thrown by DataContainer::Save after the whole pass: every record that could be written was
/// written, and the files of the failed ones still hold their previous content (or, when only
/// the flush of the folder failed, the new content, which the next pass writes again). A record
/// whose file could not be read at its load is listed too: its file is left as it is.
class SaveError : public std::runtime_error {
 public:
  struct Failure {
    std::filesystem::path file;
    std::string cause;
  };

  explicit SaveError(std::vector<Failure> failures);
  /// In registration order.
  const std::vector<Failure>& Failures() const { return failures_; }

 private:
  std::vector<Failure> failures_;
};

}  // namespace QuillonCommon::SaveSystem
