// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowView.h"

#include "platform/Application.h"
#include "platform/Ease.h"
#include "platform/Transform.h"

namespace UI::Windows::ShopWindow {
namespace {

// Turns button and tab clicks into the view's own events and shows the state it is told to show,
// deciding nothing about coins or skins itself. Awake wires the clicks once, OnEnable and
// OnDisable start and stop the turning image, and OnDestroy ends whatever still runs. Object
// references are checked before use, so a part that is not assigned is skipped and the rest of the
// window still works. The error toast is the one piece that acts later by itself, unlocking the
// view when its time is up.
void SetShown(platform::Ref<platform::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void ShopWindowView::Awake() {
  // The handlers hold a reference to an event that is a member of this view, so they must not
  // outlive it; keeping the scoped subscriptions in subscriptions_ ties them to the view.
  const auto relay = [this](platform::Ref<platform::Button>& button, platform::Event<>& event) {
    if (auto* b = button.Get()) subscriptions_.push_back(b->onClick.SubscribeScoped([&event] { event.Invoke(); }));
  };
  relay(randomSoftSkinBtn, OnRandomSoftSkinClicked);
  relay(softByAdBtn, OnSoftByAdClicked);
  relay(exitBtn, OnExitClicked);
  relay(unlockAllButton, OnUnlockAllClicked);
  const auto relayTab = [this](platform::Ref<ShopTabController>& tab, platform::Event<>& event) {
    if (auto* t = tab.Get()) subscriptions_.push_back(t->OnClick.SubscribeScoped([&event] { event.Invoke(); }));
  };
  relayTab(weaponTabController, OnWeaponCategoryClicked);
  relayTab(trailTabController, OnTrailCategoryClicked);
  relayTab(handTabController, OnHandCategoryClicked);
  // Granting every skin for free is a tool for testing the game, not for players.
  if (auto* unlockAll = unlockAllButton.Get())
    unlockAll->GetGameObject().SetActive(platform::Application::DebugToolsEnabled());
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(false);
}

void ShopWindowView::OnEnable() {
  auto* image = rollingImage.Get();
  if (!image) return;
  platform::Transform& transform = image->GetTransform();
  // Ends a rotation still running under this id, so that two tweens never turn the same image, and
  // the reset below gives each showing the same starting angle.
  platform::Tween::KillById(RotateTweenId);
  transform.SetLocalRotation(rollingImageStartRotation);
  // The turn is relative, so it adds 360 degrees to the start rotation and ends at the pose where
  // it began. With linear easing the endless restart therefore shows no jump or change of speed.
  rotate_ =
      platform::Tween::LocalRotate(transform, {0.f, 0.f, 360.f}, RotateSeconds, platform::RotateMode::FastBeyond360)
          .SetRelative()
          .SetEase(platform::Ease::Linear)
          .SetLoops(-1, platform::LoopType::Restart)
          .SetId(RotateTweenId);
}

// Stops only the rotation, which OnEnable builds afresh; the click subscriptions stay for the next
// showing.
void ShopWindowView::OnDisable() { rotate_.Kill(); }

void ShopWindowView::OnDestroy() {
  rotate_.Kill();
  toast_.Kill();
  subscriptions_.clear();
}

// Visits all three categories so that the previous choice is undone without being remembered. For
// Trails, the trail tab and page are switched on and the other two off; a value outside the three
// switches every tab and page off.
void ShopWindowView::ShowCategory(ESkinType category) {
  for (ESkinType each : {ESkinType::Weapons, ESkinType::Trails, ESkinType::Hands}) {
    const bool chosen = each == category;
    if (auto* tab = Tab(each)) {
      platform::RectTransform* container = chosen ? activeTabContainer.Get() : inactiveTabContainer.Get();
      // False keeps the tab's local placement, so it takes its position from the new container
      // instead of holding its old place in the world.
      if (container) tab->GetTransform().SetParent(&container->GetTransform(), false);
      tab->SetActive(chosen);
    }
    if (auto* view = CategoryView(each)) view->GetGameObject().SetActive(chosen);
  }
}

void ShopWindowView::SetAdAvailable() {
  if (auto* button = softByAdBtn.Get()) button->SetInteractable(true);
  if (auto* label = adTimeoutText.Get()) label->GetGameObject().SetActive(false);
  SetShown(adTextGO, true);
}

void ShopWindowView::SetAdUnavailable(const std::string& text) {
  if (auto* button = softByAdBtn.Get()) button->SetInteractable(false);
  if (auto* label = adTimeoutText.Get()) {
    label->text = text;
    label->GetGameObject().SetActive(true);
  }
  SetShown(adTextGO, false);
}

// SetAdAvailable and SetAdUnavailable also switch the caption, so whichever of the three calls
// comes last decides whether it shows.
void ShopWindowView::EnableLoadReward(bool on) {
  SetShown(loadGO, on);
  SetShown(adTextGO, !on);
}

void ShopWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(true);
  // Drops the timer of an earlier message, which would otherwise close this one too soon. With
  // messages at 0 s and 1.5 s, the toast goes at 3.5 s and not at 2 s.
  toast_.Kill();
  // The callback runs later, so it holds a reference it can test instead of a bare this, and does
  // nothing once the view is gone.
  platform::Ref<ShopWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(ErrorSeconds).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    if (auto* bg = view->errorBG.Get()) bg->GetGameObject().SetActive(false);
  });
}

void ShopWindowView::ActiveCategoryNotify(ESkinType category, bool on) {
  if (auto* tab = Tab(category)) tab->SetNotifyActive(on);
}

// Passes the state to the base class as well as the canvas group, while IsViewInteractable reads
// the group alone.
void ShopWindowView::SetViewInteractable(bool isInteractable) {
  BaseWindowView::SetViewInteractable(isInteractable);
  if (auto* group = rootCanvasGroup.Get()) group->interactable = isInteractable;
}

// Without a canvas group the view reports itself as locked.
bool ShopWindowView::IsViewInteractable() const {
  auto* group = rootCanvasGroup.Get();
  return group && group->interactable;
}

// Returns null for an unknown category and also for a page that is not assigned, so callers must
// check the result; Tab follows the same rule.
ShopCategory::ShopCategoryView* ShopWindowView::CategoryView(ESkinType category) const {
  switch (category) {
    case ESkinType::Weapons:
      return weaponCategoryView.Get();
    case ESkinType::Trails:
      return trailCategoryView.Get();
    case ESkinType::Hands:
      return handCategoryView.Get();
    default:
      return nullptr;
  }
}

ShopTabController* ShopWindowView::Tab(ESkinType category) const {
  switch (category) {
    case ESkinType::Weapons:
      return weaponTabController.Get();
    case ESkinType::Trails:
      return trailTabController.Get();
    case ESkinType::Hands:
      return handTabController.Get();
    default:
      return nullptr;
  }
}

// Registers each object reference and the start rotation under a text key. The keys are plain
// strings, so renaming a member does not rename its key, and a new field needs its own line here.
// Events and running tweens are left out.
void ShopWindowView::Describe(platform::ClassBuilder<ShopWindowView>& c) {
  c.Name("UI.Windows.ShopWindow.ShopWindowView", "Game").Base<Screens::Base::BaseWindowView>();
  c.Field("weaponCategoryView", &ShopWindowView::weaponCategoryView);
  c.Field("trailCategoryView", &ShopWindowView::trailCategoryView);
  c.Field("handCategoryView", &ShopWindowView::handCategoryView);
  c.Field("weaponTabController", &ShopWindowView::weaponTabController);
  c.Field("trailTabController", &ShopWindowView::trailTabController);
  c.Field("handTabController", &ShopWindowView::handTabController);
  c.Field("activeTabContainer", &ShopWindowView::activeTabContainer);
  c.Field("inactiveTabContainer", &ShopWindowView::inactiveTabContainer);
  c.Field("randomSoftSkinBtn", &ShopWindowView::randomSoftSkinBtn);
  c.Field("softByAdBtn", &ShopWindowView::softByAdBtn);
  c.Field("exitBtn", &ShopWindowView::exitBtn);
  c.Field("unlockAllButton", &ShopWindowView::unlockAllButton);
  c.Field("adTimeoutText", &ShopWindowView::adTimeoutText);
  c.Field("rollingImage", &ShopWindowView::rollingImage);
  c.Field("rollingImageStartRotation", &ShopWindowView::rollingImageStartRotation);
  c.Field("rootCanvasGroup", &ShopWindowView::rootCanvasGroup);
  c.Field("errorText", &ShopWindowView::errorText);
  c.Field("errorBG", &ShopWindowView::errorBG);
  c.Field("loadGO", &ShopWindowView::loadGO);
  c.Field("adTextGO", &ShopWindowView::adTextGO);
}

}  // namespace UI::Windows::ShopWindow
