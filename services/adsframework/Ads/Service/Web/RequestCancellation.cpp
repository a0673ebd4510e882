// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Web/RequestCancellation.h"

#include "platform/CancellationTokenSource.h"

namespace Ads::Service::Web {
namespace {

// Holds one replaceable cancellation source, which Token reads and CancelAndRenew swaps.
platform::CancellationTokenSource& Root() {
  static platform::CancellationTokenSource root;
  return root;
}

}  // namespace

platform::CancellationToken RequestCancellation::Token() { return Root().Token(); }

void RequestCancellation::CancelAndRenew() {
  // The root is replaced before the old one is cancelled, so code that runs during Cancel and asks
  // for a token gets a live one.
  auto previous = Root();
  Root() = platform::CancellationTokenSource();
  previous.Cancel();
}

}  // namespace Ads::Service::Web
