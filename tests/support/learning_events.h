/// Reading the learning events that reached the local service, for journeys that check what went
/// over the wire.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace tesslo::LearningEvents {

/// The action records (5501) and the exercise results (5403) among the posted bodies, in order.
inline std::vector<Json> Of(std::span<const std::string> journal) {
  std::vector<Json> events;
  for (const std::string& body : journal) {
    if (body.starts_with(R"({"msgType":5501)") || body.starts_with(R"({"msgType":5403)")) {
      events.push_back(Json::parse(body));
    }
  }
  return events;
}

/// Without who and when, which change from run to run.
inline std::string Scrub(Json event) {
  for (const char* varying :
       {"accId", "profId", "timestamp", "actionCompletionTimestamp", "playingDuration"}) {
    event.erase(varying);
  }
  return event.dump();
}

/// The specific fields of the events of this name, in order.
inline std::vector<std::string> Specifics(std::span<const Json> events, const std::string& name) {
  std::vector<std::string> found;
  for (const Json& event : events) {
    if (event.value("eventName", "") == name) found.push_back(event.value("specificField", ""));
  }
  return found;
}

/// The exercise results.
inline std::vector<Json> Results(std::span<const Json> events) {
  std::vector<Json> found;
  for (const Json& event : events) {
    if (event["msgType"] == 5403) found.push_back(event);
  }
  return found;
}

}  // namespace tesslo::LearningEvents
