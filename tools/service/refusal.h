/// How an operation answers with an error code. What it wrote before refusing is kept.
#pragma once

#include <optional>
#include <string>

#include "service/messages/codes.h"

namespace tesslo::server {

struct Refusal {
  ErrCode code;
  /// Goes into the reply, so that the app can go on to verify that account.
  std::string accountId;
};

inline void Require(bool holds, ErrCode otherwise) {
  if (!holds) throw Refusal{otherwise};
}

/// The value, or the refusal `otherwise` when there is none.
template <class T>
T Required(std::optional<T> value, ErrCode otherwise) {
  if (!value) throw Refusal{otherwise};
  return *std::move(value);
}

}  // namespace tesslo::server
