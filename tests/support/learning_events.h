/// The learning events that reached the local service, as the journeys check them.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "tests/support/local_service.h"
#include "tools/drive/driver.h"

namespace tesslo {

/// The unit and exercise records, in order, once the app has sent all that it queued. The first
/// `skipped` bodies of the journal are left out.
std::vector<Json> ReceivedLearningEvents(Driver& app, LocalService& service, size_t skipped = 0);
/// Without who and when, which change from run to run.
std::string Scrub(Json event);
std::string Specific(const Json& event);
std::string Name(const Json& event);
/// The specific fields of the records of this name, in order.
std::vector<std::string> Specifics(const std::vector<Json>& events, const std::string& name);

}  // namespace tesslo
