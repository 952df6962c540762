/// The learning events that reached the local service, as the journeys check them.
#pragma once

#include <nlohmann/json.hpp>

#include <span>

#include "engine/core/json.h"
#include "tests/support/local_service.h"
#include "tools/drive/driver.h"

namespace tesslo {

/// The unit and exercise records, in order, once the app has sent all that it queued. The first
/// `skipped` bodies of the journal are left out.
std::vector<Json> ReceivedLearningEvents(Driver& app, LocalService& service, size_t skipped = 0);
/// The learning events that the service has kept more than once, each counted once.
size_t EventsKeptTwice(const LocalService& service);
/// Without who and when, which change from run to run.
std::string Scrub(Json event);
std::string Specific(const Json& event);
std::string Name(const Json& event);
/// The specific fields of the records of this name, in order.
std::vector<std::string> Specifics(std::span<const Json> events, const std::string& name);
/// An answer's specific fields without the path that the finger took, which varies with the hand.
/// An answer without a path fails the test.
std::string WithoutLine(const std::string& specific);
/// The records of exercises left before their end: a close for each, and as many results, neither
/// complete nor with any share done.
void ExpectLeftUnfinished(std::span<const Json> events, size_t exercises);
/// The names of the events after the first close: once the child has gone back, nothing that
/// the child did or heard should follow but the result, which has no name.
std::vector<std::string> NamesAfterClose(std::span<const Json> events);

/// Checks what the game of that scene records around two kinds of answer, a right and a wrong
/// one, or two kinds of tap in a game where no answer is wrong: the texts shown and the sounds
/// said just before and just after each, as its table row says. The play must hold both.
void ExpectAnswerOrders(std::span<const Json> events, std::string_view scene);

namespace LearningEvents {

/// The action records (5501) and the exercise results (5403) among the posted bodies, in order.
std::vector<Json> Of(std::span<const std::string> journal);
/// The exercise results.
std::vector<Json> Results(std::span<const Json> events);
using tesslo::Scrub;
using tesslo::Specifics;

}  // namespace LearningEvents
}  // namespace tesslo
