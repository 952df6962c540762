/*
 * Answers a posted JSON text by finding the handler for its `msgType` and running it inside one
 * database transaction. `Answer` is the way in: it asks `Find` for the handler, and falls back to
 * `BareReply` when there is none or when an exception escapes.
 */
#include "tools/service/operations.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "service/messages/message.h"

namespace tesslo::server {
namespace {

TESSLO_UNIT(Envelope, (MsgType, msgType));

}  // namespace

MsgType TypeOfMessage(std::string_view body) {
  return TryFromJson<Envelope>(body).value_or(Envelope{}).msgType;
}

std::string BareReply(MsgType request, ErrCode code) {
  // A reply's type is its request's plus one, so 40 is answered by 41. An absent type stays 0.
  const int64_t type = request == MsgType{} ? 0 : static_cast<int64_t>(request) + 1;
  return fmt::format(R"({{"msgType":{},"errCode":{}}})", type, static_cast<int>(code));
}

void Operations::Add(MsgType type, Handler handler, std::string telltale) {
  handlers_[type][std::move(telltale)] = std::move(handler);
}

const Operations::Handler* Operations::Find(const std::string& body) const {
  const Json request = ParseJson(body);
  const auto forms = handlers_.find(TypeOfMessage(body));
  if (forms == handlers_.end()) return nullptr;
  for (const auto& [telltale, handler] : forms->second) {
    // The empty telltale sorts first in the map but is the fallback, so it is skipped here and
    // taken only after the named ones fail. A code with named forms alone would make the `at`
    // below throw.
    if (!telltale.empty() && request.contains(telltale)) return &handler;
  }
  return &forms->second.at("");
}

std::string Operations::Answer(State& state, const std::string& body) const {
  try {
    const Handler* handler = Find(body);
    if (!handler) return BareReply(TypeOfMessage(body), ErrCode::SYS_MSG_TYPE_INVALID);
    std::string reply;
    state.database.Transaction([&] { reply = (*handler)(state, body); });
    return reply;
  } catch (const JsonError&) {
    return BareReply(TypeOfMessage(body), ErrCode::SYS_PARSE_ERROR);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{} failed: {}\n", EnumName(TypeOfMessage(body)), error.what());
    return BareReply(TypeOfMessage(body), ErrCode::SYS_INTERNAL_SERVER_ERROR);
  }
}

}  // namespace tesslo::server
