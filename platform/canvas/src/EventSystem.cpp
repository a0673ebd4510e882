// SPDX-License-Identifier: MIT
// The event system and the per-engine interface state it keeps (CanvasSystem.h).
#include "platform/EventSystem.h"

#include <algorithm>
#include <exception>
#include <glm/geometric.hpp>
#include <memory>

#include "CanvasSystem.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InterfaceLocator.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace {

CanvasSystem* g_system = nullptr;

// Collects the raycast targets under the point below `t`, in draw order: the object's own
// graphics, then its children in sibling order. A canvas inside this one is left for its own
// turn among the canvases.
void CollectHits(const Transform& t, const glm::vec2& point, std::vector<Graphic*>& out) {
  const GameObject& object = t.GetGameObject();
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (!g->raycastTarget || !g->Enabled()) continue;
    const RectTransform* rect = g->GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(point)) continue;
    if (!CanvasGroup::BlocksRaycastsAt(*g)) continue;
    out.push_back(g);
  }
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    const Transform& child = t.GetChild(i);
    if (child.GetGameObject().GetComponent<Canvas>()) continue;
    CollectHits(child, point, out);
  }
}

// The first active, enabled component at or above `object` that handles events of kind H.
template <class H>
Component* FirstOn(const GameObject& object);

template <class H>
Component* HandlerAbove(GameObject* object) {
  for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    if (Component* c = FirstOn<H>(t->GetGameObject())) return c;
  return nullptr;
}

// The first active, enabled component of the object that handles events of kind H.
template <class H>
Component* FirstOn(const GameObject& object) {
  for (const auto& c : object.Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}

template <class H, class F>
void Deliver(const Ref<Component>& target, F&& call) {
  Component* c = target.Get();
  if (!c || !c->IsActiveAndEnabled()) return;
  H* handler = dynamic_cast<H*>(c);
  if (!handler) return;
  try {
    call(*handler);
  } catch (const std::exception& e) {
    Log::Error("Exception in component on '{}': {}", c->GetGameObject().Name(), e.what());
  }
}

}  // namespace

// ---- CanvasSystem --------------------------------------------------------------------------

CanvasSystem& CanvasSystem::Current() {
  Engine& engine = Engine::Current();
  if (g_system) return *g_system;
  // The engine's hook owns the state, so it goes when the engine clears its hooks.
  std::shared_ptr<CanvasSystem> system(new CanvasSystem());
  engine.AddFrameHook(
      FramePhase::Input, [system] { system->Frame(); }, EventSystem::kFrameHookOrder);
  g_system = system.get();
  Input::SetPointerOverInterfaceProvider([](int fingerId) { return EventSystem::IsPointerOverGameObject(fingerId); });
  InterfaceLocator::Install();  // touch scripts' tapui finds its targets on the interface
  return *g_system;
}

CanvasSystem* CanvasSystem::Find() { return Engine::Exists() ? g_system : nullptr; }

CanvasSystem::~CanvasSystem() {
  if (g_system == this) g_system = nullptr;
}

void CanvasSystem::Add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> CanvasSystem::InDrawOrder() const {
  std::vector<Canvas*> out = canvases_;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->WakeOrder() < b->WakeOrder();
  });
  return out;
}

void CanvasSystem::InDrawOrder(std::vector<Canvas*>& out) const {
  out.assign(canvases_.begin(), canvases_.end());
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a frame has a
  // handful of canvases).
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0; --j) {
      const Canvas* before = out[j - 1];
      const bool after = before->sortingOrder > c->sortingOrder ||
                         (before->sortingOrder == c->sortingOrder && before->WakeOrder() > c->WakeOrder());
      if (!after) break;
      out[j] = out[j - 1];
    }
    out[j] = c;
  }
}

std::vector<Graphic*> CanvasSystem::Hits(const glm::vec2& screenPoint) const {
  std::vector<Graphic*> out;
  for (const Canvas* canvas : InDrawOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    CollectHits(canvas->GetTransform(), screenPoint, out);
  }
  return out;
}

bool CanvasSystem::IsOver(int fingerId) const {
  if (fingerId < 0) return !Hits(glm::vec2(Input::MousePosition())).empty();
  if (overFrame_ == Time::FrameCount())
    if (auto it = over_.find(fingerId); it != over_.end()) return it->second;
  for (const Touch& touch : Input::Touches())
    if (touch.fingerId == fingerId) return !Hits(touch.position).empty();
  return false;
}

void CanvasSystem::Frame() {
  for (Canvas* canvas : InDrawOrder()) canvas->RefreshIfScreenChanged();

  // What is under each finger is taken before any event is delivered, so that a click that
  // opens or closes a window does not change the answer for the touch that made it.
  const std::vector<Touch> touches = Input::Touches();
  over_.clear();
  for (const Touch& touch : touches) over_[touch.fingerId] = !Hits(touch.position).empty();
  overFrame_ = Time::FrameCount();

  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        Began(touch);
        break;
      case TouchPhase::Ended:
        Ended(touch, false);
        break;
      case TouchPhase::Canceled:
        Ended(touch, true);
        break;
      case TouchPhase::Moved:
        Moved(touch);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void CanvasSystem::Began(const Touch& touch) {
  // A finger id that begins again while pressed ended unseen: that press is let go first.
  if (presses_.count(touch.fingerId)) Ended(touch, true);
  Graphic* target = EventSystem::Raycast(touch.position);
  GameObject* object = target ? &target->GetGameObject() : nullptr;
  Press press;
  press.enter = object;
  press.down = HandlerAbove<IPointerDownHandler>(object);
  press.click = HandlerAbove<IPointerClickHandler>(object);
  // The object that takes the press (and so the up): the down handler's, else the click
  // handler's.
  Component* presser = press.down.Get() ? press.down.Get() : press.click.Get();
  if (presser) press.up = FirstOn<IPointerUpHandler>(presser->GetGameObject());
  press.drag = HandlerAbove<IDragHandler>(object);
  press.pressPosition = touch.position;
  press.lastPosition = touch.position;
  presses_[touch.fingerId] = press;

  PointerEventData data;
  data.pointerId = touch.fingerId;
  data.position = touch.position;
  data.pressPosition = touch.position;
  data.pointerEnter = object;
  Deliver<IPointerDownHandler>(press.down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

PointerEventData CanvasSystem::EventOf(const Touch& touch, const Press& press) {
  PointerEventData data;
  data.pointerId = touch.fingerId;
  data.position = touch.position;
  data.pressPosition = press.pressPosition;
  data.pointerEnter = press.enter.Get();
  data.delta = touch.position - press.lastPosition;
  return data;
}

void CanvasSystem::Moved(const Touch& touch) {
  auto it = presses_.find(touch.fingerId);
  if (it == presses_.end() || !it->second.drag.IsValid()) return;
  Press& press = it->second;
  PointerEventData data = EventOf(touch, press);
  if (!press.dragging) {
    if (glm::distance(touch.position, press.pressPosition) < EventSystem::DragThreshold()) return;
    press.dragging = true;
    // The whole way from the press is the first drag's move, so nothing of it is lost.
    data.delta = touch.position - press.pressPosition;
    const Ref<Component> begin(FirstOn<IBeginDragHandler>(press.drag->GetGameObject()));
    Deliver<IBeginDragHandler>(begin, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  press.lastPosition = touch.position;
  // The press may have gone while the begin-drag handler ran (its object destroyed).
  if (auto again = presses_.find(touch.fingerId); again != presses_.end())
    Deliver<IDragHandler>(again->second.drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void CanvasSystem::Ended(const Touch& touch, bool canceled) {
  auto it = presses_.find(touch.fingerId);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);

  const PointerEventData data = EventOf(touch, press);
  Deliver<IPointerUpHandler>(press.up, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (press.dragging) {
    const Ref<Component> end(press.drag.IsValid() ? FirstOn<IEndDragHandler>(press.drag->GetGameObject()) : nullptr);
    Deliver<IEndDragHandler>(end, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    return;
  }
  if (canceled || !press.click.IsValid()) return;
  Graphic* now = EventSystem::Raycast(touch.position);
  Component* clickNow = HandlerAbove<IPointerClickHandler>(now ? &now->GetGameObject() : nullptr);
  if (clickNow != press.click.Get()) return;
  Deliver<IPointerClickHandler>(press.click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// ---- EventSystem ---------------------------------------------------------------------------

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) {
  const CanvasSystem* system = CanvasSystem::Find();
  if (!system) return nullptr;
  std::vector<Graphic*> hits = system->Hits(screenPoint);
  return hits.empty() ? nullptr : hits.back();
}

std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
  const CanvasSystem* system = CanvasSystem::Find();
  if (!system) return {};
  std::vector<Graphic*> hits = system->Hits(screenPoint);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  const CanvasSystem* system = CanvasSystem::Find();
  return system && system->IsOver(fingerId);
}

float EventSystem::DragThreshold() { return Screen::Dpi() / 20.f; }

void EventSystem::EnsureInstalled() { CanvasSystem::Current(); }

}  // namespace platform
