/*
 * Shows a list cloned from a template, with one row for each option, and takes the value from the
 * row that is tapped. Open also lays an invisible button under the list, so that a click elsewhere
 * closes it. Both get canvases of their own, the blocker's one order below the list's. Close
 * destroys the two.
 */
#include "engine/ui/dropdown.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"

namespace tesslo {
namespace {

constexpr int kListOrder = 30000;

void RaiseTo(Object& object, int order) {
  object.Add<Canvas>([order](Canvas& canvas) {
    canvas.overrideOrder = true;
    canvas.order = order;
  });
}

}  // namespace

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueSilently(index);
  if (value != before) onValueChanged.Invoke(int(value));
}

void Dropdown::SetValueSilently(int index) {
  // The lower bound is applied last, so no options give max(-1, 0) = 0. With three options, 7
  // becomes 2.
  value = std::max(std::min(index, int(options.size()) - 1), 0);
}

void Dropdown::Open() {
  const Canvas* canvas = Owner().FindAbove<Canvas>();
  const bool hasRow = list && list->FindBelow<Toggle>(Search::All);
  if (IsOpen() || !canvas || !hasRow || options.empty()) return;

  // A child of the root canvas, so that anchors from 0 to 1 stretch it over the whole canvas.
  blocker_ = Object::Create("Blocker", &canvas->Root().Owner());
  blocker_->SetAnchors(Vec2(0), Vec2(1));
  blocker_->Add<Graphic>();
  blocker_->Add<Button>().onClick.Add(this, &Dropdown::Close);
  RaiseTo(*blocker_, kListOrder - 1);

  openList_ = list->Clone(list->Parent());
  AddRows(openList_->FindBelow<Toggle>(Search::All)->Owner());
  RaiseTo(*openList_, kListOrder);
  openList_->SetActive(true);
}

void Dropdown::Close() {
  if (blocker_) blocker_->Destroy();
  if (openList_) openList_->Destroy();
}

void Dropdown::OnClick(const PointerEvent& event) {
  // A click on the open list's own background bubbles up to here.
  const bool isOnList = IsOpen() && event.hit.object && event.hit.object->IsWithin(*openList_);
  if (IsInteractable() && !isOnList) Open();
}

void Dropdown::OnLateUpdate() {
  Selectable::OnLateUpdate();
  // `value` is a public field that can be set past the setters, so its range is checked again
  // here.
  if (caption) caption->text = value >= 0 && value < int(options.size()) ? options[value] : "";
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker hangs under the root canvas, so it would outlast a disabled dropdown.
  Close();
}

void Dropdown::AddRows(Object& model) {
  for (int index = 0; index < int(options.size()); ++index) {
    Object& row = model.Clone(model.Parent());
    if (Text* label = row.FindBelow<Text>(Search::All)) label->text = options[index];
    Toggle& toggle = row.Require<Toggle>();
    toggle.SetOnSilently(index == value);
    // Ignores the new state, so tapping the chosen row off closes the list too; SetValue then
    // finds the same index and raises no event.
    toggle.onValueChanged.Add(this, [this, index](bool) {
      Close();
      SetValue(index);
    });
  }
  model.Destroy();
}

}  // namespace tesslo
