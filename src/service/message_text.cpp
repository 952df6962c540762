/*
 * Reads, edits and masks message texts through one tolerant parse. ReadObject turns malformed JSON
 * and anything but an object into nothing, and CodeIn does the same for a code that is absent, no
 * integer or out of range. The public functions then fall back on END, UNKNOWN, the unchanged
 * request or a byte count.
 */
#include "service/message_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace tesslo::MessageText {
namespace {

// A new reply field that must stay out of the log has to be added here, or ForLog returns the
// reply whole.
constexpr const char* kSecretMembers[] = {"accessToken", "refreshToken", "session", "sessionId",
                                          "signedURLs"};

std::optional<Json> ReadObject(std::string_view text) {
  try {
    Json json = ParseJson(text);
    return json.is_object() ? std::optional(std::move(json)) : std::nullopt;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

template <class Code>
std::optional<Code> CodeIn(const Json& message, const char* member) {
  const auto value = message.find(member);
  if (value == message.end() || !value->is_number_integer()) return std::nullopt;
  const auto number = value->get<int64_t>();
  // Without this check 4294967297 would be cut to 1 in the cast and pass for another code.
  if (!std::in_range<int32_t>(number)) return std::nullopt;
  return static_cast<Code>(number);
}

}  // namespace

MsgType TypeOf(std::string_view text) {
  // Unreadable text becomes a null value, in which find meets no member, so it ends as END too.
  return CodeIn<MsgType>(ReadObject(text).value_or(Json()), "msgType").value_or(MsgType::END);
}

ErrCode CodeOf(std::string_view text) {
  // An empty reply is answered before the parse, and so logs no warning.
  if (text.empty()) return ErrCode::UNKNOWN;
  const std::optional<Json> reply = ReadObject(text);
  const std::optional<ErrCode> code = reply ? CodeIn<ErrCode>(*reply, "errCode") : std::nullopt;
  // An object that simply has no errCode stays silent; only unreadable text or an unusable code is
  // logged.
  if (!code && (!reply || reply->contains("errCode"))) {
    Log::Warning("The code of a reply could not be read");
  }
  return code.value_or(ErrCode::UNKNOWN);
}

std::string ChangeAccessToken(const std::string& request, const std::string& accessToken) {
  std::optional<Json> json = ReadObject(request);
  if (!json) Log::Warning("A request that is no JSON object is sent again as it is");
  // Returned as it came, not printed anew, so its bytes stay the same.
  if (!json || !json->contains("accessToken")) return request;
  (*json)["accessToken"] = accessToken;
  return PrintJson(*json);
}

std::string ForLog(const std::string& reply) {
  const std::optional<Json> json = ReadObject(reply);
  // Half a reply may hold a whole token.
  if (!json) return fmt::format("{} unreadable bytes", reply.size());
  if (std::ranges::none_of(kSecretMembers, [&](auto name) { return json->contains(name); })) {
    return reply;
  }
  return fmt::format("msgType {}, errCode {}",
                     EnumName(CodeIn<MsgType>(*json, "msgType").value_or(MsgType::END)),
                     EnumName(CodeIn<ErrCode>(*json, "errCode").value_or(ErrCode::UNKNOWN)));
}

}  // namespace tesslo::MessageText
