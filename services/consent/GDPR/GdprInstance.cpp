// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprInstance.h"

#include <utility>

#include "services/consent/GDPR/GdprController.h"

namespace GDPR {
namespace {

// Keeps the consent controller in a function-local static, created empty on first use. Get returns
// a shared copy of it, and Set replaces it, dropping this slot's hold on the previous one.
std::shared_ptr<GdprController>& Registered() {
  static std::shared_ptr<GdprController> controller;
  return controller;
}

}  // namespace

std::shared_ptr<GdprController> GdprInstance::Get() { return Registered(); }

void GdprInstance::Set(std::shared_ptr<GdprController> controller) { Registered() = std::move(controller); }

}  // namespace GDPR
