// SPDX-License-Identifier: MIT
// The flows an object starts and does not await end with that object. The object owns a
// CancellationScope, hands its token to every wait of those flows (Delay(..., token),
// WithCancellation(task, token)) and cancels it when it ends: in its Dispose or OnDestroy, and
// at the latest when the scope itself is destroyed.
//
//   class LoadingFlow : public platform::IDisposable {
//     void Dispose() override { flows_.Cancel(); }
//     platform::Task<void> Run() {
//       co_await platform::Delay(200ms, flows_.Token());   // ends here, Canceled, at Dispose
//       ...
//     }
//     platform::CancellationScope flows_;  // last member: destroyed first, the rest still there
//   };
//
// Cancel resumes the waiting flows at once, inside the call, with OperationCanceledException:
// the owner still exists while they unwind, and afterwards none of them can resume any more.
// A flow's handler for that exception must not go on with the owner's work. Main thread.
#pragma once

#include "platform/CancellationToken.h"
#include "platform/CancellationTokenSource.h"

namespace platform {

class CancellationScope {
 public:
  CancellationScope() = default;
  ~CancellationScope() { Cancel(); }
  CancellationScope(const CancellationScope&) = delete;
  CancellationScope& operator=(const CancellationScope&) = delete;

  /// Cancelled once the owner ends.
  CancellationToken Token() const { return source_.Token(); }
  bool IsCancellationRequested() const noexcept { return source_.IsCancellationRequested(); }
  /// Ends every wait on the token; a second call does nothing. A callback that throws is
  /// logged and the others still run (this is called from Dispose and destructors).
  void Cancel() noexcept;

 private:
  CancellationTokenSource source_;
};

}  // namespace platform
