// SPDX-License-Identifier: MIT
// Turns the container's per-frame, late and fixed ticks and its dispose step into events.
#pragma once

#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IFixedTickable.h"
#include "platform/ILateTickable.h"
#include "platform/ITickable.h"

namespace QuillonCommon::Utils {

class TickEventsBroadcaster : public platform::ITickable,
                              public platform::ILateTickable,
                              public platform::IFixedTickable,
                              public platform::IDisposable {
 public:
  platform::Event<> OnTick;
  platform::Event<> OnLateTick;
  platform::Event<> OnFixedTick;
  platform::Event<> OnDispose;

  void Tick() override { OnTick.Invoke(); }
  void LateTick() override { OnLateTick.Invoke(); }
  void FixedTick() override { OnFixedTick.Invoke(); }
  void Dispose() override { OnDispose.Invoke(); }
};

}  // namespace QuillonCommon::Utils
