// SPDX-License-Identifier: MIT
#include "test_support/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Selectable.h"
#include "platform/Transform.h"
#include "startup/Core/Startup/GameStartup.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace test_support {
namespace {

// Drives the real game through its interface without a display. Boot starts the game and steps the
// engine until the home window is on top; tests then find objects by path, queue finger events and
// step frames so that the input system collects them. Tap and Swipe just queue, while TapUi also
// steps. The touch queue is shared with platform::Input, and Restart installs a new one along with
// the new engine.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const auto slash = path.find('/');
    names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

// The last name must be the object's own; the others are looked for going up, skipping levels that
// do not match. For "ResultSuccess/ClaimButton" next starts at 1, stays 1 past a panel between and
// drops to 0 at ResultSuccess, which is a match.
bool Matches(const platform::GameObject& object, const std::vector<std::string_view>& names) {
  if (names.empty() || object.Name() != names.back()) return false;
  std::size_t next = names.size() - 1;  // names[next - 1] is the next ancestor to find
  for (platform::Transform* t = object.GetTransform().Parent(); t && next > 0; t = t->Parent())
    if (t->GetGameObject().Name() == names[next - 1]) --next;
  return next == 0;
}

platform::GameObject* FindIn(platform::GameObject& object, const std::vector<std::string_view>& names) {
  // An inactive object ends the search of its whole subtree. Otherwise the search is depth first,
  // a parent before its children.
  if (!object.ActiveInHierarchy()) return nullptr;
  if (Matches(object, names)) return &object;
  platform::Transform& t = object.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* found = FindIn(t.GetChild(i).GetGameObject(), names)) return found;
  return nullptr;
}

}  // namespace

void QueuedTouchSource::Collect(std::vector<platform::InputEvent>& out) {
  // At most one entry is taken per call, which keeps a finger's down and up in separate frames.
  if (frames_.empty()) return;
  out.insert(out.end(), frames_.front().begin(), frames_.front().end());
  frames_.pop_front();
}

void UiGameTest::SetUp() {
  GameAssetsTest::SetUp();
  touches_ = std::make_shared<QueuedTouchSource>();
  platform::Input::SetTouchSource(touches_);
}

void UiGameTest::TearDown() {
  // Detached before the base class destroys the engine, the reverse of SetUp.
  platform::Input::SetTouchSource(nullptr);
  GameAssetsTest::TearDown();
}

platform::SceneContext& UiGameTest::UiContext() {
  auto* context = platform::SceneContext::FindByContractName("UiContext");
  if (!context) throw std::runtime_error("the interface scene's context is not open");
  return *context;
}

UI::Windows::WindowsController::WindowsController& UiGameTest::Windows() {
  return Ui<UI::Windows::WindowsController::WindowsController>();
}

void UiGameTest::Boot() {
  Core::Startup::StartGame();
  const bool shown = RunUntil(
      [&] {
        auto* context = platform::SceneContext::FindByContractName("UiContext");
        auto* game = platform::SceneContext::FindByContractName("GameContext");
        if (!context || !game) return false;
        auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
        // A missing service, a level still loading or no open window just means "not yet", and
        // stepping goes on.
        if (!levels || levels->IsLoading() || levels->OpenSceneName().empty()) return false;
        auto* windows = context->Container().TryResolve<UI::Windows::WindowsController::WindowsController>();
        if (!windows || windows->OpenedWindows().empty()) return false;
        try {
          return windows->OpenedWindows().back() == windows->Find(windows->HomeWindow());
        } catch (const std::exception&) {
          return false;
        }
      },
      1800);
  // A failed ASSERT returns from Boot only; the calling test goes on unless it checks for a fatal
  // failure.
  ASSERT_TRUE(shown) << "the main screen was not shown";
  ASSERT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
  Step(60);  // its show animation and the unlock
}

void UiGameTest::Restart() {
  platform::Input::SetTouchSource(nullptr);
  // The quit notice goes out while the scenes and project context still exist; they are taken down
  // next, and the engine last.
  engine().NotifyQuit();
  for (platform::Scene* scene : engine().Scenes()) engine().UnloadScene(*scene);
  engine().FlushDestroys();
  platform::ProjectContext::Instance()->Dispose();
  // Must precede the Reset below, or preferences set during shutdown could be lost with the store.
  platform::PlayerPrefs::Save();
  engine_.reset();
  platform::PlayerPrefs::Reset();
  platform::Sdk::Reset();
  platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "test"));
  engine_ = std::make_unique<platform::Engine>();
  // A new queue, so touches left over from the old engine are dropped.
  touches_ = std::make_shared<QueuedTouchSource>();
  platform::Input::SetTouchSource(touches_);
}

void UiGameTest::SetLevelIndexAndRestart(int levelIndex) {
  Profile().ProgressData().SetLevelIndex(levelIndex);
  // Level index 5 gives 4 here. Both values are set before Restart, so that its quit can save
  // them.
  Profile().ProgressData().LastLevelRewardIndex = levelIndex - 1;
  Restart();
  Boot();
}

platform::GameObject* UiGameTest::Find(std::string_view path) {
  const auto names = SplitPath(path);
  if (!platform::Engine::Exists()) return nullptr;
  for (platform::Scene* scene : platform::Engine::Current().Scenes())
    for (platform::GameObject* root : scene->RootObjects())
      if (auto* found = FindIn(*root, names)) return found;
  return nullptr;
}

bool UiGameTest::IsTappable(std::string_view path) {
  platform::GameObject* object = Find(path);
  // TapUi relies on this check: it reads the RectTransform's centre without testing for null.
  if (!object || !object->GetComponent<platform::RectTransform>()) return false;
  if (auto* control = object->GetComponent<platform::Selectable>()) return control->IsInteractable();
  return true;
}

void UiGameTest::Tap(glm::vec2 point) {
  touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, point}});
  touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, point}});
}

void UiGameTest::Swipe(glm::vec2 from, glm::vec2 to, int frames) {
  touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, from}});
  // Counts from 1 to frames, so the last move lands exactly on `to`; with 8 moves the second is a
  // quarter of the way. The whole swipe takes frames + 2 entries.
  for (int i = 1; i <= frames; ++i)
    touches_->PushFrame({{platform::InputEventKind::FingerMove, 0, from + (to - from) * (float(i) / float(frames))}});
  touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, to}});
}

bool UiGameTest::TapUi(std::string_view path) {
  if (!IsTappable(path)) return false;
  const glm::vec3 centre = Find(path)->GetComponent<platform::RectTransform>()->WorldCenter();
  Tap({centre.x, centre.y});
  // Two steps deliver the down and the up, provided that no earlier touches are still queued ahead
  // of them.
  Step(2);
  return true;
}

bool UiGameTest::WaitAndTapUi(std::string_view path, int maxFrames) {
  if (!RunUntil([&] { return IsTappable(path); }, maxFrames)) return false;
  return TapUi(path);
}

}  // namespace test_support
