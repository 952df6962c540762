/// The table from a request's `msgType` to the function that answers it.
#pragma once

#include <functional>
#include <map>

#include "engine/core/json.h"
#include "tools/service/refusal.h"
#include "tools/service/state.h"

namespace tesslo::server {

class Operations {
 public:
  /// Gets the posted text and gives the reply's. May throw JsonError.
  using Handler = std::function<std::string(State&, const std::string& body)>;

  /// `answer` gives the reply's data, or nothing when it has none. Where several records share a
  /// code, `telltale` names the field that only this one has.
  template <class Request, class Result>
  void Add(Result (*answer)(State&, const Request&), std::string telltale = {}) {
    const auto handler = [answer](State& state, const std::string& body) {
      return ToJson(Call(answer, state, FromJson<Request>(body)));
    };
    Add(Request::Ack::kRequestType, handler, std::move(telltale));
  }
  void Add(MsgType type, Handler handler, std::string telltale = {});

  /// The reply to any text at all. An operation that fails midway changes nothing.
  std::string Answer(State& state, const std::string& body) const;

 private:
  template <class Request, class Result>
  static auto Call(Result (*answer)(State&, const Request&), State& state, const Request& request) {
    typename Request::Ack reply;
    try {
      if constexpr (std::is_void_v<Result>) {
        answer(state, request);
      } else {
        reply = answer(state, request);
      }
      reply.errCode = ErrCode::NONE;
    } catch (const Refusal& refusal) {
      reply.errCode = refusal.code;
      if constexpr (requires { reply.accountId; }) reply.accountId = refusal.accountId;
      if constexpr (requires { reply.accId; }) reply.accId = refusal.accountId;
    }
    return reply;
  }

  const Handler* Find(const std::string& body) const;

  /// By code, then by telltale.
  std::map<MsgType, std::map<std::string, Handler>> handlers_;
};

/// The `msgType` of a posted text; 0 when it has none.
MsgType TypeOfMessage(std::string_view body);
/// A reply to that kind of request that holds nothing but a code.
std::string BareReply(MsgType request, ErrCode code);

void AddStartUpOperations(Operations& operations);
void AddTokenAccountOperations(Operations& operations);
void AddLegacyAccountOperations(Operations& operations);
void AddProfileOperations(Operations& operations);
void AddLessonOperations(Operations& operations);
void AddSyncOperations(Operations& operations);
void AddEventOperations(Operations& operations);
void AddDashboardOperations(Operations& operations);

}  // namespace tesslo::server
