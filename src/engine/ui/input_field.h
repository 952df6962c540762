/// One line of text that can be edited, with the keyboard or an input method. A line that is too
/// long for its label scrolls with the caret.
#pragma once

#include "engine/text/line_editor.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace tesslo {

class InputField : public Selectable, public DragListener {
 public:
  InputField() { squash = 0; }

  /// Raises `onValueChanged` if the text changes. Both setters keep to the type and the limit.
  void SetText(const std::string& value);
  void SetTextSilently(const std::string& value);
  /// From Select() or a tap until Return, Escape, Tab or a tap elsewhere.
  bool IsEditing() const { return isEditing_; }
  void EndEditing();

  std::string text;
  /// Shows the text. The field takes over its wrapping, shrinking and tags.
  Ref<Text> label;
  /// Enabled while there is no text.
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  /// In UTF-16 units; 0 for none.
  int characterLimit = 0;

  Event<std::string> onValueChanged;

  TESSLO_DESCRIBE(InputField, (Selectable), text, label, placeholder, contentType, characterLimit,
                  onValueChanged, SetText)

 private:
  void OnFocus() override;
  void OnFocusLost() override { EndEditing(); }
  void OnPointerDown(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnDrag(const PointerEvent& event) override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  bool IsMasked() const;
  /// Takes over what other code has written to `text`.
  void Adopt();
  void Insert(std::string_view typed);
  void Press(const std::string& key);
  void PressWithControl(const std::string& key);
  void Publish();
  void MoveCaretTo(Vec2 screenPoint, bool selecting);
  void SelectNeighbour(int direction);

  void Show();
  void Measure(const std::u32string& line);
  /// Scrolls to `caret` and gives the end of what fits.
  int ScrollTo(int caret);
  float XOf(int position);
  void ShowMarks(int caret);

  LineEditor editor_;
  bool isEditing_ = false;
  std::u32string composition_;
  int64_t focusedInFrame_ = 0;
  double lastActivity_ = 0;
  /// The left edge of each character of the whole line, and the line's end.
  std::vector<float> edges_{0};
  Fingerprint measured_;
  int firstShown_ = 0;
};

}  // namespace tesslo
