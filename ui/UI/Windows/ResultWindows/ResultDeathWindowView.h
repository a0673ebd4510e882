// SPDX-License-Identifier: MIT
// The death window's view: the level, a revive button (the reward button: a rewarded
// advertisement) with its waiting indicator, an exit button (the leave button) that fades in
// late and is usable only once the view is unlocked and its fade has finished, a settings button
// and an error toast.
#pragma once

#include "platform/TypeOf.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowView.h"

namespace UI::Windows::ResultWindows {

class ResultDeathWindowView : public ResultWindowView {
 public:
  static void Describe(platform::ClassBuilder<ResultDeathWindowView>& c);
};

}  // namespace UI::Windows::ResultWindows
