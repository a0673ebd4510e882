// SPDX-License-Identifier: MIT
// The base of the game's window controllers, T being the view type. The window system makes a
// controller through the container on its first show; the container then calls Construct:
// InjectViewFactory (the view is made), then Initialize (DoInitialize: subscriptions). A derived
// controller takes its services through its constructor and declares no Construct of its own.
//
// ShowWindow locks the view, shows it and unlocks it on the main thread when the show has
// finished. A show that fails or is cancelled is logged, still unlocks the view, and its
// failure is passed on to the caller (never a silent success that leaves the view locked).
// HideWindow locks the view and hides it; a hidden view stays locked until its next show.
#pragma once

#include <exception>

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/IWindowController.h"
#include "ui/UI/Windows/Factories/WindowViewsFactory.h"

namespace UI::Screens::Base {

template <class T>
class BaseWindowController : public IWindowController, public platform::IInitializable, public platform::IDisposable {
 public:
  /// The container's injection step: InjectViewFactory, then Initialize.
  void Construct(Windows::Factories::WindowViewsFactory& windowViewsFactory) {
    InjectViewFactory(windowViewsFactory);
    Initialize();
  }
  void InjectViewFactory(Windows::Factories::WindowViewsFactory& windowViewsFactory) {
    WindowView = &windowViewsFactory.CreateView<T>();
  }

  void Initialize() override { DoInitialize(); }
  void Dispose() override { DoDispose(); }

  platform::Task<void> ShowWindow() override { return ShowAndUnlock(WindowView); }
  platform::Task<void> HideWindow() override {
    T* view = WindowView.Get();
    if (!view) return platform::CompletedTask();
    view->SetViewInteractable(false);
    return view->Hide();
  }

  /// The view, made once at injection.
  platform::Ref<T> WindowView;

 protected:
  virtual void DoInitialize() {}
  virtual void DoDispose() {}

 private:
  static platform::Task<void> ShowAndUnlock(platform::Ref<T> viewRef) {
    T* view = viewRef.Get();
    if (!view) co_return;
    view->SetViewInteractable(false);
    platform::Task<void> show = view->Show();
    co_await Core::ExtendedTasks::ExtendedTasks::ContinueWithCurrentContext(show, [viewRef] {
      if (T* v = viewRef.Get()) v->SetViewInteractable(true);
    });
    if (std::exception_ptr failure = show.Exception()) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        platform::Log::Error("Showing the view {} failed: {}", platform::ClassOf<T>().Tag(), e.what());
      } catch (...) {
        platform::Log::Error("Showing the view {} failed", platform::ClassOf<T>().Tag());
      }
      if (T* v = viewRef.Get()) v->SetViewInteractable(true);
      std::rethrow_exception(failure);
    }
  }
};

}  // namespace UI::Screens::Base
