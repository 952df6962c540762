#include "service/web_request_manager.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "service/accounts/account_manager.h"
#include "service/accounts/global_account.h"
#include "service/message_text.h"
#include "service/service_call.h"
#include "shell/app_manager.h"
#include "shell/app_settings.h"
#include "shell/common_device_state.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

/// The body stays out of the log: it carries passwords and tokens.
HttpOptions PostOf(const std::string& address, const std::string& body, int seconds) {
  Log::Info("SendUrl : {}", address);
  Log::Info("msgType : {}", EnumName(MessageText::TypeOf(body)));
  return {.url = address,
          .method = HttpMethod::Post,
          .body = body,
          .headers = {{"Content-Type", "application/json"}},
          .timeoutSeconds = static_cast<double>(seconds)};
}

HttpRequest Post(const std::string& address, const std::string& body, int seconds) {
  return Http::Send(PostOf(address, body, seconds));
}

/// Only the process's end aborts a learning event's post, and that is no failure of the post.
void LogDelivery(const HttpResponse& response) {
  if (response.error == HttpError::kAborted) return;
  if (response.error == HttpError::kTimedOut) {
    Log::Error("Time Out");
  } else if (!response.Ok()) {
    Log::Error("SendPostDataCollection request.error : {}", response.error);
  } else if (Log::IsEnabled()) {
    Log::Info("SendPostDataCollection responseData : {}", MessageText::ForLog(response.body));
  }
}

/// Calls a learning event's callback unless it has been called already.
void Deliver(WebRequestManager::DeliveryCallback& callback, bool success, int status,
             const std::string& reply) {
  if (const auto called = std::exchange(callback, {})) called(success, status, reply);
}

/// The learning events' posts under way. They are the process's, not the transport's: a restart
/// takes the transport, and an event that the endpoint took in that moment must still be heard as
/// taken, or the next boot would send it again. Only the process's end aborts them.
std::vector<HttpRequest>& EventPosts() {
  static auto& posts = *new std::vector<HttpRequest>;
  return posts;
}

void SignOutAndRestart() {
  ShowResultBox(ErrCode::VUMS_EXPIRED_REFRESH_TOKEN, [] {
    GlobalAccount{}.Save();
    AppManager::Restart();
  });
}

/// NONE once the global access token is a fresh one.
TaskOf<ErrCode> RefreshAccessToken() {
  const Completion<bool, ErrCode, std::string> refreshed;
  AccountManager::Instance().RefreshAccessToken(refreshed);
  const auto [success, errCode, accessToken] = co_await refreshed;
  co_return success || errCode != ErrCode::NONE ? errCode : ErrCode::UNKNOWN;
}

}  // namespace

void WebRequestManager::OnCreate() {
  if (instance) return Owner().Destroy();
  instance = this;
  uri = AppSettings::Current().VersionUri();
  datacollectionUri = AppSettings::Current().DataCollectionUri();
  Owner().KeepAcrossScenes();
}

void WebRequestManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  StopAllTasks();
}

bool WebRequestManager::IsVersionUri() const { return uri == AppSettings::Current().VersionUri(); }

bool WebRequestManager::IsNetwork() { return VeskInternetManager::IsNetwork(); }
bool WebRequestManager::IsCarrierNetwork() { return VeskInternetManager::IsCarrierNetwork(); }
bool WebRequestManager::IsWifiNetwork() { return VeskInternetManager::IsWifiNetwork(); }

std::string WebRequestManager::WriteRecord(const ValueType& type, const void* record) {
  return WriteJsonText(type, record);
}

bool WebRequestManager::ReadRecord(const std::string& text, const ValueType& type, void* record) {
  if (text.empty()) return false;
  try {
    ReadJsonText(text, type, record);
    return true;
  } catch (const JsonError& error) {
    Log::Warning("A reply could not be read: {}", error.what());
    return false;
  }
}

void WebRequestManager::SendAsJson(std::string json, TextCallback callback) {
  Start(&WebRequestManager::uri, std::move(json), HttpError::kTimedOut, std::move(callback));
}

void WebRequestManager::SendDataCollection(std::string json, DeliveryCallback callback) {
  if (!instance) return CallIfSet(callback, false, 0, "");
  std::vector<HttpRequest>& posts = EventPosts();
  std::erase_if(posts, [](const HttpRequest& post) { return post.IsDone(); });
  HttpOptions post = PostOf(instance->datacollectionUri, json, instance->delayTime);
  // An event that the endpoint took as the app quit is heard as taken, not sent again.
  post.landsBeforeQuit = true;
  post.onDone = [callback = std::move(callback)](const HttpResponse& response) mutable {
    LogDelivery(response);
    Deliver(callback, response.Ok(), response.status, response.body);
  };
  posts.push_back(Http::Send(std::move(post)));
}

void WebRequestManager::Start(Address address, std::string body, std::string_view timeOutError,
                              TextCallback callback) {
  if (!instance) return;
  instance->StartTask(
      instance->SendPost(address, std::move(body), std::string(timeOutError), std::move(callback)));
}

Task WebRequestManager::SendPost(Address address, std::string body, std::string timeOutError,
                                 TextCallback callback) {
  bool mayRefresh = MessageText::TypeOf(body) != MsgType::GLOBAL_AUTH_REFRESH_TOKEN_REQ;
  while (true) {
    const HttpResponse response = co_await Post(this->*address, body, delayTime);
    if (!response.Ok()) {
      const bool isLate = response.error == HttpError::kTimedOut;
      co_return CallIfSet(callback, false, "", isLate ? timeOutError : response.error);
    }
    if (Log::IsEnabled()) Log::Info("responseData : {}", MessageText::ForLog(response.body));
    if (!callback) co_return;

    ErrCode errCode = MessageText::CodeOf(response.body);
    if (errCode == ErrCode::VUMS_EXPIRED_REFRESH_TOKEN) co_return SignOutAndRestart();
    if (errCode != ErrCode::VUMS_EXPIRED_ACCESS_TOKEN) co_return callback(true, response.body, "");

    if (std::exchange(mayRefresh, false)) errCode = co_await RefreshAccessToken();
    if (errCode != ErrCode::NONE) co_return ShowRestartBox(EnumName(errCode));
    body = MessageText::ChangeAccessToken(body, CommonGlobalStateData::accessToken);
  }
}

}  // namespace tesslo
