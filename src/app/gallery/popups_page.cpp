/*
 * Opens the app's shared popups one by one, so that each can be tried, and shows which answer came
 * back. The callbacks are made by Report, which turns a text into an action that writes it to the
 * answer label.
 */
#include "app/gallery/popups_page.h"

#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "shell/bluetooth_popup.h"
#include "shell/debug.h"
#include "shell/debug_log_manager.h"
#include "shell/exit_popup.h"
#include "shell/fps_label.h"
#include "shell/input_popup.h"
#include "shell/kid_lock_popup.h"
#include "shell/loading_popup.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"
#include "shell/ui_text_displayer.h"
#include "shell/util/common_extension.h"

namespace tesslo {

// Only builds the action; the label changes when the popup runs it. The text is moved into the
// lambda, which outlives this call.
Action PopupsPage::Report(std::string text) {
  return Bind(this, [this, text = std::move(text)] { answer->text = "Answer: " + text; });
}

void PopupsPage::SetLanguage(const std::string& language) {
  // The language is set before the labels are asked for their text again, so that they are redrawn
  // in the new one.
  LocalizedTextManager::systemLanguage = ToEnum<SystemLanguage>(language);
  for (UITextDisplayer* label : Scenes::FindAll<UITextDisplayer>(Search::All)) label->SetText();
}

void PopupsPage::ShowMessage() {
  MessageBoxPopup::ShowMessageBox(ToLocalizedText("DNS_FAILURE_RECONNECT"), Report("ok"));
}

void PopupsPage::ShowQuestion() {
  // A fixed sample figure; answering yes only writes to the label and starts no download.
  constexpr int kMegabytes = 24;
  MessageBoxPopup::ShowMessageBox(ToLocalizedText("POP_UP_DOWNLOAD_CONTENT", kMegabytes),
                                  Report("yes"), Report("no"));
}

void PopupsPage::ShowLoading() { LoadingPopup::Show(Report("busy")); }

void PopupsPage::ShowInput() {
  // The popup hands over a bool, so the lambda chooses the text and runs the action at once, hence
  // the second pair of brackets.
  InputPopup::Show(Bind(this, [this](bool hasText) { Report(hasText ? "text" : "nothing")(); }),
                   Report("no"));
}

void PopupsPage::ShowLock() {
  KidLockPopup::ShowKidsLockPopup(
      Bind(this, [this](bool isOpen) { Report(isOpen ? "unlocked" : "locked")(); }));
}

void PopupsPage::ShowPen() { BluetoothPopup::Show(Report("connecting"), Report("no")); }
// Needs an ExitPopup somewhere below this page's object.
void PopupsPage::ShowExit() { Owner().FindBelow<ExitPopup>(Search::All)->Show(); }
void PopupsPage::ShowMenu() { Owner().FindBelow<MenuPopup>(Search::All)->Owner().SetActive(true); }

void PopupsPage::ShowLog() {
  // Adds a log manager only when none exists, and does so before the two sample entries are
  // logged.
  if (!DebugLogManager::instance) Owner().Add<DebugLogManager>();
  Debug::Log(DLogType::Log, true, "The gallery opened the log.");
  Debug::LogWarning(DLogType::Warning, true, "A warning looks like this.");
  DebugLogManager::ShowLogViewer();
}

void PopupsPage::ShowFrameRate() {
  auto* label = Scenes::Find<FPSLabel>();
  // Works as a switch: a label that is found is destroyed, otherwise one is created.
  label ? label->Owner().Destroy() : FPSLabel::Create();
}

}  // namespace tesslo
