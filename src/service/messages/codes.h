/// The two code tables of the web service: what a message asks for, and how it turned out.
#pragma once

#include <cstdint>

#include "engine/core/describe.h"

namespace tesslo {

/// Each operation has an odd request code; its reply's code is one more.
enum class MsgType : int32_t {
#define OPERATION(stem, code) stem##_REQ = (code), stem##_ACK = (code) + 1,
#include "service/messages/operations.def"
#undef OPERATION
  END = 9999,
};

/// A member's name is also the key of the text that the user is shown.
enum class ErrCode : int32_t {
#define RESULT(name, code) name = (code),
#include "service/messages/results.def"
#undef RESULT
};

std::span<const EnumEntry> EnumEntries(MsgType);
std::span<const EnumEntry> EnumEntries(ErrCode);

}  // namespace tesslo
