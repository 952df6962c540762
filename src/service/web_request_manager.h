/// The one road to the web service and the data-collection address. It posts a record as JSON,
/// renews an expired access token on the way, and hands the reply to a callback:
///
///     const auto [success, reply, error] = co_await WebRequestManager::Send(PingReq{});
///
/// `success` says that the transfer worked; the caller still reads `reply.errCode`. No callback
/// runs when the sign-in has expired for good, when the app restarts, or while there is no
/// transport.
#pragma once

#include "engine/core/value_type.h"
#include "engine/scene/component.h"
#include "service/messages/codes.h"

namespace tesslo {

template <class T>
const ValueType& TypeOf();

/// The error text of a request that ran out of time, and the key of the text for any failed one.
inline constexpr const char* kDnsFailure = "DNS_FAILURE";

/// Without a readable reply, `reply` is a fresh record, whose code is UNKNOWN.
template <class Reply>
using ReplyCallback =
    std::function<void(bool success, const Reply& reply, const std::string& error)>;

class WebRequestManager : public Component {
 public:
  using TextCallback = ReplyCallback<std::string>;
  /// `status` is the HTTP status, or 0 when no reply came; `reply` is the body as it came.
  using DeliveryCallback = std::function<void(bool success, int status, const std::string& reply)>;

  static inline Ref<WebRequestManager> instance;

  template <class Request>
  static void Send(const Request& request, ReplyCallback<typename Request::Ack> callback) {
    SendAndGetResponseAsJson(request, Reading(std::move(callback)));
  }
  /// For a task to await.
  template <class Request>
  [[nodiscard]] static auto Send(const Request& request) {
    Completion<bool, typename Request::Ack, std::string> answered;
    Send(request, answered);
    return answered;
  }
  template <class Request>
  static void SendAndGetResponseAsJson(const Request& request, TextCallback callback) {
    Start(&WebRequestManager::uri, TextOf(request), kDnsFailure, std::move(callback));
  }
  static void SendAsJson(std::string json, TextCallback callback);

  template <class Request>
  static void SendDataCollection(const Request& request,
                                 ReplyCallback<typename Request::Ack> callback) {
    Start(&WebRequestManager::datacollectionUri, TextOf(request), kDnsFailure,
          Reading(std::move(callback)));
  }
  template <class Request>
  static void SendDataCollection(const Request& request) {
    SendDataCollection(TextOf(request), {});
  }
  /// Checks no code in the reply, and always answers: false at once when there is no transport.
  /// A restart does not end the post: its answer comes when its reply lands, or false when the
  /// process ends first. The answer comes the moment the reply lands, before any task goes on, so
  /// that the caller can write down at once what the reply means.
  static void SendDataCollection(std::string json, DeliveryCallback callback);

  static bool IsNetwork();
  static bool IsCarrierNetwork();
  static bool IsWifiNetwork();

  /// True until the boot has chosen a region.
  bool IsVersionUri() const;

  std::string phase = "qa";
  std::string uri;
  std::string datacollectionUri;
  /// The seconds that one post may take.
  int delayTime = 10;

  TESSLO_DESCRIBE(WebRequestManager, (Component), phase, delayTime)

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  using Address = std::string WebRequestManager::*;

  template <class Request>
  static std::string TextOf(const Request& request) {
    return WriteRecord(TypeOf<Request>(), &request);
  }
  template <class Reply>
  static TextCallback Reading(ReplyCallback<Reply> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](bool success, const std::string& text,
                                            const std::string& error) {
      Reply reply;
      if (!ReadRecord(text, TypeOf<Reply>(), &reply)) reply = {};
      callback(success, reply, error);
    };
  }
  static std::string WriteRecord(const ValueType& type, const void* record);
  static bool ReadRecord(const std::string& text, const ValueType& type, void* record);

  static void Start(Address address, std::string body, std::string_view timeOutError,
                    TextCallback callback);
  Task SendPost(Address address, std::string body, std::string timeOutError, TextCallback callback);
};

}  // namespace tesslo
