// SPDX-License-Identifier: MIT
// The common framework's save-on-leave component: writes every saved record when the
// application loses focus and when the component is destroyed. A failed write is logged and
// reported as a failure of the run.
#pragma once

#include <string_view>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Component.h"
#include "platform/Injectable.h"

namespace QuillonCommon::Common::Controller {

class GameController : public platform::Component, public platform::Injectable<GameController> {
 public:
  void Construct(QuillonCommon::SaveSystem::DataContainer& dataContainer) { dataContainer_ = &dataContainer; }

 protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  void Save(std::string_view occasion);
  QuillonCommon::SaveSystem::DataContainer* dataContainer_ = nullptr;
};

}  // namespace QuillonCommon::Common::Controller
