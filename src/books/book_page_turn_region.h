/// The invisible regions over the two halves of a book, which turn its pages under a swipe, and
/// the way taps reach a page that is only seen as a picture: the page's raycaster maps a point on
/// that picture into the page camera's pixels, and the input module hands the mapped point on.
#pragma once

#include "books/book.h"
#include "books/page_turn_region.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/canvas_raycaster.h"

namespace tesslo {

TESSLO_DESCRIBE_ENUM(PageSide, Left, Right)

class BookPageTurnRegion : public Component {
 public:
  static constexpr float DragPageDirectionThreshold = kDragPageDirectionThreshold;

  PageSide Page() const { return page; }
  bool IsDragging() const { return rule_ && rule_->IsDragging(); }

  PageSide page = PageSide::Left;
  /// Inches a second that a finger must move.
  float dragThreshold = kDefaultDragThreshold;
  /// None for a region on the overlay.
  Ref<Camera> regionCamera;
  /// Shown while a drag lasts.
  Ref<Object> inputBlocker;

  TESSLO_DESCRIBE(BookPageTurnRegion, (Component), page, dragThreshold, regionCamera, inputBlocker)

 private:
  void OnStart() override;
  void OnUpdate() override;

  void OnBeginDrag(Vec2 screenPoint);
  void OnDrag(Vec2 screenPoint);
  void OnEndDrag(Vec2 screenPoint);
  void Deliver(const std::vector<RegionEvent>& events);

  Ref<Book> book;
  std::optional<PageTurnRegion> rule_;
};

/// The raycaster of a canvas that a camera films for a picture elsewhere: a point on that picture
/// is where the camera saw it.
class BookPageRaycaster : public CanvasRaycaster {
 public:
  std::optional<Vec2> FromScreen(Vec2 screenPoint) override;
  std::optional<Vec2> ToScreen(Vec2 cameraPoint) override;
  /// The point in the pixels of the page camera, or none off the picture. Without a camera the
  /// page fills the display with that index.
  std::optional<Vec2> TransformPosition(Vec2 screenPoint, int displayIndex);
  /// Of the page camera, or of the page canvas when that has none.
  int DisplayIndex() const;

  Vec2 LastPointerPosition() const { return lastPointerPosition; }

  /// The picture that shows this canvas; none maps nothing.
  Ref<Object> proxyArea;
  /// Of the picture's canvas; none for the overlay or its canvas's own.
  Ref<Camera> proxyCamera;

  TESSLO_DESCRIBE(BookPageRaycaster, (CanvasRaycaster), proxyArea, proxyCamera)

 private:
  const Camera* ProxyCamera() const;
  /// The pixels that a page without a camera fills.
  static Vec2 DisplaySize(int displayIndex);

  Vec2 lastPointerPosition{0};
};

/// Gives the listeners on a page the point where the page camera saw the pointer.
class BookInputModule : public InputModule {
 public:
  void Rewrite(PointerEvent& event) override;

  TESSLO_DESCRIBE(BookInputModule, (InputModule))
};

}  // namespace tesslo
