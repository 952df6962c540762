/*
 * Builds the name tables of both enums from the lists that also declare their members, so the two
 * cannot drift apart: OPERATION(X, 11) yields X_REQ as 11 and X_ACK as 12. The tables are static
 * because the returned spans only point at them.
 */
#include "service/messages/codes.h"

namespace tesslo {

std::span<const EnumEntry> EnumEntries(MsgType) {
  static constexpr EnumEntry kEntries[] = {
#define OPERATION(stem, code) {#stem "_REQ", (code)}, {#stem "_ACK", (code) + 1},
#include "service/messages/operations.def"
#undef OPERATION
      {"END", static_cast<int64_t>(MsgType::END)}};
  return kEntries;
}

std::span<const EnumEntry> EnumEntries(ErrCode) {
  static constexpr EnumEntry kEntries[] = {
#define RESULT(name, code) {#name, (code)},
#include "service/messages/results.def"
#undef RESULT
  };
  return kEntries;
}

}  // namespace tesslo
