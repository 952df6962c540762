/// A failure that a test orders for chosen requests. docs/service.md has the whole story.
#pragma once

#include <optional>
#include <string>

#include "service/messages/codes.h"

namespace tesslo::server {

struct Fault {
  static constexpr int kAlways = -1;

  /// Which requests: posts of this type, and posts or downloads whose path contains this text.
  std::optional<MsgType> msgType;
  std::string path;
  /// How many of them pass before it strikes, and how many it strikes.
  int skip = 0;
  int times = 1;

  int delayMs = 0;

  // With one of these the request is not carried out.
  std::optional<ErrCode> errCode;
  std::optional<int> status;
  std::optional<std::string> reply;
  bool hang = false;

  // With one of these it is, and its answer is damaged on the way back.
  bool cut = false;
  /// Half of the announced body arrives, and the rest waits as a hang does before the cut.
  bool stall = false;
  bool corrupt = false;
  /// Every member of the JSON reply but msgType and errCode holds a value of another kind.
  bool reshape = false;

  TESSLO_DESCRIBE(Fault, (), msgType, path, skip, times, delayMs, errCode, status, reply, hang, cut,
                  stall, corrupt, reshape)
};

}  // namespace tesslo::server
