// SPDX-License-Identifier: MIT
// The window system over real view templates made by the container: the two stacks, the
// controllers made once, views locked while they appear, animated views that stay visible for
// their animation's length, and the failures of a show.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/DiContainer.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "platform/ProjectContext.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"
#include "ui/UI/Screens/Base/BaseAnimatedWindowView.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/Factories/WindowViewsFactory.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using UI::Screens::Base::BaseAnimatedWindowView;
using UI::Screens::Base::BaseWindowController;
using UI::Screens::Base::BaseWindowView;
using UI::Windows::Factories::WindowControllersFactory;
using UI::Windows::Factories::WindowViewsFactory;
using UI::Windows::WindowsController::WindowsController;
using UI::Windows::WindowsController::WindowsViewContainer;

// A plain view that records its lock; its show can be made to hang or fail.
class PlainView : public BaseWindowView {
 public:
  // Holds the last value the window system set. It starts true, so a test that wants to prove the
  // lock has to catch it at false while a show is running.
  bool interactable = true;
  // Not owned: a test points it at its own local source, which must outlive the show. Null lets a
  // show finish at once.
  platform::TaskCompletionSource<void>* pendingShow = nullptr;
  void SetViewInteractable(bool value) override { interactable = value; }
  platform::Task<void> Show() override {
    // The base show still runs, but its task is dropped: the caller waits only for the task
    // returned below, so a test decides when, and whether, the show ends.
    platform::Forget(BaseWindowView::Show());
    if (pendingShow) return pendingShow->GetTask();
    return platform::CompletedTask();
  }
};
class ViewA : public PlainView {
 public:
  // This name ties three places together: the "$type" in the template, the key in the view table
  // and the type quoted in the log. Change them together.
  static void Describe(platform::ClassBuilder<ViewA>& c) { c.Name("Test.ViewA", "Game"); }
};
class ViewB : public PlainView {
 public:
  static void Describe(platform::ClassBuilder<ViewB>& c) { c.Name("Test.ViewB", "Game"); }
};
class ViewModal : public PlainView {
 public:
  static void Describe(platform::ClassBuilder<ViewModal>& c) { c.Name("Test.ViewModal", "Game"); }
};
// Registered like the others but given neither a template nor a row in the view table, so showing
// it has to fail.
class ViewMissing : public PlainView {
 public:
  static void Describe(platform::ClassBuilder<ViewMissing>& c) { c.Name("Test.ViewMissing", "Game"); }
};
// Adds only a name to the animated base; the lengths the test measures come from the
// ScreenAnimator in its template.
class AnimatedView : public BaseAnimatedWindowView {
 public:
  static void Describe(platform::ClassBuilder<AnimatedView>& c) { c.Name("Test.AnimatedView", "Game"); }
};

// One controller type per view type, so each window can be shown and found by its own type. The
// counter reveals a controller initialised a second time.
template <class V>
class Window : public BaseWindowController<V> {
 public:
  int initialized = 0;

 protected:
  void DoInitialize() override { ++initialized; }
};
using WindowA = Window<ViewA>;
using WindowB = Window<ViewB>;
using WindowModal = Window<ViewModal>;
using WindowMissing = Window<ViewMissing>;
using WindowAnimated = Window<AnimatedView>;

std::string PlainTemplate(const char* type) {
  // The first literal ends inside an open quote and the second begins by closing it, so the type
  // goes in bare. "Test.ViewA" gives one root object with that single component.
  return std::string(R"({"objects": [{"id": "root", "name": "View", "components": [{"$type": ")") + type + R"("}]}]})";
}

class WindowsControllerTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    platform::ComponentRegistry::Register<ViewA>();
    platform::ComponentRegistry::Register<ViewB>();
    platform::ComponentRegistry::Register<ViewModal>();
    platform::ComponentRegistry::Register<ViewMissing>();
    platform::ComponentRegistry::Register<AnimatedView>();
    const auto root = platform::Assets::Root() / "Resources/WindowTest";
    test_support::WriteFile(root / "A.prefab.json", PlainTemplate("Test.ViewA"));
    test_support::WriteFile(root / "B.prefab.json", PlainTemplate("Test.ViewB"));
    test_support::WriteFile(root / "Modal.prefab.json", PlainTemplate("Test.ViewModal"));
    // The animator component points at the Animator on the same root by id. The 0.3 s show and 0.2
    // s hide are the lengths the frame counts of the animated test are chosen around.
    test_support::WriteFile(root / "Animated.prefab.json", R"({"objects": [
      {"id": "root", "name": "Animated", "components": [
        {"$type": "Test.AnimatedView"},
        {"$type": "Platform.Animator", "controller": "Animators/Ui/Window.controller.json"},
        {"$type": "UI.Animation.ScreenAnimator", "windowAnimators": [{"$ref": "root", "component": "Platform.Animator"}],
         "showLength": 0.3, "hideLength": 0.2}]},
      {"id": "panel", "name": "Panel", "parent": "root"}]})");
    project_ = &Core::Startup::StartGame(false);
    // The first row for a type wins. If the later Test.ViewA row replaced it, window A would get
    // template B, which carries a ViewB component instead.
    views_.appViews = {{"Test.ViewA", "WindowTest/A"},
                       {"Test.ViewB", "WindowTest/B"},
                       {"Test.ViewModal", "WindowTest/Modal"},
                       {"Test.ViewA", "WindowTest/B"},  // a second template of a type: ignored
                       {"Test.AnimatedView", "WindowTest/Animated"}};
    container_ = std::make_unique<platform::DiContainer>(&project_->Container(), project_);
    // The method reads views_ through the captured fixture when it runs, so the table must be
    // filled before the first window is asked for.
    container_->Bind<WindowViewsFactory>().AsSingle().FromMethod([this](platform::DiContainer& c) {
      return std::make_unique<WindowViewsFactory>(c, views_, platform::Ref<platform::RectTransform>());
    });
    container_->Bind<WindowControllersFactory>().AsSingle();
    container_->Bind<WindowsController>().AsSingle();
  }
  void TearDown() override {
    // The window system goes before the base fixture tears down the game whose container it was
    // built on. Resetting a container that a test has already dropped does nothing.
    container_.reset();
    GameAssetsTest::TearDown();
  }

  WindowsController& Windows() { return container_->Resolve<WindowsController>(); }
  template <class W>
  auto& ViewOf() {
    // Only for a window that has been shown before: Find gives null until the controller exists,
    // and nothing here checks for it.
    return *Windows().Find<W>()->WindowView.Get();
  }
  template <class W>
  bool Shown() {
    auto* w = Windows().Find<W>();
    // A hidden window keeps its controller and is still found, so being found is not enough; the
    // object's own active flag decides.
    return w && w->WindowView.Get()->GetGameObject().ActiveSelf();
  }
  // The normal windows from bottom to top, as a copy that later calls do not change. Modal windows
  // are kept in a stack of their own.
  std::vector<WindowsController::IWindowController*> Stack() { return Windows().OpenedWindows(); }
  template <class W>
  WindowsController::IWindowController* Id() {
    // Converts to the interface pointer, so a braced vector of these has the same type as Stack()
    // and compares by identity.
    return Windows().Find<W>();
  }

  WindowsViewContainer views_;
  platform::ProjectContext* project_ = nullptr;
  std::unique_ptr<platform::DiContainer> container_;
};

TEST_F(WindowsControllerTest, NormalWindowsHideTheOneBelowAndComeBackWhenTheTopIsHidden) {
  platform::Forget(Windows().ShowWindow<WindowA>());
  Frames(2);
  ASSERT_TRUE(Shown<WindowA>());
  EXPECT_TRUE(ViewOf<WindowA>().interactable) << "unlocked once its show has finished";

  // Shown without a hide first: A is hidden but stays on the stack under B.
  platform::Forget(Windows().ShowWindow<WindowB>());
  Frames(2);
  EXPECT_FALSE(Shown<WindowA>());
  EXPECT_TRUE(Shown<WindowB>());
  EXPECT_EQ(Stack(), (std::vector{Id<WindowA>(), Id<WindowB>()}));

  // Hiding pops B and shows A again.
  platform::Forget(Windows().HideWindow());
  Frames(2);
  EXPECT_TRUE(Shown<WindowA>());
  EXPECT_FALSE(Shown<WindowB>());
  EXPECT_EQ(Stack(), (std::vector{Id<WindowA>()}));

  // The flow every screen uses: hide, then show: nothing is re-shown in between.
  platform::Forget(Windows().HideWindow());
  // Checked before any frame passes: the hide pops its window within the call. That is why the
  // show right after it finds no A to keep under B.
  EXPECT_TRUE(Stack().empty());
  platform::Forget(Windows().ShowWindow<WindowB>());
  Frames(2);
  EXPECT_FALSE(Shown<WindowA>());
  EXPECT_EQ(Stack(), (std::vector{Id<WindowB>()}));
  // By now A has been shown directly and again by B's hide, and B has been shown twice, so a
  // controller made per show would be caught here.
  EXPECT_EQ(Windows().Find<WindowA>()->initialized, 1) << "a controller is made and initialised once";
  EXPECT_EQ(Windows().Find<WindowB>()->initialized, 1);
}

TEST_F(WindowsControllerTest, TheWindowOnTopShownAgainIsNotPushedTwice) {
  platform::Forget(Windows().ShowWindow<WindowA>());
  // Called with no frame in between, so the repeat has to be recognised from the stack itself. A
  // second entry would survive the single hide below.
  platform::Forget(Windows().ShowWindow<WindowA>());
  Frames(2);
  EXPECT_EQ(Stack(), (std::vector{Id<WindowA>()}));
  EXPECT_TRUE(Shown<WindowA>());
  platform::Forget(Windows().HideWindow());
  Frames(2);
  EXPECT_TRUE(Stack().empty()) << "one hide takes it away";
  EXPECT_FALSE(Shown<WindowA>());
}

TEST_F(WindowsControllerTest, AModalWindowSitsOverTheNormalTopAndHidingItReShowsNothing) {
  platform::Forget(Windows().ShowWindow<WindowA>());
  platform::Forget(Windows().ShowModalWindow<WindowModal>());
  Frames(2);
  EXPECT_TRUE(Shown<WindowA>());
  EXPECT_TRUE(Shown<WindowModal>());
  EXPECT_EQ(Stack(), (std::vector{Id<WindowA>()}));
  EXPECT_EQ(Windows().OpenedModalWindows().size(), 1u);

  platform::Task<void> hide = Windows().HideModalWindow();
  Frames(2);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_FALSE(Shown<WindowModal>());
  EXPECT_TRUE(Shown<WindowA>());
  EXPECT_TRUE(ViewOf<WindowA>().interactable) << "the window below was not shown (nor locked) again";

  platform::Task<void> none = Windows().HideModalWindow();
  EXPECT_TRUE(none.IsCompleted()) << "an empty modal stack completes at once";
  // A is still on the normal stack, so this hides a real window; a plain view has no animation to
  // wait for, and the task is complete without a frame.
  platform::Task<void> noneNormal = Windows().HideWindow();
  EXPECT_TRUE(noneNormal.IsCompleted());
}

TEST_F(WindowsControllerTest, AShowCompletesAfterTheViewsShowAndTheViewIsLockedUntilThen) {
  platform::TaskCompletionSource<void> pending;
  platform::Forget(Windows().ShowWindow<WindowA>());
  Frames(2);
  // The view exists only after a first show, hence the show and hide around this line. The source
  // takes effect from the next show on.
  ViewOf<WindowA>().pendingShow = &pending;
  platform::Forget(Windows().HideWindow());
  platform::Task<void> show = Windows().ShowWindow<WindowA>();
  Frames(3);
  EXPECT_TRUE(Shown<WindowA>()) << "visible from the start of its show";
  // The first show left the view unlocked, so false here can only come from the show now waiting.
  EXPECT_FALSE(ViewOf<WindowA>().interactable);
  EXPECT_FALSE(show.IsCompleted());
  pending.SetResult();
  Frames(2);
  EXPECT_TRUE(show.IsCompleted());
  EXPECT_TRUE(ViewOf<WindowA>().interactable);
}

TEST_F(WindowsControllerTest, AFailingShowIsLoggedUnlocksTheViewAndFailsTheTask) {
  platform::TaskCompletionSource<void> pending;
  platform::Forget(Windows().ShowWindow<WindowA>());
  Frames(2);
  ViewOf<WindowA>().pendingShow = &pending;
  platform::Forget(Windows().HideWindow());
  // Opened after the first, successful show, so the log holds only what the failing one writes.
  platform::ScopedLogCapture log(true);
  platform::Task<void> show = Windows().ShowWindow<WindowA>();
  Frames(2);
  pending.SetException(std::make_exception_ptr(std::runtime_error("the show broke")));
  Frames(3);
  ASSERT_TRUE(show.IsCompleted());
  // A failed task counts as completed too, so completion alone would not tell this from a success.
  EXPECT_NE(show.Exception(), nullptr) << "never a silent success";
  EXPECT_TRUE(ViewOf<WindowA>().interactable) << "never left locked";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the show broke"));
}

TEST_F(WindowsControllerTest, InvalidAndUnknownWindowsPushNothing) {
  EXPECT_THROW(
      {
        try {
          // int is no window type. The error has to come out of this statement, not stay behind in
          // a dropped task.
          platform::Forget(Windows().ShowWindow(std::type_index(typeid(int))));
        } catch (const std::invalid_argument& e) {
          EXPECT_NE(std::string(e.what()).find("You're trying to show the invalid window"), std::string::npos);
          // Thrown on so that the outer check still sees the type; the catch is there only to read
          // the message.
          throw;
        }
      },
      std::invalid_argument);

  platform::ScopedLogCapture log(true);
  EXPECT_ANY_THROW(platform::Forget(Windows().ShowWindow<WindowMissing>()));
  // The repeated row is reported when a view is first really looked up. The invalid type above
  // never gets that far, or this capture, opened after it, would miss the message.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Windows container already has view with type : Test.ViewA"));
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "Windows container does not contain view with type : Test.ViewMissing"));
  EXPECT_EQ(Windows().Find<WindowMissing>(), nullptr);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowsControllerTest, AnAnimatedViewStaysVisibleForItsAnimationsLengthInRealTime) {
  platform::Time::SetTimeScale(0.f);  // window animations run while the game is paused
  platform::Task<void> show = Windows().ShowWindow<WindowAnimated>();
  Frames(1);
  EXPECT_TRUE(Shown<WindowAnimated>());
  // A frame is 1/60 s. With the one before, 13 frames make about 0.22 s of the 0.3 s show; the
  // next 12 bring it to about 0.42 s, past the end.
  Frames(12);  // 0.2 s
  EXPECT_FALSE(show.IsCompleted());
  Frames(12);
  EXPECT_TRUE(show.IsCompleted());

  platform::Task<void> hide = Windows().HideWindow();
  // 6 frames are 0.1 s, half of the 0.2 s hide; the 12 after them reach 0.3 s.
  Frames(6);
  EXPECT_TRUE(Shown<WindowAnimated>()) << "active until its hide animation's length has passed";
  Frames(12);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_FALSE(Shown<WindowAnimated>());

  // Hidden and at once shown again (the flow of a restart from the same screen): the hide's
  // late end leaves the showing view on.
  platform::Forget(Windows().ShowWindow<WindowAnimated>());
  Frames(30);
  platform::Forget(Windows().HideWindow());
  // Only 0.05 s into the hide, so its end would fall about 9 frames into the new show. The 30
  // frames below run past both.
  Frames(3);
  platform::Forget(Windows().ShowWindow<WindowAnimated>());
  Frames(30);
  EXPECT_TRUE(Shown<WindowAnimated>());
  // The scale is static and would otherwise stay at zero after this test.
  platform::Time::SetTimeScale(1.f);
}

TEST_F(WindowsControllerTest, AFlowAwaitingTheWindowSystemUnwindsWhenItEnds) {
  bool cancelled = false;
  bool wentOn = false;
  platform::RunAndForget([&]() -> platform::Task<void> {
    try {
      co_await Windows().ShowWindow<WindowAnimated>();
      wentOn = true;
    } catch (const platform::OperationCanceledException&) {
      cancelled = true;
    }
  });
  Frames(3);  // mid-animation
  // Destroying the container must itself resume the waiting flow: the flag is read on the next
  // line, with no frame in between.
  container_.reset();
  EXPECT_TRUE(cancelled) << "resumed, cancelled, while the window system still existed";
  // Half a second, longer than the whole show, so a late resumption would have had time to set
  // wentOn.
  Frames(30);
  EXPECT_FALSE(wentOn);
}

}  // namespace
