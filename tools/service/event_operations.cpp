// Learning events, kept as they came and in the order they came.

#include "service/messages/sync_messages.h"
#include "tools/service/operations.h"
#include "tools/service/tokens.h"

namespace tesslo::server {
namespace {

constexpr MsgType kEventTypes[] = {
    MsgType::DATACOLLECTION_BOOKS_PLAYING_REQ, MsgType::DATACOLLECTION_CHIMSY_EXERCISE_REQ,
    MsgType::DATACOLLECTION_CHIMSY_LESSON_REQ, MsgType::DATACOLLECTION_COMMON_EXERCISE_REQ};

TESSLO_UNIT(EventHead, (MsgType, msgType), (std::string, accId), (std::string, profId));

void Keep(State& state, const EventHead& head, const std::string& body) {
  state.database.Execute("INSERT INTO event(account, profile, type, body) VALUES(?, ?, ?, ?)",
                         head.accId, head.profId, static_cast<int>(head.msgType), body);
}

/// A single event carries no credentials: guests send them too.
std::string KeepEvent(State& state, const std::string& body) {
  const auto head = FromJson<EventHead>(body);
  Keep(state, head, body);
  return BareReply(head.msgType, ErrCode::NONE);
}

/// An unreadable line is kept too, since the device deletes its copy after the upload.
void KeepPlayLog(State& state, const DataCollectionAllTogetherV2Req& request) {
  const SignIn signIn = Authenticate(state, request);
  for (const std::string& line : request.dataCollectionPackets) {
    EventHead head = TryFromJson<EventHead>(line).value_or(EventHead{});
    head.accId = signIn.accountId;
    Keep(state, head, line);
  }
}

}  // namespace

void AddEventOperations(Operations& operations) {
  for (const MsgType type : kEventTypes) operations.Add(type, KeepEvent);
  operations.Add(KeepPlayLog);
}

}  // namespace tesslo::server
