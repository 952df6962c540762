/// The faults that are waiting for their requests.
#pragma once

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

}  // namespace tesslo::server
