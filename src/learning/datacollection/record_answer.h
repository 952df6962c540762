/// How a game records one answer or action of the child, as a described record of its own:
///
///     RecordAnswer(JarAnswer{.correctness = true, .line = sampler->GetLineData()});
///
/// It brings the JSON writer along, so only source files include it.
#pragma once

#include "engine/core/json.h"
#include "learning/datacollection/common_data_collection_manager.h"

namespace tesslo {

template <class Answer>
void RecordAnswer(const Answer& answer) {
  CommonDataCollectionManager::LogEvent(CommonDataCollectionManager::EventType::action_response,
                                        ToJson(answer));
}

}  // namespace tesslo
