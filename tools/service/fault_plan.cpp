#include "tools/service/fault_plan.h"

#include "engine/core/strings.h"

namespace tesslo::server {

Fault FaultPlan::Next(MsgType type, std::string_view path) {
  for (Fault& fault : faults_) {
    const bool matches = fault.msgType.value_or(type) == type && Contains(path, fault.path);
    if (!matches || fault.times == 0) continue;
    if (fault.skip > 0) {
      --fault.skip;
      continue;
    }
    if (fault.times > 0) --fault.times;
    return fault;
  }
  return {};
}

}  // namespace tesslo::server
