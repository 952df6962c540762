#include "tools/service/fault_plan.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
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

namespace {

Json OfAnotherKind(const Json& value) {
  if (value.is_string()) return 7;
  if (value.is_number() || value.is_boolean()) return value.dump();
  if (value.is_array()) return Json::object();
  if (value.is_object()) return Json::array();
  return "";
}

}  // namespace

std::string WrongShape(const std::string& reply) {
  const Json record = Json::parse(reply, nullptr, false);
  if (!record.is_object()) return "[]";
  Json reshaped = Json::object();
  for (const auto& [name, value] : record.items()) {
    const bool keeps = name == "msgType" || name == "errCode";
    reshaped[name] = keeps ? value : OfAnotherKind(value);
  }
  return reshaped.dump();
}

}  // namespace tesslo::server
