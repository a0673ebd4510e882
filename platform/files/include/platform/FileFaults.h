// SPDX-License-Identifier: MIT
// Fault points of the file layer, for tests: a hook that SafeFile asks before every step, which
// can fail the step with an error number or stop the operation there as a crash would.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/SafeFile.h"

namespace platform {

/// What a test's hook throws to stop a file operation at a step as if the process died there:
/// nothing on the way up cleans up (the temporary stays, the rename does not happen). It is not a
/// std::exception, so no ordinary error handling takes it for a failure.
struct SimulatedCrash {
  FileStep step;
  std::filesystem::path file;
};

class FileFaults {
 public:
  /// Asked before each step with the step and the file the operation is about (the file being
  /// replaced or read; the folder for SyncFolder). Returns 0 to go on, or an errno value the step
  /// then fails with as if the system had returned it. It may throw (SimulatedCrash) or end the
  /// process. Main thread only; an empty hook removes it.
  using Hook = std::function<int(FileStep step, const std::filesystem::path& file)>;
  static void SetHook(Hook hook);

  /// What the file layer calls before a step: the hook's answer, 0 without a hook.
  static int Check(FileStep step, const std::filesystem::path& file);
};

/// Installs, while it lives, a hook that acts the n-th time (1 = first) the step comes for a file
/// named fileName (empty: any file): it fails the step with error, or, with kCrash, throws
/// SimulatedCrash. Later times pass.
class ScopedFileFault {
 public:
  static constexpr int kCrash = -1;
  ScopedFileFault(FileStep step, int error, std::string fileName = {}, int occurrence = 1);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

  /// True once the fault has acted.
  bool Fired() const { return seen_ >= occurrence_; }

 private:
  FileStep step_;
  int error_;
  std::string fileName_;
  int occurrence_;
  int seen_ = 0;
};

}  // namespace platform
