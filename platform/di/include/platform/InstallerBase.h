// SPDX-License-Identifier: MIT
// An installer adds bindings to a container. Its InstallBindings runs once, when its context
// installs or when another installer runs it with DiContainer::Install.
#pragma once

#include <stdexcept>

namespace platform {

class DiContainer;

class InstallerBase {
 public:
  virtual ~InstallerBase() = default;
  virtual void InstallBindings() = 0;

 protected:
  /// The container being installed; only while InstallBindings runs (and after, for the same context).
  DiContainer& Container() const {
    if (!container_) throw std::logic_error("an installer's container is set only when it installs");
    return *container_;
  }

 private:
  friend class DiContainer;
  DiContainer* container_ = nullptr;
};

}  // namespace platform
