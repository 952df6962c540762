/// The numbers of the log bridge on the screen: a label over each counted plank, and the sum that
/// the groups on the bridge make, written and said step by step. The sum's text lies outside the
/// panel, whose children are only the labels.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/text.h"

namespace tesslo::TessloExerciseLogBridge {

class AdditionCountingPanel : public Component {
 public:
  static constexpr char addFormat_0[] = "{}";
  static constexpr char addFormat_1[] = "{}{}";

  /// A label with the number where the main camera sees `worldPos`.
  void ShowNumber(int number, Vec3 worldPos);
  void HideAllNumbers();
  void ResetAddingText();
  /// A landed group's count becomes the first number, or else the second.
  void AddNumber(int n);
  void ShowFirstNumber();
  bool IsOnAllNumbers() const { return firstNumber != 0 && secondNumber != 0; }
  /// Writes and says "first + second = total" step by step; `onCorrect` hears the total.
  Task ShowCalcText(Action onCorrect);

  const std::string& Text() const;

  std::shared_ptr<Template> numberPrefab;
  Ref<tesslo::Text> addingText;
  /// The board behind the sum, shown only while there is a sum to show.
  Ref<Object> board;
  int firstNumber = 0;
  int secondNumber = 0;

  TESSLO_DESCRIBE(AdditionCountingPanel, (Component), numberPrefab, addingText, board)

 private:
  void SetShown(std::string text);
  void Write(const std::string& text);
};

}  // namespace tesslo::TessloExerciseLogBridge
