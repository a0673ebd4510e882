// SPDX-License-Identifier: MIT
// A horizontal pager: a row of pages, one on view at a time, that the finger drags sideways and
// that settles on a whole page when let go, with operations to step or jump to a page and an
// event when the page on view changes.
//
// The pages are the active children of `content`, in sibling order. The pager lays them out each
// frame: every page is as large as the pager's own rectangle, the first at the pager's place and
// each next one a pager's width to the right; content moves left by the page offset. A drag
// (while dragEnabled) moves the row under the finger, held at the row's ends; letting go settles
// on the page nearest to the row's place, or on the neighbour in the drag's direction when the
// drag went a fifth of a page. Settling takes settleSeconds of unscaled time (0: at once).
//
// onPageChanged(page) is raised whenever CurrentPage() changes: while dragging, as soon as
// another page is the nearest, and on a step or jump. The pages' own buttons still click: a
// touch on one of them only becomes the pager's drag once it moves (see EventSystem).
// Main thread only.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

namespace platform {

class RectTransform;

class HorizontalPager : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// The parent of the pages.
  Ref<RectTransform> content;
  /// Off: drags do nothing (the steps and jumps still work).
  bool dragEnabled = true;
  float settleSeconds = 0.25f;
  Event<int> onPageChanged;

  int PageCount() const;
  /// The page on view (the nearest one while the row moves); 0 without pages.
  int CurrentPage() const { return current_; }
  /// Settles on `page`, brought into 0 .. PageCount() - 1.
  void ChangePage(int page);
  /// The same at once, without settling.
  void JumpToPage(int page);
  void NextPage() { ChangePage(target_ + 1); }
  void PreviousPage() { ChangePage(target_ - 1); }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  float PageWidth() const;
  // Lays the pages out and puts the row at `offset` (0 is the first page, PageWidth() the next).
  void Place(float offset);
  // The page nearest to the row's place becomes CurrentPage(), raising the event when it changes.
  void UpdateCurrent();
  int Clamp(int page) const;

  float offset_ = 0.f;
  float settleFrom_ = 0.f;
  float settleElapsed_ = 0.f;
  bool settling_ = false;
  bool dragging_ = false;
  float dragStartOffset_ = 0.f;
  int target_ = 0;
  int current_ = 0;
};

}  // namespace platform
