/*
 * Carries out the parts of a service call that do not depend on the message type, for the
 * templates in the header. A call notes the cancel count, opens its popup if the style asks for
 * one, and sends; when the reply lands, the count is compared, a failure is logged, and the popup
 * goes before the caller's handler runs. The popup and its cancel count are shared by the whole
 * app, so a call must judge by its own starting count.
 */
#include "service/service_call.h"

#include "service/accounts/account_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

void ShowTextBox(std::string_view key, Action onOk) {
  MessageBoxPopup::ShowMessageBox(ToLocalizedText(key), std::move(onOk));
}

void ShowResultBox(ErrCode errCode, Action onOk) {
  ShowTextBox(EnumName(errCode), std::move(onOk));
}

void ShowRestartBox(std::string_view key) { ShowTextBox(key, AppManager::Restart); }

Credentials Credentials::Current() {
  const SessionSet& pair = CommonGlobalStateData::sessionSet;
  return {pair.Session(), pair.AccId(), CommonGlobalStateData::accessToken,
          AccountManager::AccType()};
}

namespace detail {

void BeginCall(const CallStyle& style, Action send) {
  style.popup == CallStyle::Popup::WhileWaiting ? LoadingPopup::Show(std::move(send)) : send();
}

// A call that began at count 3 and finds 4 was cancelled. Styles without a waiting popup ignore
// the count, since such a cancel was meant for another call.
bool IsCancelled(const CallStyle& style, int cancels) {
  return style.popup == CallStyle::Popup::WhileWaiting && CancelCount() != cancels;
}

int Cancels() { return CancelCount(); }

void EndCall(const CallStyle& style, CallOutcome outcome, const std::string& error,
             const Action& handle) {
  if (!outcome.transferred) {
    Log::Write(style.level, style.transferLog + error);
  } else if (!outcome.Ok()) {
    Log::Write(style.level, style.refusalLog + EnumName(outcome.errCode));
  }
  // Holds a copy of handle, because the popup may run this after EndCall has returned. Hiding
  // comes first, so that a popup opened by handle stays up.
  const Action hideAndHandle = [handle] {
    LoadingPopup::Hide();
    handle();
  };
  switch (style.popup) {
    case CallStyle::Popup::None: return handle();
    // A cancel took the popup away already; it may stand for other work by now.
    case CallStyle::Popup::WhileWaiting: return outcome.cancelled ? handle() : hideAndHandle();
    case CallStyle::Popup::AfterReply: return LoadingPopup::Show(hideAndHandle);
  }
}

void FinishChange(CallOutcome outcome, const FinishCallback& onFinish) {
  CallIfSet(onFinish, outcome.Ok());
  // The reason comes last, so that it replaces a vaguer box of the caller's.
  if (!outcome.Ok() && !outcome.cancelled) ShowTextBox(outcome.TextKey());
}

}  // namespace detail
}  // namespace tesslo
