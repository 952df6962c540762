/*
 * Edits one line of text and shows the part of it that fits the label. OnUpdate applies the
 * frame's keystrokes to `editor_`, and Publish copies the result to `text` and reports a change.
 * OnLateUpdate then measures the line, scrolls it and places the marks. Other code may write
 * `text` at any time, so Adopt runs before an edit or a display. `edges_` and `firstShown_` from
 * the last display also turn a pointer position into a caret position.
 */
#include "engine/ui/input_field.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/input/pointer_router.h"
#include "engine/text/clipboard.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

constexpr char32_t kMask = U'•';
constexpr double kBlinkPeriod = 1.1;
constexpr float kStrokeWidth = 2;
constexpr Color kSelectionColor{0.25f, 0.68f, 1, 0.35f};

bool IsEitherHeld(const std::string& modifier) {
  return Input::IsKeyHeld("Left " + modifier) || Input::IsKeyHeld("Right " + modifier);
}

}  // namespace

void InputField::SetTextSilently(const std::string& value) {
  // Setting the same text during editing must not disturb the caret or the selection.
  if (value == text && ToUtf8(editor_.text) == text && isEditing_) return;
  editor_ = {};
  Insert(value);
  // The editor applies the type and the limit, so `text` may end up different from `value`.
  text = ToUtf8(editor_.text);
}

void InputField::SetText(const std::string& value) {
  const std::string before = text;
  SetTextSilently(value);
  // Compares what was kept, so a value that is reduced to the old text raises nothing. Listeners
  // get a copy, which stays as it is if one of them writes to `text`.
  if (text != before) onValueChanged.Invoke(std::string(text));
}

bool InputField::IsMasked() const {
  return contentType == ContentType::Password || contentType == ContentType::Pin;
}

void InputField::Adopt() {
  std::u32string current = ToCodePoints(text);
  if (current == editor_.text) return;
  editor_.text = std::move(current);
  // The old caret may lie beyond the end of the new text.
  editor_.MoveTo(editor_.Length(), false);
}

void InputField::Insert(std::string_view typed) {
  editor_.Insert(ToCodePoints(typed), contentType, characterLimit);
}

void InputField::Publish() {
  lastActivity_ = Clock::RealTime();
  const std::string edited = ToUtf8(editor_.text);
  // `text` is replaced before the event, so listeners already read the new value. A stroke that
  // only moves the caret raises no event but still restarts the blinking.
  if (std::exchange(text, edited) != edited) onValueChanged.Invoke(edited);
}

// Beginning and ending.

void InputField::OnFocus() {
  // A press calls this even if the field already has the focus. Returning here keeps the caret and
  // the original `focusedInFrame_`.
  if (isEditing_ || !IsInteractable()) return;
  isEditing_ = true;
  focusedInFrame_ = Clock::Frame();
  lastActivity_ = Clock::RealTime();
  Adopt();
  editor_.MoveTo(editor_.Length(), false);
}

void InputField::EndEditing() {
  // The flag falls first, so that a nested call, as from OnFocusLost when the focus is cleared
  // below, returns at once and the text is published once.
  if (!std::exchange(isEditing_, false)) return;
  Input::StopTextInput();
  if (PointerRouter::Focus() == &Owner()) PointerRouter::SetFocus(nullptr);
  // A Korean word's last syllable is still being composed when the parent taps "Save".
  Adopt();
  Insert(ToUtf8(std::exchange(composition_, {})));
  Publish();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEditing();
}

void InputField::SelectNeighbour(int direction) {
  const Canvas* canvas = Owner().FindAbove<Canvas>();
  if (!canvas) return;
  std::vector<InputField*> fields = canvas->Owner().AllBelow<InputField>();
  std::erase_if(fields, [](const InputField* field) { return !field->IsInteractable(); });
  const auto count = std::ssize(fields);
  const auto index = std::ranges::find(fields, this) - fields.begin();
  // Adding `count` keeps the index from going negative: from the first of three, a step back gives
  // (0 - 1 + 3) % 3 = 2, the last. A lone field keeps the focus.
  if (count > 1) fields[(index + direction + count) % count]->Select();
}

// The pointer.

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  // Comes before the caret is moved, because beginning to edit puts the caret at the end.
  OnFocus();
  MoveCaretTo(event.position, IsEitherHeld("Shift"));
}

bool InputField::WantsDrag(const PointerEvent& event) const {
  // An upright drag is left to the page, for scrolling.
  const Vec2 way = glm::abs(event.position - event.pressPosition);
  return isEditing_ && way.x > way.y;
}

void InputField::OnDrag(const PointerEvent& event) { MoveCaretTo(event.position, true); }

void InputField::MoveCaretTo(Vec2 screenPoint, bool selecting) {
  // During composition `edges_` also counts the composed characters, so its positions do not match
  // those in the editor.
  if (!isEditing_ || !label || !composition_.empty()) return;
  const auto point = ScreenToLocal(label->Owner(), screenPoint, CameraOf(Owner()));
  if (!point) return;
  // Measured from the start of the whole line, even if that is scrolled out of view. With edges at
  // 0, 10 and 25, an x of 16 is nearest to 10 and gives position 1.
  const float x = point->x - XOf(0);
  const auto nearest =
      std::ranges::min_element(edges_, {}, [x](float e) { return std::abs(e - x); });
  Adopt();
  editor_.MoveTo(static_cast<int>(nearest - edges_.begin()), selecting);
  lastActivity_ = Clock::RealTime();
}

// The keyboard.

void InputField::OnUpdate() {
  if (!IsInteractable()) EndEditing();
  if (!isEditing_) return;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    // An earlier stroke may have ended the editing, as Return and Tab do. The rest of the frame's
    // strokes are then no longer for this field.
    if (!isEditing_) return;
    // The Tab that brought the focus here must not pass it on.
    if (stroke.key == "Tab" && Clock::Frame() == focusedInFrame_) continue;
    // Repeated for each stroke, since a listener may have rewritten `text` after the last one.
    Adopt();
    if (!stroke.text.empty()) {
      composition_.clear();
      // While something is being composed, a key without text belongs to the input method:
      // Backspace must not also erase finished text.
      Insert(stroke.text);
    } else if (composition_.empty()) {
      IsEitherHeld("Ctrl") ? PressWithControl(stroke.key) : Press(stroke.key);
    }
    // If the stroke ended the editing, EndEditing has already published.
    if (isEditing_) Publish();
  }
  if (isEditing_) composition_ = ToCodePoints(Input::Composition());
}

void InputField::Press(const std::string& key) {
  const bool shift = IsEitherHeld("Shift");
  if (key == "Left" || key == "Right") editor_.Step(key == "Left" ? -1 : 1, shift);
  if (key == "Home" || key == "End") editor_.MoveTo(key == "Home" ? 0 : editor_.Length(), shift);
  if (key == "Backspace" || key == "Delete") editor_.Erase(key == "Backspace" ? -1 : 1);
  if (key == "Return" || key == "Keypad Enter" || key == kBackKey) EndEditing();
  if (key == "Tab") SelectNeighbour(shift ? -1 : 1);
}

void InputField::PressWithControl(const std::string& key) {
  if (key == "A") {
    // Puts the fixed end of the selection at the start, then extends it to the end of the line.
    editor_.MoveTo(0, false);
    editor_.MoveTo(editor_.Length(), true);
  } else if (key == "V") {
    // Pasted text passes through the same type and limit as typed text.
    Insert(Clipboard::Get());
  } else if ((key == "C" || key == "X") && editor_.HasSelection() && !IsMasked()) {
    Clipboard::Set(ToUtf8(editor_.Selection()));
    if (key == "X") editor_.Erase(1);
  }
}

// Showing.

void InputField::OnLateUpdate() {
  Selectable::OnLateUpdate();
  Adopt();
  if (placeholder) placeholder->SetEnabled(text.empty() && composition_.empty());
  if (label) Show();
  // A frame without a request makes the input method forget what it composed for another field.
  if (isEditing_ && Clock::Frame() > focusedInFrame_) {
    Input::StartTextInput(ScreenRectOf(Owner()).value_or(Rect{}));
  }
}

void InputField::Show() {
  std::u32string line = editor_.text;
  line.insert(editor_.caret, composition_);
  // One mark for each code point, so caret positions hold for the masked line as well.
  if (IsMasked()) line.assign(line.size(), kMask);
  label->wrap = label->shrinkToFit = label->richText = false;
  // Must precede ScrollTo and ShowMarks, which read `edges_`.
  Measure(line);

  const int caret = editor_.caret + static_cast<int>(composition_.size());
  // Without editing the line goes back to its beginning.
  const int end = ScrollTo(isEditing_ ? caret : 0);
  label->text = ToUtf8(std::u32string_view(line).substr(firstShown_, end - firstShown_));
  label->marks.clear();
  if (isEditing_) ShowMarks(caret);
}

void InputField::Measure(const std::u32string& line) {
  const std::string whole = ToUtf8(line);
  Fingerprint inputs;
  inputs.Add(whole, label->fontSize, label->bold, label->italic);
  if (inputs == measured_) return;
  measured_ = std::move(inputs);
  // There is one edge more than there are characters: advances of 10 and 15 give 0, 10 and 25.
  // Positions in the line serve as indices here, so the layout has to yield one character per code
  // point.
  edges_.assign(1, 0);
  for (const TextLayout::Character& one : LayOutText(whole, *label, {}).characters) {
    edges_.push_back(edges_.back() + one.advance);
  }
}

int InputField::ScrollTo(int caret) {
  const float room = std::max(label->Owner().Size().x, 0.0f);
  // The earliest character the line can start with so that `position` still fits in the room.
  const auto firstThatShows = [&](int position) {
    return static_cast<int>(std::ranges::lower_bound(edges_, edges_[position] - room) -
                            edges_.begin());
  };
  const int last = static_cast<int>(edges_.size()) - 1;
  // Scrolls no further than needed. With ten characters of width 10, room for 35 and the caret at
  // 8, the line starts at 5, the first edge from 80 - 35 = 45 on. The second bound pulls the line
  // back when erasing leaves room at its end, the third follows the caret to the left.
  firstShown_ =
      std::min({std::max(firstShown_, firstThatShows(caret)), firstThatShows(last), caret});
  // The end reaches at least to the caret, then takes in whatever else fits.
  int end = firstShown_;
  while (end < last && (end < caret || edges_[end + 1] - edges_[firstShown_] <= room)) ++end;
  return end;
}

float InputField::XOf(int position) {
  // Needs the label to hold the text from `firstShown_` on, as its layout covers only that part.
  // Positions scrolled out on the left come out left of the line.
  return label->CurrentLayout().lines[0].left + edges_[position] - edges_[firstShown_];
}

void InputField::ShowMarks(int caret) {
  const TextLayout::Line line = label->CurrentLayout().lines[0];
  const auto span = [&](int from, int to, float height) {
    // A selection can reach beyond the shown part, so its mark stops at the line's edges.
    const auto x = [&](int at) { return std::clamp(XOf(at), line.left, line.left + line.width); };
    return Rect{x(from), line.top - line.height, x(to) - x(from), height};
  };
  if (!composition_.empty()) {
    label->marks.push_back({span(editor_.caret, caret, kStrokeWidth), label->color});
  } else if (editor_.HasSelection()) {
    label->marks.push_back(
        {span(editor_.SelectionStart(), editor_.SelectionEnd(), line.height), kSelectionColor});
    return;
  }
  // The caret shows in the first half of each period, counted from the last activity, so it stays
  // visible while someone types.
  if (std::fmod(Clock::RealTime() - lastActivity_, kBlinkPeriod) < kBlinkPeriod / 2) {
    const Rect bar{std::round(XOf(caret)), line.top - line.height, kStrokeWidth, line.height};
    label->marks.push_back({bar, label->color});
  }
}

}  // namespace tesslo
