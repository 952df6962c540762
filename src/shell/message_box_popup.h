/// The message box, with OK or with yes and no. A new box replaces the one before, whose callbacks
/// are dropped. Messages come in already localized.
///
///     if (co_await MessageBoxPopup::Ask(ToLocalizedText("POPUP_ASK_EXIT"))) ...
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Image;
class Sprite;
class Text;

class MessageBoxPopup : public Component {
 public:
  /// A button closes the box and then calls its callback, which may be none.
  static void ShowMessageBox(std::string message, Action onClickYes = {});
  static void ShowMessageBox(std::string message, Action onClickYes, Action onClickNo);
  /// Either group of buttons, chosen by the caller.
  static void ShowMessageBox(std::string message, bool isMultiButton, Action onClickYes,
                             Action onClickNo);
  /// The same two for tasks.
  static Completion<> Tell(std::string message);
  static Completion<bool> Ask(std::string message);

  /// False while the box is still loading.
  static bool IsShowing();
  /// From the request of a box until it closes, also while it is still loading.
  static bool IsRequested();
  static bool IsNoButtonExist();
  /// Press the button, if it is showing.
  static void ClickYesButton();
  static void ClickNoButton();
  /// Closes the box without an answer.
  static void Hide();
  /// Keys of texts that tell of a trouble, beside the box's own `troubleKeys`: a box that shows
  /// one of them shows `troublePortrait`.
  static void AddTroubleKeys(const std::vector<std::string>& keys);

  void OnClickYesButton();
  void OnClickNoButton();

  Ref<Text> messageText;
  /// Smiles for good news and questions; for a failure, a refusal or a full disk it shows
  /// `troublePortrait` instead.
  Ref<Image> portrait;
  std::shared_ptr<Sprite> troublePortrait;
  /// The keys of the texts for which that is so.
  std::vector<std::string> troubleKeys;
  /// Grows with the message.
  Ref<Object> panel;
  /// The OK button's group, then that of yes and no.
  std::vector<Ref<Object>> buttonGroups;
  /// The bytes of message for which the panel grows by one font size.
  int textLength = 30;

  TESSLO_DESCRIBE(MessageBoxPopup, (Component), messageText, portrait, troublePortrait, troubleKeys,
                  panel, buttonGroups, textLength, OnClickYesButton, OnClickNoButton)

 private:
  void OnStart() override;
  void GrowPanel();
  bool TellsOfTrouble(const std::string& message) const;
};

}  // namespace tesslo
