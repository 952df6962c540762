/*
 * Runs the avatar picker as a row of five cells that are reused for an unlimited run of cell
 * numbers. A drag or a tap picks a new whole-number position, OnUpdate glides the shown position
 * towards it, and PlaceCells gives the cells their numbers and places. A cell passes its number to
 * its slot, which picks the portrait and shrinks it away from the middle. The row reports the
 * middle avatar through a callback that the popup turns into a name. Positions are unbounded and
 * may be negative; they are wrapped where a picture or a name is looked up.
 */
#include "profiles/screens/char_select_popup.h"

#include <cmath>

#include "content/bundles/resources.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profiles/profile_info.h"
#include "profiles/screens/kid_form_rules.h"
#include "shell/define_util.h"

namespace tesslo {
namespace {

constexpr const char* kAvatarSheet = "Profile/g_ic_pa_chimg";
/// Only cells inside the carousel's moving row shrink; a loose copy keeps its size.
constexpr const char* kContentName = "Content";

}  // namespace

// Asks for the pictures by avatar number, so the result has kAvatarCount entries in that order,
// whatever the order of the sheet. ScrollCellIndex relies on this when it indexes without a bounds
// check.
std::vector<std::shared_ptr<Sprite>> LoadAvatarPictures() {
  const std::vector<std::shared_ptr<Sprite>> sheet = Resources::LoadAll<Sprite>(kAvatarSheet);
  std::vector<std::shared_ptr<Sprite>> pictures;
  pictures.reserve(kAvatarCount);
  for (int avatar = 0; avatar < kAvatarCount; ++avatar) {
    pictures.push_back(DefineUtil::GetSprite(sheet, ProfileInfo::AvatarName(avatar)));
  }
  return pictures;
}

// The carousel.

void CharScrollView::Refill(int position) {
  index = position;
  shown_ = static_cast<float>(position);
  velocity_ = 0;
  // No cell gets INT32_MIN as its number in ordinary use, so PlaceCells sees a change in all of
  // them and binds them anew.
  cellNumbers_.assign(cells_.size(), INT32_MIN);
  PlaceCells();
}

void CharScrollView::ScrollToCell(int position, float unitsPerSecond) {
  index = position;
  // Turns units into cells: at 1000 units a second and a spacing of 220 the row moves about 4.5
  // cells a second. The lower bound of 1 keeps a zero spacing from dividing by zero.
  velocity_ = (index > shown_ ? 1.0f : -1.0f) * unitsPerSecond / std::max(spacing, 1.0f);
  // The sign above is -1 when there is nothing to travel. Left so, the row would count as moving
  // until the next update, and OnClick would ignore taps.
  if (index == shown_) velocity_ = 0;
}

void CharScrollView::OnEnable() {
  // The cells are cloned on the first enabling that finds a content and a template; later ones
  // reuse them and just refill.
  if (cells_.empty() && content && cellTemplate) {
    for (int i = 0; i < kCellCount; ++i) {
      Object& cell = cellTemplate->Clone(content.Get());
      cell.name = fmt::format("Cell{}", i);
      cell.SetActive(true);
      cells_.emplace_back(&cell);
    }
  }
  Refill(index);
  CallIfSet(OnScrollProfileImage, AvatarAtPosition(index));
}

void CharScrollView::OnUpdate() {
  if (velocity_ == 0) return;
  const float step = velocity_ * Clock::UnscaledDelta();
  const float left = static_cast<float>(index) - shown_;
  // Lands exactly on the target instead of stepping past it: with 0.05 cells left, a step of 0.076
  // ends the glide.
  if (std::abs(step) >= std::abs(left)) {
    shown_ = static_cast<float>(index);
    velocity_ = 0;
  } else {
    shown_ += step;
  }
  PlaceCells();
}

float CharScrollView::CenterX() const {
  if (!center || !content) return 0;
  // The cells are placed in the content's own space, so the marker is converted into it first.
  return content->ToLocal(center->WorldPosition()).x;
}

void CharScrollView::PlaceCells() {
  // At rest on position 0 the cells get the numbers -1 to 3, and number 1 stands on the marker.
  // When the floor changes, the cells all take new numbers and shift by whole spacings together,
  // so the row looks continuous.
  const int first = static_cast<int>(std::floor(shown_)) - 1;
  const float middle = CenterX();
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i]) continue;
    const int number = first + static_cast<int>(i);
    if (std::exchange(cellNumbers_[i], number) != number) {
      // The method is called by name, so this string must match the one that CharSlot describes.
      cells_[i]->CallComponents("ScrollCellIndex", int64_t{number});
    }
    const float fromMiddle = (static_cast<float>(number - 1) - shown_) * spacing;
    cells_[i]->SetAnchoredPosition({middle + fromMiddle, 0});
  }
}

// The index changes at once and the row follows, so the listener hears of the target avatar before
// the glide ends. A drag during a glide likewise counts from the target.
void CharScrollView::MoveTo(int position) {
  ScrollToCell(position, static_cast<float>(speed));
  CallIfSet(OnScrollProfileImage, AvatarAtPosition(index));
}

void CharScrollView::OnBeginDrag(const PointerEvent& event) {
  isDraging = true;
  begin_ = event.pressPosition;
}

void CharScrollView::OnEndDrag(const PointerEvent& event) {
  isDraging = false;
  // One portrait a drag, however long; the row does not follow the finger.
  MoveTo(PositionAfterDrag(index, event.position.x - begin_.x));
}

void CharScrollView::OnClick(const PointerEvent& event) {
  // Taps during a drag or a glide are dropped, since the portrait under the finger is not yet
  // where it will rest.
  if (isDraging || velocity_ != 0 || !center) return;
  const auto local = ScreenToLocal(*center, event.position, event.pressHit.camera.Get());
  if (!local) return;
  MoveTo(PositionAfterTap(index, local->x - center->LocalRect().Center().x));
}

// One portrait.

void CharSlot::OnCreate() { profilePictures_ = LoadAvatarPictures(); }

void CharSlot::ScrollCellIndex(int cell) {
  if (!profileImage || profilePictures_.empty()) return;
  // The cell number may be negative; AvatarOfCell wraps it, so cell -1 shows avatar 5.
  profileImage->sprite = profilePictures_[AvatarOfCell(cell)];
}

void CharSlot::OnUpdate() {
  const Object* parent = Owner().Parent();
  if (!center || !profileImage || !parent || parent->name != kContentName) return;
  const Vec3 mine = Owner().ToWorld(Vec3(Owner().LocalRect().Center(), 0));
  const float distance = std::abs(center->ToLocal(mine).x - center->LocalRect().Center().x);
  // At a distance of 25 the scale is 1 / 1.125, about 0.89. The floor of 0.8 is reached at 50, so
  // neighbours 220 away stand at 0.8.
  const float scale = std::max(kSmallestScale, 1 / (1 + distance / kHalfSizeDistance));
  profileImage->Owner().SetLocalScale(Vec3(scale, scale, 1));
}

// The picker.

void CharSelectPopup::OnCreate() {
  if (charScrollView) {
    charScrollView->profileImgCount = kAvatarCount;
    charScrollView->OnScrollProfileImage = Bind(this, [this](int avatar) { ShowName(avatar); });
  }
  if (selectBtn) selectBtn->onClick.Add(this, &CharSelectPopup::OnClickSelect);
  OnClose();
}

void CharSelectPopup::ShowName(int avatar) {
  if (nameText) nameText->text = std::string(kAvatarNames[AvatarOfCell(avatar)]);
}

void CharSelectPopup::Open(int position, std::function<void(int)> selectFinish) {
  OnSelectFinish = std::move(selectFinish);
  if (charScrollView) {
    // The index is set before activation because OnEnable places the row from it. The Refill below
    // also serves a row that was already active.
    charScrollView->index = position;
    charScrollView->Owner().SetActive(true);
    charScrollView->Refill(position);
  }
  ShowName(AvatarAtPosition(position));
  Owner().SetActive(true);
}

void CharSelectPopup::OnClickSelect() {
  // Read before OnClose, which sets the index back to 0. The position is handed over unwrapped, so
  // it can be negative or above 5.
  const int position = charScrollView ? charScrollView->INDEX() : 0;
  CallIfSet(OnSelectFinish, position);
  OnClose();
}

void CharSelectPopup::OnClose() {
  if (charScrollView) {
    charScrollView->index = 0;
    charScrollView->Owner().SetActive(false);
  }
  Owner().SetActive(false);
}

}  // namespace tesslo
