// SPDX-License-Identifier: MIT
// Method injection for components found in a scene, where only the Component is known at run
// time. A component derives from Injectable<itself> and declares its injection method:
//
//   class HudView : public platform::Component, public platform::Injectable<HudView> {
//    public:
//     void Construct(HudModel& model, SignalBus& bus);
//   };
//
// The context of the component's scene calls Construct when it installs (and so does a
// container that makes the component from a template or adds it). Parameters follow the rules
// of Ctor.h. A class derived from an injectable component derives from
// Injectable<Derived, Base> instead, and lists its base's method with its own:
//
//   class BossView : public platform::Injectable<BossView, HudView> {
//    public:
//     void InjectBoss(BossModel& model);
//     static constexpr auto InjectMethods = std::tuple{&HudView::Construct, &BossView::InjectBoss};
//   };
//
// Plain services need no base: the container calls their Construct (or the methods listed in
// `InjectMethods`) right after it constructs them.
#pragma once

#include "platform/DiContainer.h"
#include "platform/IInjectable.h"

namespace platform {

template <class T, class Base = IInjectable>
class Injectable : public Base {
 public:
  using Base::Base;
  void InjectDependencies(DiContainer& container) override {
    detail::CallInjectMethods(container, static_cast<T&>(*this));
  }
};

}  // namespace platform
