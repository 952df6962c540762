/// What every call to the service does around its request: the loading popup, the log line and the
/// box for a failure. A caller says how in a CallStyle and handles only the good reply.
#pragma once

#include "engine/core/log.h"
#include "service/web_request_manager.h"

namespace tesslo {

using FinishCallback = std::function<void(bool success)>;
template <class Reply>
using ResponseCallback = std::function<void(const Reply& reply)>;

/// A one-button box with the text of that key, or of that code.
void ShowTextBox(std::string_view key, Action onOk = {});
void ShowResultBox(ErrCode errCode, Action onOk = {});
/// The same, and its OK restarts the app.
void ShowRestartBox(std::string_view key);

struct CallStyle {
  enum class Popup { None, WhileWaiting, AfterReply };

  Popup popup = Popup::None;
  /// These open the log line of a failed transfer, and of a refusal.
  const char* transferLog = "";
  LogLevel level = LogLevel::Error;
  const char* refusalLog = "############ errCode: ";
};

struct CallOutcome {
  bool Ok() const { return transferred && errCode == ErrCode::NONE; }
  /// Of the text that tells the user what went wrong.
  std::string TextKey() const { return transferred ? EnumName(errCode) : kDnsFailure; }

  bool transferred = false;
  ErrCode errCode = ErrCode::UNKNOWN;
  /// The loading popup's cancel stopped its waiter meanwhile: nothing waits to be told, so no box
  /// comes, and a good reply still changes what it is for.
  bool cancelled = false;
};

namespace detail {

void BeginCall(const CallStyle& style, Action send);
/// Whether a call of that style that began at `cancels` has been cancelled since.
bool IsCancelled(const CallStyle& style, int cancels);
int Cancels();
void EndCall(const CallStyle& style, CallOutcome outcome, const std::string& error,
             const Action& handle);
void FinishChange(CallOutcome outcome, const FinishCallback& onFinish);

}  // namespace detail

/// Sends under the style's popup and logs a failure, but shows no box.
template <class Request>
void Call(const Request& request, CallStyle style,
          std::function<void(CallOutcome, const typename Request::Ack&)> onReply) {
  const int cancels = detail::Cancels();
  detail::BeginCall(style, [request, style, cancels, onReply = std::move(onReply)] {
    WebRequestManager::Send(request, [=](bool success, const auto& reply, const auto& error) {
      const CallOutcome outcome{success, reply.errCode, detail::IsCancelled(style, cancels)};
      detail::EndCall(style, outcome, error, [=] { onReply(outcome, reply); });
    });
  });
}

/// For a reply that the caller cannot do without: a failure's box restarts the app.
template <class Request>
void CallOrRestart(const Request& request, CallStyle style,
                   ResponseCallback<typename Request::Ack> response) {
  Call(request, style, [response = std::move(response)](CallOutcome outcome, const auto& reply) {
    if (outcome.Ok()) return CallIfSet(response, reply);
    if (!outcome.cancelled) ShowRestartBox(outcome.TextKey());
  });
}

/// For a change that may be refused: a failure's box only closes, and `onFinish` gets false.
template <class Request>
void CallForChange(const Request& request, CallStyle style, FinishCallback onFinish,
                   ResponseCallback<typename Request::Ack> onAccepted = {}) {
  Call(request, style,
       [onFinish = std::move(onFinish), onAccepted = std::move(onAccepted)](CallOutcome outcome,
                                                                            const auto& reply) {
         if (outcome.Ok()) CallIfSet(onAccepted, reply);
         detail::FinishChange(outcome, onFinish);
       });
}

/// Whose request it is.
struct Credentials {
  static Credentials Current();

  std::string session;
  std::string accId;
  std::string accessToken;
  int accountType = 0;
};

/// The request with the legacy session pair, or with the access token, whichever it opens with.
template <class Request>
Request Signed(Request request) {
  const Credentials credentials = Credentials::Current();
  if constexpr (requires { request.logAccId; }) {
    request.session = credentials.session;
    request.logAccId = credentials.accId;
  } else {
    request.accessToken = credentials.accessToken;
    request.accountType = credentials.accountType;
  }
  return request;
}

}  // namespace tesslo
