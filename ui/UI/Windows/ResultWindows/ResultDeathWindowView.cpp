// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"

namespace UI::Windows::ResultWindows {

// Registers the death window's view by mapping the shared result view's reward and leave roles to
// this window's own field names, such as buttonRevive and buttonExit.
void ResultDeathWindowView::Describe(platform::ClassBuilder<ResultDeathWindowView>& c) {
  c.Name("UI.Windows.ResultWindows.ResultDeathWindowView", "Game");
  DescribeFields(c, {.rewardButton = "buttonRevive",
                     .leaveButton = "buttonExit",
                     .rewardTextGO = "buttonReviveTextGO",
                     .leaveAlphaAnimation = "exitBtnAlphaAnimation"});
}

}  // namespace UI::Windows::ResultWindows
