#include "tests/support/learning_events.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <regex>

#include "engine/store/database.h"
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

namespace {

/// What a game records around one kind of answer. An entry is an event's name and, after a blank,
/// a pattern that its specific field holds.
struct AnswerOrder {
  std::string_view scene;
  /// Patterns of the answer's specific field that tell which answer it is.
  std::vector<std::string_view> answer;
  std::vector<std::string_view> before;
  std::vector<std::string_view> after;
  /// Which of the answers that fit is checked, from 1.
  size_t nth = 1;
};

constexpr std::string_view kRight = R"("isCorrect":true)";
constexpr std::string_view kWrong = R"("isCorrect":false)";
/// Cupcake taps, as their count and the sizes of the groups tell: the first of a group that holds
/// more, and the one that completes the first group.
constexpr std::string_view kGroupGoesOn =
    R"("count":1,"randomInfo":\[((?!1,)[0-9]+,[0-9]+,[0-9]+\],"stepCompleted":1|)"
    R"([0-9]+,(?!1,)[0-9]+,[0-9]+\],"stepCompleted":2))";
constexpr std::string_view kGroupComplete = R"("count":([0-9]+),"randomInfo":\[\1,)";
/// The log bridge's sum as it grows, not a plank's number.
constexpr std::string_view kSumText = R"(text_displayed \{"textDisplayed":"[0-9])";

/// Only what the child is shown, is told and answers.
const std::vector<AnswerOrder>& AnswerOrders() {
  static const std::vector<AnswerOrder> orders = {
      // A right balloon says its number as it bursts, and then the next one is asked for.
      {"Exercise_BalloonPop", {kRight}, {"audio_played number_"}, {"audio_played balloon_ask_"}},
      {"Exercise_BalloonPop", {kWrong}, {"audio_played balloon_ask_"}, {}},
      // The review's pop is heard first, its number's name after the answer.
      {"Exercise_NumbersReview",
       {R"("answer":"2","isCorrect":true)"},
       {"audio_played balloon_ask_"},
       {"audio_played number_", "audio_played balloon_ask_"}},
      {"Exercise_NumbersReview", {kWrong}, {"audio_played balloon_ask_"}, {}},
      // A question's name is shown, and a right sticker brings its animal out, saying its name.
      {"Exercise_StickerQuiz",
       {R"("lineUp":2,)", kRight},
       {"audio_played", "text_displayed"},
       {"audio_played"}},
      {"Exercise_StickerQuiz", {kWrong}, {"text_displayed"}, {}},
      // The coding games say nothing of their own: a run's or a drop's record comes straight after
      // the one before, the first straight after the narrator's intro.
      {"Exercies_Coding", {kWrong}, {"text_displayed", "audio_played"}, {"action_response"}},
      {"Exercies_Coding", {kRight}, {"action_response"}, {}},
      {"Exercies_Coding_StartEnd",
       {kWrong},
       {"text_displayed", "audio_played"},
       {"action_response"}},
      {"Exercies_Coding_StartEnd", {kRight}, {"action_response"}, {"action_response"}},
      // The homes say their counts and kinds; a drop then says nothing that is recorded.
      {"Exercise_SortingJar", {kWrong}, {"audio_played", "text_displayed"}, {"action_response"}},
      {"Exercise_SortingJar", {kRight}, {"action_response"}, {"action_response"}},
      // An animal dropped astray says nothing; one at home says its name after its record.
      {"Exercise_SortingAnimal", {kWrong}, {}, {"action_response"}},
      {"Exercise_SortingAnimal", {kRight}, {}, {"audio_played"}},
      // The keyword is said as play begins, and each drop on a place is recorded alone.
      {"Exercise_Construction", {kWrong}, {"audio_played"}, {"action_response"}},
      {"Exercise_Construction", {kRight}, {"action_response"}, {"action_response"}},
      // A right cookie shows its number in the sum at once and says it a little later; a wrong one
      // flies back without a word.
      {"Exercise_AdditionQuiz", {kWrong}, {}, {"action_response"}},
      {"Exercise_AdditionQuiz", {kRight}, {"text_displayed"}, {"audio_played number_"}},
      // A fruit of the cart's kind is counted aloud before its answer; one of another kind says
      // nothing that is recorded, so the next right fruit's count follows its answer.
      {"Exercise_CountAndSort", {kWrong}, {}, {"audio_played number_"}},
      {"Exercise_CountAndSort", {kRight}, {"audio_played number_"}, {}},
      // A group that lands writes its number in the sum before its release is recorded; alone on
      // the bridge it is then said. A pair that cannot fill the gap sends every group home
      // without a word, so the next drop shows its number.
      {"Exercise_Addition", {kWrong}, {kSumText}, {"audio_played number_"}},
      {"Exercise_Addition", {kRight}, {kSumText}, {kSumText}},
      // Every cupcake tap is recorded before it is counted aloud. The tap that completes a group
      // is recorded alone; a second later the group's number is shown in the sum and said.
      {"Exercise_AdditionActivity",
       {kGroupGoesOn},
       {"audio_played number_"},
       {R"(audio_played "number_1")"}},
      {"Exercise_AdditionActivity",
       {kGroupComplete},
       {"audio_played number_"},
       {"text_displayed", "audio_played number_"}},
      // A first tap on a group shows its word before the record and says it after; a later tap
      // only says it again.
      {"Exercise_Scene",
       {R"("interactedWord":"bear")"},
       {R"(text_displayed "bear")"},
       {R"(audio_played "bear")"}},
      {"Exercise_Scene",
       {R"("interactedWord":"elephant")"},
       {R"(text_displayed "elephant")", "action_response", R"(audio_played "elephant")"},
       {R"(audio_played "elephant")"},
       2},
  };
  return orders;
}

bool Holds(const std::string& text, std::string_view pattern) {
  return std::regex_search(text, std::regex(std::string(pattern)));
}

bool Matches(const Json& event, std::string_view entry) {
  const size_t blank = entry.find(' ');
  const std::string_view name = entry.substr(0, blank);
  const std::string_view piece = blank == entry.npos ? "" : entry.substr(blank + 1);
  return Name(event) == name && Holds(Specific(event), piece);
}

std::string Listed(std::span<const Json> events) {
  std::string listed;
  for (const Json& event : events) listed += "\n  " + Name(event) + " " + Specific(event);
  return listed;
}

}  // namespace

void ExpectAnswerOrders(std::span<const Json> events, std::string_view scene) {
  std::vector<Json> seen;
  for (const Json& event : events) {
    const std::string name = Name(event);
    if (name == "text_displayed" || name == "audio_played" || name == "action_response") {
      seen.push_back(event);
    }
  }
  size_t rows = 0;
  for (const AnswerOrder& order : AnswerOrders()) {
    if (order.scene != scene) continue;
    ++rows;
    const std::string about = fmt::format("{}", fmt::join(order.answer, " and "));
    size_t fitting = 0;
    const auto answer = std::ranges::find_if(seen, [&](const Json& event) {
      return Name(event) == "action_response" &&
             std::ranges::all_of(
                 order.answer,
                 [&](std::string_view piece) { return Holds(Specific(event), piece); }) &&
             ++fitting == order.nth;
    });
    const std::string heard = Listed(seen);
    if (answer == seen.end()) {
      ADD_FAILURE() << scene << " recorded no answer with " << about << heard;
      continue;
    }
    const auto at = static_cast<size_t>(answer - seen.begin());
    bool inOrder = at >= order.before.size() && seen.size() - at > order.after.size();
    for (size_t i = 0; inOrder && i < order.before.size(); ++i) {
      inOrder = Matches(seen[at - order.before.size() + i], order.before[i]);
    }
    for (size_t i = 0; inOrder && i < order.after.size(); ++i) {
      inOrder = Matches(seen[at + 1 + i], order.after[i]);
    }
    EXPECT_TRUE(inOrder) << scene << ": around the answer at " << at << " with " << about << heard;
  }
  EXPECT_EQ(rows, 2u) << scene << " has a row for each of two kinds of answer";
}

size_t EventsKeptTwice(const LocalService& service) {
  const Database database(service.DataDir() + "/service.db", Database::Access::ReadOnly);
  Statement rows = database.Query(
      "SELECT COUNT(*) FROM (SELECT body FROM event GROUP BY body HAVING COUNT(*) > 1)");
  return rows.Next() ? static_cast<size_t>(rows.Integer(0)) : 0;
}

}  // namespace tesslo
