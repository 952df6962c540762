/*
 * Edits a line of code points in which caret and anchor are positions between characters, equal
 * when nothing is selected. The methods move the caret through MoveTo, which clamps it to the text
 * and, unless selecting, brings the anchor along.
 */
#include "engine/text/line_editor.h"

#include "engine/core/strings.h"
#include "engine/text/unicode.h"

namespace tesslo {
namespace {

bool Accepts(ContentType type, char32_t character) {
  const bool isAscii = character < 0x80;
  if (Unicode::IsControl(character)) return false;
  switch (type) {
    case ContentType::Digits:
    case ContentType::Pin: return isAscii && Unicode::IsDigit(character);
    case ContentType::Email: return !Unicode::IsSpace(character);
    case ContentType::Standard:
    case ContentType::Password: break;
  }
  return true;
}

}  // namespace

void LineEditor::MoveTo(int position, bool selecting) {
  caret = std::clamp(position, 0, Length());
  if (!selecting) anchor = caret;
}

void LineEditor::Step(int direction, bool selecting) {
  const int edge = direction < 0 ? SelectionStart() : SelectionEnd();
  MoveTo(HasSelection() && !selecting ? edge : caret + direction, selecting);
}

void LineEditor::Erase(int direction) {
  // Selects the character beside the caret first. At the end of the line the step is clamped, so
  // nothing is erased.
  if (!HasSelection()) Step(direction, true);
  text.erase(SelectionStart(), SelectionEnd() - SelectionStart());
  MoveTo(SelectionStart(), false);
}

void LineEditor::Insert(std::u32string_view typed, ContentType type, int limit) {
  std::u32string accepted(typed);
  std::erase_if(accepted, [type](char32_t character) { return !Accepts(type, character); });
  // Input that is refused entirely leaves the selection as it was.
  if (accepted.empty()) return;
  // Erased before the room is counted, so that typing over a selection works in a full line.
  if (HasSelection()) Erase(1);
  if (limit > 0) {
    const int room = limit - static_cast<int>(Utf16Length(ToUtf8(text)));
    accepted = ToCodePoints(Utf16Prefix(ToUtf8(accepted), std::max(room, 0)));
  }
  text.insert(caret, accepted);
  MoveTo(caret + static_cast<int>(accepted.size()), false);
}

}  // namespace tesslo
