#include "tests/support/learning_events.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "learning/datacollection/data_collection_sender.h"

namespace tesslo {

std::vector<Json> LearningEvents::Of(std::span<const std::string> journal) {
  std::vector<Json> events;
  for (const std::string& body : journal) {
    if (body.starts_with(R"({"msgType":5501)") || body.starts_with(R"({"msgType":5403)")) {
      events.push_back(Json::parse(body));
    }
  }
  return events;
}

std::vector<Json> LearningEvents::Results(std::span<const Json> events) {
  std::vector<Json> found;
  for (const Json& event : events) {
    if (event["msgType"] == 5403) found.push_back(event);
  }
  return found;
}

std::vector<Json> ReceivedLearningEvents(Driver& app, LocalService& service, size_t skipped) {
  app.StepUntil([] { return DataCollectionSender::instance->Count() == 0; });
  const std::vector<std::string> journal = service.Journal();
  return LearningEvents::Of(std::span(journal).subspan(std::min(skipped, journal.size())));
}

std::string Scrub(Json event) {
  for (const char* varying :
       {"accId", "profId", "timestamp", "actionCompletionTimestamp", "playingDuration"}) {
    event.erase(varying);
  }
  return event.dump();
}

std::string Specific(const Json& event) { return event.value("specificField", std::string()); }

std::string Name(const Json& event) { return event.value("eventName", std::string()); }

std::vector<std::string> Specifics(std::span<const Json> events, const std::string& name) {
  std::vector<std::string> found;
  for (const Json& event : events) {
    if (Name(event) == name) found.push_back(Specific(event));
  }
  return found;
}

std::string WithoutLine(const std::string& specific) {
  Json answer = Json::parse(specific);
  EXPECT_TRUE(answer.contains("line"));
  answer.erase("line");
  return answer.dump();
}

void ExpectLeftUnfinished(std::span<const Json> events, size_t exercises) {
  EXPECT_EQ(Specifics(events, "unit_close").size(), exercises);
  const std::vector<Json> results = LearningEvents::Results(events);
  ASSERT_EQ(results.size(), exercises);
  for (const Json& result : results) {
    EXPECT_EQ(result["exercisePercentage"], 0.0);
    EXPECT_EQ(result["isCompleted"], false);
  }
}

std::vector<std::string> NamesAfterClose(std::span<const Json> events) {
  const auto close = std::ranges::find(events, "unit_close", Name);
  EXPECT_NE(close, events.end()) << "nobody went back";
  std::vector<std::string> names;
  for (auto event = close == events.end() ? close : close + 1; event != events.end(); ++event) {
    if (!Name(*event).empty()) names.push_back(Name(*event));
  }
  return names;
}

}  // namespace tesslo
