// Queuing a learning event while many wait to be sent, as after a long time offline.

#include "bench/scenario.h"
#include "engine/core/json.h"
#include "engine/scene/object.h"
#include "engine/store/storage.h"
#include "learning/datacollection/data_collection_sender.h"
#include "service/messages/learning_event_messages.h"

namespace tesslo {
namespace {

// The figure names below spell this number out, so they must change together with it.
constexpr int kWaiting = 10'000;
constexpr double kFrameTargetMs = 12;

std::string AnAnswer() {
  return ToJson(DataCollectionCommonExerciseReq{
      .accId = "DEVICE_ID_8f14e45fceea167a5a36dedd4bea2543",
      .profId = "0b6f61d3-5e0c-4c52-9f0b-6d9c1f4f2a10",
      .contentsMid = 701,
      .subjectMid = 3,
      .lessonId = 7,
      .contentTypeMid = 52,
      .contentId = 5,
      .timestamp = 1'798'509'898'996,
      .specificField = R"({"correctness":true,"answer":"3","line":[{"x":"12.50","y":"-40.00"}]})",
      .version = 2,
      .appID = "tesslo",
      .eventName = "action_response"});
}

/// A game that records an answer in every frame.
class AnswerEveryFrame : public Component {
  // The answer is built and queued inside the frame's update, so both costs count towards the
  // frame times.
  void OnUpdate() override { DataCollectionSender::instance->SendEvent(AnAnswer()); }
};

void QueueWithManyWaiting(Bench& bench) {
  bench.arguments.scene = "Dialogs";
  bench.Open();
  // The events are added to whatever the data folder already holds, and saved before the sender is
  // added, so that they are on file by then.
  DataCollectionSenderData earlier;
  earlier.Load(Storage::PersistentFolder() + "/datacollection.data");
  for (int i = 0; i < kWaiting; ++i) earlier.Add(AnAnswer());
  earlier.Save();

  // The clock covers adding the sender alone, not the saving above. More than one frame's 12 ms
  // misses the target.
  const double start = Bench::SystemSeconds();
  Object::Create("DataCollectionSender").Add<DataCollectionSender>();
  const double loadMs = (Bench::SystemSeconds() - start) * 1000;
  bench.Report({"learning events: reading 10,000 that wait", loadMs, kFrameTargetMs, "ms"});

  // Comes after the sender, since each update calls through its static instance.
  Object::Create("Game").Add<AnswerEveryFrame>();
  bench.ReportFrameTimes("learning events: one more a frame, 10,000 waiting");
}

const Scenario queue("event-queue", QueueWithManyWaiting);

}  // namespace
}  // namespace tesslo
