// SPDX-License-Identifier: MIT
#include "foundation/Core/Controllers/QualityController.h"

#include "foundation/IsDeviceWeakChecker.h"
#include "platform/Application.h"

namespace Core::Controllers {

// Asks the device check on every call and passes the matching rate to the platform, keeping no
// result here.
void QualityController::UpdateTargetFrameRate() {
  platform::Application::SetTargetFrameRate(IsDeviceWeakChecker::IsDeviceWeak() ? WeakDeviceFrameRate : FrameRate);
}

}  // namespace Core::Controllers
