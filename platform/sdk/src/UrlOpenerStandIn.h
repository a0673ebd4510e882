// SPDX-License-Identifier: MIT
// The link opener: checks each link, records it, and, when a desktop opener program is set
// (the windowed player), starts that program with the link as its one argument, through
// posix_spawnp with an argument vector (never a shell). Each started program is waited for by a
// thread of its own, so none is left behind as a zombie.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IUrlOpener.h"

namespace platform::detail {

class UrlOpenerStandIn final : public IUrlOpener {
 public:
  /// An empty `program` records links and starts nothing.
  UrlOpenerStandIn(std::string program, std::shared_ptr<SdkCallLog> log);
  /// Leaves the programs still running to their waiting threads.
  ~UrlOpenerStandIn() override;

  bool OpenURL(std::string_view url) override;

  /// Waits until every program started so far has ended (tests).
  void WaitForPrograms();

 private:
  /// Starts the program with `url`; false (logged) when it cannot be started.
  bool Start(const std::string& url);

  std::string program_;
  std::shared_ptr<SdkCallLog> log_;
  std::vector<std::thread> waiters_;
};

}  // namespace platform::detail
