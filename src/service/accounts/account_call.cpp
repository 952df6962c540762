/*
 * Settles a finished request in a fixed order: popup and buttons first, then the handler for a
 * good reply, a restart for a failed transfer, or a box for a refusal that runs the handler
 * afterwards.
 */
#include "service/accounts/account_call.h"

#include "service/accounts/account_manager.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"

namespace tesslo {

void detail::EndAccountCall(const AccountCallStyle& style, CallOutcome outcome,
                            const std::string& error, Action handle) {
  using enum AccountCallStyle::Popup;
  // False for a failed transfer too, so HideOnRefusal leaves the popup up both then and on
  // success.
  const bool isRefused = outcome.transferred && !outcome.Ok();
  if (style.popup == Hide || (style.popup == HideOnRefusal && isRefused)) LoadingPopup::Hide();
  if (style.unblocksButtons) CommonGlobalStateData::block_button_click = false;

  if (outcome.Ok()) return handle();
  if (!isRefused) {
    if (style.transferLog) Log::Error("{}{}", style.transferLog, error);
    return AccountManager::ShowDNSFailureMessageAndRestart();
  }
  // By default expected is NONE, which no refusal carries, so each refusal is logged where
  // refusalLog is set.
  if (style.refusalLog && outcome.errCode != style.expected) {
    Log::Error("{}{}", style.refusalLog, EnumName(outcome.errCode));
  }
  ShowResultBox(outcome.errCode, std::move(handle));
}

void RefuseAtOnce(const IAccountInfo::ResultCallback& response, ErrCode errCode) {
  LoadingPopup::Hide();
  CallIfSet(response, false, errCode);
}

void AnswerSignedOut(const IAccountInfo::InitializeCallback& complete) {
  CommonGlobalStateData::accessToken.clear();
  CallIfSet(complete, false, SystemLanguage::English);
}

}  // namespace tesslo
