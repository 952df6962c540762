/// Posts the queued learning events one at a time, oldest first. An event leaves the queue only
/// when the endpoint has taken it, or has refused it so often that it is moved to a file beside the
/// queue. The sender outlives restarts, and the queue outlives the process.
#pragma once

#include "engine/scene/component.h"
#include "learning/datacollection/data_collection_sender_data.h"

namespace tesslo {

class WebRequestManager;

class DataCollectionSender : public Component {
 public:
  static inline Ref<DataCollectionSender> instance;

  /// Queues a record's JSON text. Records come through LogManager::LogRecord, which knows whether
  /// the parent has agreed.
  void SendEvent(std::string json) { queue_.Add(std::move(json)); }
  /// Each boot calls this once the region's address is set. After a restart nothing is posted until
  /// it has been called again.
  void StartSendEventQueue();
  /// The events that wait, the one on its way included.
  size_t Count() const { return queue_.Count(); }

  TESSLO_DESCRIBE(DataCollectionSender, (Component))

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnPause() override { queue_.Save(); }
  void OnQuit() override { queue_.Save(); }
  void OnDestroy() override { queue_.Save(); }

  Task SendEventQueue();
  Task SendOldest();
  void SetOldestAside();
  void Next();

  DataCollectionSenderData queue_;
  TaskHandle sendLoop_;
  /// The transport that is known to have its address.
  Ref<WebRequestManager> transport_;
  /// How often in a row the oldest event has been refused.
  int refusals_ = 0;
};

}  // namespace tesslo
