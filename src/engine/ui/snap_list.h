/// A scrolling list that comes to rest with one of its entries on a marker, and keeps that entry as
/// its current one: a wheel of regions, years or avatars. The entries are the content's active
/// children, in order.
#pragma once

#include "engine/ui/scroll_view.h"

namespace tesslo {

class SnapList : public ScrollView {
 public:
  SnapList();

  /// The entry on the marker; -1 while the list is empty.
  int Current() const { return current_; }
  /// Where the list is coming to rest: the entry it was sent to, else the one nearest the
  /// marker; -1 while the list is empty.
  int Resting() const;
  /// Glides there.
  void SnapTo(int index) { Aim(index, false); }
  /// Is there at once; the event follows when the list has been laid out and rests.
  void JumpTo(int index) { Aim(index, true); }

  /// Where the entries come to rest; none for the middle of the viewport.
  Ref<Object> marker;
  /// Gets the new current entry's index, once the list has come to rest on it.
  Event<int> onCurrentChanged;

  TESSLO_DESCRIBE(SnapList, (ScrollView), marker, onCurrentChanged, SnapTo)

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 private:
  void Aim(int index, bool atOnce);
  std::vector<Object*> Entries() const;
  /// From the entry's middle to the marker, along the list's axis, in the viewport's space.
  float OffsetToMarker(const Object& entry) const;
  int Nearest() const;
  Axis ListAxis() const { return vertical ? kVertical : kHorizontal; }

  int current_ = -1;
  int announced_ = -1;
  std::optional<int> target_;
  int goal_ = -1;
  float snapVelocity_ = 0;
};

}  // namespace tesslo
