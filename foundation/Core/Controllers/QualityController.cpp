// SPDX-License-Identifier: MIT
#include "Core/Controllers/QualityController.h"

#include "IsDeviceWeakChecker.h"
#include "platform/Application.h"

namespace Core::Controllers {

void QualityController::UpdateTargetFrameRate() {
  platform::Application::SetTargetFrameRate(IsDeviceWeakChecker::IsDeviceWeak() ? WeakDeviceFrameRate : FrameRate);
}

}  // namespace Core::Controllers
