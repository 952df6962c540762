/// The faults that are waiting for their requests.
#pragma once

#include <string>
#include <vector>

#include "tools/service/fault.h"

namespace tesslo::server {

class FaultPlan {
 public:
  void Add(Fault fault) { faults_.push_back(std::move(fault)); }
  void Clear() { faults_.clear(); }

  /// What befalls this request: the first fault that is due, or one that does nothing.
  Fault Next(MsgType type, std::string_view path);

 private:
  std::vector<Fault> faults_;
};

/// The reply with its members' values swapped for values of other kinds: texts for numbers and
/// truth values, numbers for texts, lists for records and records for lists. The message type and
/// the code stay as they were, so that the reply reads as a success of the wrong shape. A reply
/// that is no JSON record becomes an empty list.
std::string WrongShape(const std::string& reply);

}  // namespace tesslo::server
