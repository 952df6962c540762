/// The way both account back ends send a request and meet its reply.
#pragma once

#include "service/accounts/account_back_end.h"
#include "service/service_call.h"

namespace tesslo {

struct AccountCallStyle {
  enum class Popup { Hide, HideOnRefusal, Leave };

  Popup popup = Popup::Hide;
  /// Where set, these open an error line for a failed transfer, and for a refusal.
  const char* transferLog = nullptr;
  const char* refusalLog = nullptr;
  /// A refusal that is part of the normal road, and so no error.
  ErrCode expected = ErrCode::NONE;
  bool unblocksButtons = false;
};

namespace detail {

void EndAccountCall(const AccountCallStyle& style, CallOutcome outcome, const std::string& error,
                    Action handle);

}  // namespace detail

/// `onReply` runs at once for NONE, after the box for any other code, and never when the transfer
/// failed.
template <class Request>
void AccountCall(const Request& request, ResponseCallback<typename Request::Ack> onReply,
                 AccountCallStyle style = {}) {
  WebRequestManager::Send(request, [=](bool success, const auto& reply, const auto& error) {
    detail::EndAccountCall(style, {success, reply.errCode}, error,
                           [=] { CallIfSet(onReply, reply); });
  });
}

/// Handlers that only pass the reply's code on.
inline auto Answering(IAccountInfo::CodeCallback response) {
  return [response](const auto& reply) { CallIfSet(response, reply.errCode); };
}
inline auto Answering(IAccountInfo::ResultCallback response) {
  return [response](const auto& reply) { CallIfSet(response, true, reply.errCode); };
}

/// Answers false without asking the service.
void RefuseAtOnce(const IAccountInfo::ResultCallback& response, ErrCode errCode);

/// Also empties the global access token, which outlives a restart and would be sent again.
void AnswerSignedOut(const IAccountInfo::InitializeCallback& complete);

}  // namespace tesslo
