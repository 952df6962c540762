/// The avatar picker of the kid forms: an endless carousel of the six portraits with the
/// character's name under the middle one. A drag or a tap beside the middle moves it by exactly one
/// portrait; the select button hands the carousel's position back to the form.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "engine/scene/component.h"

namespace tesslo {

class Button;
class Image;
class Sprite;
class Text;

/// The portraits, in the order of their numbers.
std::vector<std::shared_ptr<Sprite>> LoadAvatarPictures();

/// A row of cells that never ends either way. Cell n stands `spacing` to the right of cell n - 1;
/// at position p the cells p, p + 1 and p + 2 show, with p + 1 on the middle marker.
class CharScrollView : public Component, public DragListener, public ClickListener {
 public:
  int INDEX() const { return index; }
  int SPEED() const { return speed; }
  /// Moving, in cells a second.
  float Velocity() const { return velocity_; }
  /// Stands at once at that position and binds every cell anew.
  void Refill(int position);
  /// Glides to the position at `speed` units a second.
  void ScrollToCell(int position, float unitsPerSecond);

  Ref<Object> content;
  /// An inactive cell to copy.
  Ref<Object> cellTemplate;
  /// The middle marker.
  Ref<Object> center;
  float spacing = 220;
  int index = 0;
  int speed = 1000;
  int profileImgCount = 6;
  /// Told the avatar in the middle after every move.
  std::function<void(int avatar)> OnScrollProfileImage;

  TESSLO_DESCRIBE(CharScrollView, (Component), content, cellTemplate, center, spacing, index, speed,
                  profileImgCount)

 private:
  /// One cell either side beyond the three that show, so that a glide never shows a gap.
  static constexpr int kCellCount = 5;

  void OnEnable() override;
  void OnUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void MoveTo(int position);
  void PlaceCells();
  float CenterX() const;

  std::vector<Ref<Object>> cells_;
  std::vector<int> cellNumbers_;
  /// In cells; equal to `index` at rest.
  float shown_ = 0;
  float velocity_ = 0;
  bool isDraging = false;
  Vec2 begin_{0};
};

/// One portrait of the carousel. It shrinks with its distance from the middle.
class CharSlot : public Component {
 public:
  void ScrollCellIndex(int cell);

  Ref<Image> profileImage;
  Ref<Object> center;

  TESSLO_DESCRIBE(CharSlot, (Component), profileImage, center, ScrollCellIndex)

 private:
  /// The distance at which a portrait is half its size, were it not for the floor.
  static constexpr float kHalfSizeDistance = 200;
  static constexpr float kSmallestScale = 0.8f;

  void OnCreate() override;
  void OnUpdate() override;

  std::vector<std::shared_ptr<Sprite>> profilePictures_;
};

class CharSelectPopup : public Component {
 public:
  /// Shows the carousel at `position`; `selectFinish` gets the position that the parent chose.
  void Open(int position, std::function<void(int position)> selectFinish);
  void OnClose();
  void OnClickSelect();

  Ref<Button> selectBtn;
  Ref<CharScrollView> charScrollView;
  Ref<Text> nameText;

  TESSLO_DESCRIBE(CharSelectPopup, (Component), selectBtn, charScrollView, nameText, OnClose,
                  OnClickSelect)

 private:
  void OnCreate() override;
  void ShowName(int avatar);

  std::function<void(int)> OnSelectFinish;
};

}  // namespace tesslo
