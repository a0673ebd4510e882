// SPDX-License-Identifier: MIT
// A row of page dots: one toggle per page, made from a template under the indicator and kept
// in a pool for reuse, with the selected page's toggle on. Sits on an object with a toggle
// group, which switches the other dots off.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace QuillonCommon::Common::Ui {

class PageIndicator : public platform::Component {
 public:
  /// The dot every page is made from (set in the template; usually an inactive child).
  platform::Ref<platform::Toggle> toggle;

  int Count() const { return pagesCount_; }
  int SelectedPage() const { return selectedPage_; }
  /// The dots made so far, in creation order (in use or not).
  const std::vector<platform::Ref<platform::Toggle>>& Indicators() const { return indicators_; }

  /// Every pooled dot off, out of the group and hidden; no pages. The pool stays for reuse.
  void Clear();
  /// One more page: the next pooled dot, or a new one from the template; off, shown, in the
  /// group.
  void AddPage();
  /// Switches the dot of page `pageNumber` on (and the others off). A page outside 0..Count-1
  /// is ignored (logged).
  void SelectPage(int pageNumber);

  static void Describe(platform::ClassBuilder<PageIndicator>& c);

 protected:
  void Awake() override;

 private:
  platform::Toggle* MakeIndicator();

  std::vector<platform::Ref<platform::Toggle>> indicators_;
  platform::Ref<platform::ToggleGroup> toggleGroup_;
  int pagesCount_ = 0;
  int selectedPage_ = 0;
};

}  // namespace QuillonCommon::Common::Ui
