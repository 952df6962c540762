/// The rules of editing one line of text: caret, selection, and what may be typed.
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/describe.h"

namespace tesslo {

/// What a line accepts. Password and Pin are shown masked.
enum class ContentType { Standard, Digits, Email, Password, Pin };
TESSLO_DESCRIBE_ENUM(ContentType, Standard, Digits, Email, Password, Pin)

struct LineEditor {
  int Length() const { return static_cast<int>(text.size()); }
  int SelectionStart() const { return std::min(caret, anchor); }
  int SelectionEnd() const { return std::max(caret, anchor); }
  bool HasSelection() const { return caret != anchor; }
  std::u32string Selection() const {
    return text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
  }

  void MoveTo(int position, bool selecting);
  /// One character to the left (-1) or right (1), or to that end of the selection.
  void Step(int direction, bool selecting);
  /// The selection or, without one, the character on that side of the caret.
  void Erase(int direction);
  /// Replaces the selection by what the type accepts and the limit has room for. The limit counts
  /// UTF-16 units; 0 is none.
  void Insert(std::u32string_view typed, ContentType type, int limit);

  std::u32string text;
  int caret = 0;
  /// The other end of the selection.
  int anchor = 0;
};

}  // namespace tesslo
