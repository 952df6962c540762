/// The sticker quiz's small parts: a sticker that the child lifts out of its box and drags onto
/// the question mark, the keyword's name that says the question again when pressed, and the camera
/// that knows one spot per keyword.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/image.h"

namespace tesslo {

class StickerQuiz2DObject : public Component, public PressListener, public DragListener {
 public:
  /// Shows the sticker of that name; the name stays with the sticker, whether or not its picture
  /// was found.
  void SetSticker(const std::string& sticker, std::shared_ptr<Sprite> picture);
  /// The name of the sticker's picture, "img_" and the sticker.
  const std::string& PictureName() const { return pictureName; }
  bool StickerDropRaycast(Vec2 screenPoint) const;
  std::string GetStickerName() const;
  /// Destroys the dragged copy and shows the sticker in its box again.
  void StickerRestore(const Action& onComplete);
  /// The idle hint: two pulses, after which the sticker rests at 0.9 of its size.
  Task AffordanceScale();
  Image* StickerImage() const { return stickerImage.Get(); }
  bool IsLifted() const { return isHeld || stickerObj; }

  Vec3 stickerScale{1.2f};

  TESSLO_DESCRIBE(StickerQuiz2DObject, (Component), stickerScale)

 private:
  void OnStart() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override { return IsHeldBy(event); }
  void OnDrag(const PointerEvent& event) override;

  bool IsHeldBy(const PointerEvent& event) const;
  Task FlyBack(bool isOnQuestionMark);

  Ref<CanvasRaycaster> graphicRaycaster;
  Ref<Object> stickerObj;
  Ref<Image> stickerImage;
  Vec3 stickerPos{0};
  std::string pictureName;
  /// Only the press that lifted the sticker may move it and drop it, once.
  bool isHeld = false;
  int heldPointer = PointerEvent::kMouse;
};

/// The keyword's name: pressed while a question waits, it asks the question again.
class StickerQuizKeyword : public Component, public PressListener {
 public:
  TESSLO_DESCRIBE(StickerQuizKeyword, (Component))

 private:
  void OnPointerDown(const PointerEvent& event) override;
};

/// On the main camera: one spot per keyword, from the exercise's own list of places, and the
/// overview from which the whole set shows.
class StickerQuizCamera : public Component {
 public:
  static constexpr Vec3 kOverview{0, -1, -30};
  static constexpr float kMoveSeconds = 1.5f;

  void LoadCameraPosition();
  void ZoomCamera(float orthoSize);
  /// -1 is the overview.
  void MoveCamera(int quizIndex);
  const std::vector<Vec3>& Spots() const { return camPosList; }

  TESSLO_DESCRIBE(StickerQuizCamera, (Component))

 private:
  void OnCreate() override;
  void OnStart() override { LoadCameraPosition(); }

  int exerciseID = 0;
  std::vector<Vec3> camPosList;
};

}  // namespace tesslo
