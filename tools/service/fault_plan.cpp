#include "tools/service/fault_plan.h"

#include "engine/core/strings.h"

namespace tesslo::server {

Fault FaultPlan::Next(MsgType type, std::string_view path) {
  // Every fault that matches counts the request towards its skip, also one that another strikes,
  // so that a test can order a 503 for the first request and a refusal for the second.
  Fault* due = nullptr;
  for (Fault& fault : faults_) {
    const bool matches = fault.msgType.value_or(type) == type && Contains(path, fault.path);
    if (!matches || fault.times == 0) continue;
    if (fault.skip > 0) {
      --fault.skip;
    } else if (!due) {
      due = &fault;
    }
  }
  if (!due) return {};
  if (due->times > 0) --due->times;
  return *due;
}

}  // namespace tesslo::server
