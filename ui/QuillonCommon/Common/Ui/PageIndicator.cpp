// SPDX-License-Identifier: MIT
#include "ui/QuillonCommon/Common/Ui/PageIndicator.h"

#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Templates.h"
#include "platform/Transform.h"

namespace QuillonCommon::Common::Ui {

// Keeps a pool of dots in which pagesCount_ marks the border: slots below it are pages in use,
// slots from it on are hidden spares. AddPage moves the border up by one, making a dot only when
// no live spare is there, and Clear moves it back to 0. The group is looked up once here, so dots
// added before Awake join none.
void PageIndicator::Awake() {
  toggleGroup_ = GetComponent<platform::ToggleGroup>();
  if (!toggleGroup_)
    platform::Log::Warning("PageIndicator on '{}' has no toggle group: its dots switch on independently",
                           GetGameObject().Name());
}

void PageIndicator::Clear() {
  for (const auto& ref : indicators_) {
    platform::Toggle* dot = ref.Get();
    if (!dot) continue;
    dot->SetIsOn(false);
    dot->SetGroup(nullptr);
    dot->GetGameObject().SetActive(false);
  }
  pagesCount_ = 0;
  selectedPage_ = 0;
}

platform::Toggle* PageIndicator::MakeIndicator() {
  platform::Toggle* original = toggle.Get();
  if (!original) {
    platform::Log::Error("PageIndicator on '{}' has no toggle template; no page added", GetGameObject().Name());
    return nullptr;
  }
  // The copy goes under the indicator, after the dots made before it, laid out as the template
  // is (usually a child of the indicator).
  platform::GameObject& copy = platform::Templates::Instantiate(original->GetGameObject());
  copy.GetTransform().SetParent(&GetTransform(), false);
  copy.GetTransform().SetLocalRotation(original->GetTransform().LocalRotation());
  copy.GetTransform().SetLocalScale(original->GetTransform().LocalScale());
  const auto* from = original->GetComponent<platform::RectTransform>();
  if (auto* to = copy.GetComponent<platform::RectTransform>(); from && to) {
    to->SetAnchorMin(from->AnchorMin());
    to->SetAnchorMax(from->AnchorMax());
    to->SetPivot(from->Pivot());
    to->SetSizeDelta(from->SizeDelta());
    to->SetAnchoredPosition(from->AnchoredPosition());
  }
  auto* dot = copy.GetComponent<platform::Toggle>();
  // Appended at the end of the pool; AddPage relies on this when it refills a gap.
  indicators_.emplace_back(dot);
  return dot;
}

void PageIndicator::AddPage() {
  platform::Toggle* dot = nullptr;
  const auto index = static_cast<std::size_t>(pagesCount_);
  if (index < indicators_.size()) {
    dot = indicators_[index].Get();
    if (!dot && (dot = MakeIndicator()) != nullptr) {  // destroyed from outside: a new one takes its place
      // Moves the new dot from the end into the dead slot, keeping slot and page numbers equal.
      // With three slots and slot 1 dead, the dot arrives in slot 3, is copied to slot 1, and slot
      // 3 is dropped.
      indicators_[index] = indicators_.back();
      indicators_.pop_back();
    }
  } else {
    dot = MakeIndicator();
  }
  // Without a dot the count stays as it was, so it never covers a page that failed to be made.
  if (!dot) return;
  dot->SetGroup(nullptr);
  dot->SetIsOn(false);
  dot->GetGameObject().SetActive(true);
  dot->SetGroup(toggleGroup_.Get());
  ++pagesCount_;
}

// Needed even for the first page: Clear and AddPage leave selectedPage_ at 0 but switch no dot on.
// If the page's dot has been destroyed, the old selection stays.
void PageIndicator::SelectPage(int pageNumber) {
  if (pageNumber < 0 || pageNumber >= pagesCount_) {
    platform::Log::Warning("PageIndicator: page {} is not one of its {} pages; the selection stays", pageNumber,
                           pagesCount_);
    return;
  }
  platform::Toggle* dot = indicators_[static_cast<std::size_t>(pageNumber)].Get();
  if (!dot) return;
  dot->SetIsOn(true);  // the group switches the others off
  selectedPage_ = pageNumber;
}

void PageIndicator::Describe(platform::ClassBuilder<PageIndicator>& c) {
  c.Name("QuillonCommon.Common.Ui.PageIndicator", "Game");
  c.Field("toggle", &PageIndicator::toggle);
}

}  // namespace QuillonCommon::Common::Ui
