// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "ui/UI/Widget/LoadingBarWidget.h"

namespace UI {

void RegisterSceneTypes() { platform::ComponentRegistry::Register<Widget::LoadingBarWidget>(); }

}  // namespace UI
