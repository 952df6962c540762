/// Posts the queued learning events one at a time, oldest first. An event leaves the queue only
/// when the endpoint has taken it, or has refused it so often that it is set aside for a later
/// start. After a failure the sender waits longer before each new try. It posts only while the
/// queue's file takes its writes, so that no event is sent twice because its removal could not be
/// written. A save that fails is kept in memory and told (UnsavedWrites), and the events wait for
/// it to land. The sender outlives restarts, and the queue outlives the process.
#pragma once

#include <map>
#include <memory>

#include "engine/device/device.h"
#include "engine/scene/component.h"
#include "learning/datacollection/data_collection_sender_data.h"
#include "learning/datacollection/refused_events.h"
#include "learning/datacollection/retry_delay.h"

namespace tesslo {

class WebRequestManager;

class DataCollectionSender : public Component {
 public:
  static inline Ref<DataCollectionSender> instance;

  /// Queues a record's JSON text. Records come through LogManager::LogRecord, which knows whether
  /// the parent has agreed.
  void SendEvent(std::string json) { queue_->Add(std::move(json)); }
  /// Each boot calls this once the region's address is set. After a restart nothing is posted until
  /// it has been called again.
  void StartSendEventQueue();
  /// The events that wait, the one on its way included.
  size_t Count() const { return queue_->Count(); }

  TESSLO_DESCRIBE(DataCollectionSender, (Component))

 private:
  /// What the endpoint made of a post.
  enum class Outcome { Taken, Refused, Failed };

  void OnCreate() override;
  void OnLateUpdate() override;
  void OnPause() override { SaveQueue(); }
  void OnQuit() override { SaveQueue(); }
  void OnDestroy() override { SaveQueue(); }

  void TakeBackRefused();
  void SaveQueue();
  void ForgetTakenBackOnceQueued();
  Task SendEventQueue();
  Task SendOldest();
  /// Called as the reply lands: a taken event is off the queue's file before anything else runs.
  Outcome Take(bool success, int status, const std::string& reply);
  void WaitAfterFailure();
  bool IsRetryDue() const;
  void SetOldestAside();
  void Next();

  /// Shared with the write that is kept while the file fails, which may outlive the sender.
  std::shared_ptr<DataCollectionSenderData> queue_ = std::make_shared<DataCollectionSenderData>();
  RefusedEvents refused_;
  /// The starts at which the events taken back from the refused ones had been set aside.
  std::map<std::string, int> setAsideStarts_;
  TaskHandle sendLoop_;
  /// The transport that is known to have its address.
  Ref<WebRequestManager> transport_;
  /// How often in a row the oldest event has been refused.
  int refusals_ = 0;
  RetryDelay retryDelay_;
  /// By the clock's real time; 0 when a try may go at once.
  double retryAt_ = 0;
  NetworkKind networkAtFailure_ = NetworkKind::None;
};

}  // namespace tesslo
