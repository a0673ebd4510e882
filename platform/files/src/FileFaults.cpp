// SPDX-License-Identifier: MIT
#include "platform/FileFaults.h"

#include <utility>

namespace platform {
namespace {

// Holds the one hook that file steps consult, and lets a scoped object install a hook that counts
// matching steps and acts on a chosen one.
FileFaults::Hook& CurrentHook() {
  static FileFaults::Hook hook;
  return hook;
}

}  // namespace

void FileFaults::SetHook(Hook hook) { CurrentHook() = std::move(hook); }

int FileFaults::Check(FileStep step, const std::filesystem::path& file) {
  const Hook& hook = CurrentHook();
  return hook ? hook(step, file) : 0;
}

ScopedFileFault::ScopedFileFault(FileStep step, int error, std::string fileName, int occurrence)
    : step_(step), error_(error), fileName_(std::move(fileName)), occurrence_(occurrence) {
  FileFaults::SetHook([this](FileStep at, const std::filesystem::path& file) {
    if (at != step_ || (!fileName_.empty() && file.filename() != fileName_)) return 0;
    // With occurrence_ 2, the first match passes, the second acts and the third passes again.
    if (++seen_ != occurrence_) return 0;
    if (error_ == kCrash) throw SimulatedCrash{at, file};
    return error_;
  });
}

// The hook captures this object, so it must not outlive it.
ScopedFileFault::~ScopedFileFault() { FileFaults::SetHook(nullptr); }

}  // namespace platform
