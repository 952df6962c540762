/// The gallery page that opens each of the shell's popups, in any language, and shows the answer.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Text;

class PopupsPage : public Component {
 public:
  /// Takes the name of a SystemLanguage.
  void SetLanguage(const std::string& language);

  void ShowMessage();
  void ShowQuestion();
  void ShowLoading();
  void ShowInput();
  void ShowLock();
  void ShowPen();
  void ShowExit();
  void ShowMenu();
  void ShowLog();
  void ShowFrameRate();

  Ref<Text> answer;

  TESSLO_DESCRIBE(PopupsPage, (Component), answer, SetLanguage, ShowMessage, ShowQuestion,
                  ShowLoading, ShowInput, ShowLock, ShowPen, ShowExit, ShowMenu, ShowLog,
                  ShowFrameRate)

 private:
  /// A callback that shows `text` as the answer.
  Action Report(std::string text);
};

}  // namespace tesslo
