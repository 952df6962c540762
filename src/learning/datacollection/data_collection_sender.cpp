#include "learning/datacollection/data_collection_sender.h"

#include "engine/core/clock.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "engine/store/unsaved_writes.h"
#include "service/message_text.h"
#include "service/web_request_manager.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr int kMostRefusals = 5;
constexpr int kRequestTimeout = 408;
constexpr int kTooManyRequests = 429;

/// Whether an HTTP status blames the event itself, so that waiting is unlikely to help.
bool IsRefusal(int status) {
  return status / 100 == 4 && status != kRequestTimeout && status != kTooManyRequests;
}

std::string QueueFile() { return Storage::PersistentFolder() + "/datacollection.data"; }
std::string RefusedFile() { return Storage::PersistentFolder() + "/datacollection.refused"; }

NetworkKind Network() { return Device::Current().Network(); }

}  // namespace

void DataCollectionSender::OnCreate() {
  instance = this;
  // Restarts do not end it; only the process does.
  Owner().KeepAcrossScenes();
  queue_->Load(QueueFile());
  Debug::Log("Load dataCollectionSenderData Count : {}", queue_->Count());
  TakeBackRefused();
}

/// What earlier starts set aside joins the queue's end, for another go.
void DataCollectionSender::TakeBackRefused() {
  refused_.Load(RefusedFile());
  for (RefusedEvents::Event& event : refused_.TakeBack()) {
    setAsideStarts_[event.json] = event.starts;
    queue_->Add(std::move(event.json));
  }
  SaveQueue();
}

void DataCollectionSender::OnLateUpdate() {
  // While a save is kept, its tries take the newer events too.
  if (!queue_->IsSaved() && !UnsavedWrites::IsKept(QueueFile())) SaveQueue();
  ForgetTakenBackOnceQueued();
  // A new network is worth a try at once, and a fresh start of the waits.
  if (retryAt_ != 0 && Network() != networkAtFailure_) {
    retryAt_ = 0;
    retryDelay_.Reset();
  }
}

void DataCollectionSender::SaveQueue() {
  // What is kept when an append fails must write the whole queue: the append may be half done.
  UnsavedWrites::ChangeOrKeep(
      QueueFile(), [queue = queue_] { queue->Save(); }, [queue = queue_] { queue->SaveWhole(); });
  ForgetTakenBackOnceQueued();
}

void DataCollectionSender::ForgetTakenBackOnceQueued() {
  if (!refused_.HasTakenBack() || !queue_->IsSaved()) return;
  Guarded("forgetting the refused learning events", [this] { refused_.ForgetTakenBack(); });
}

void DataCollectionSender::StartSendEventQueue() {
  transport_ = WebRequestManager::instance;
  if (sendLoop_.IsDone()) sendLoop_ = StartTask(SendEventQueue());
}

Task DataCollectionSender::SendEventQueue() {
  while (true) {
    co_await NextFrame();
    // An event's removal must be sure to reach the file; events that came this frame may wait
    // for their save.
    if (queue_->Count() > 0 && queue_->IsFileCurrent()) co_await SendOldest();
  }
}

Task DataCollectionSender::SendOldest() {
  Debug::Log("dataCollectionSenderData Count : {}", queue_->Count());
  if (queue_->GetEvent().empty()) co_return Next();

  co_await Until([this] { return transport_ && WebRequestManager::IsNetwork() && IsRetryDue(); });
  const Completion<Outcome> posted;
  WebRequestManager::SendDataCollection(
      queue_->GetEvent(),
      Bind(this, [this, posted](bool success, int status, const std::string& reply) {
        posted(Take(success, status, reply));
      }));
  const Outcome outcome = co_await posted;

  if (outcome == Outcome::Taken) {
    retryDelay_.Reset();
    Debug::Log("DataCollection Sender Next, Remain Count : {}", queue_->Count());
    co_return;
  }
  if (outcome == Outcome::Refused && ++refusals_ >= kMostRefusals) co_return SetOldestAside();
  if (outcome == Outcome::Failed) refusals_ = 0;
  WaitAfterFailure();
}

DataCollectionSender::Outcome DataCollectionSender::Take(bool success, int status,
                                                         const std::string& reply) {
  if (!success) return IsRefusal(status) ? Outcome::Refused : Outcome::Failed;
  // A body that is no reply of the endpoint's, as a captive portal gives, has not reached it.
  const ErrCode errCode = MessageText::CodeOf(reply);
  if (errCode == ErrCode::UNKNOWN) return Outcome::Failed;
  if (errCode != ErrCode::NONE) return Outcome::Refused;
  setAsideStarts_.erase(queue_->GetEvent());
  Next();
  SaveQueue();
  return Outcome::Taken;
}

void DataCollectionSender::WaitAfterFailure() {
  retryAt_ = Clock::RealTime() + retryDelay_.Failed();
  networkAtFailure_ = Network();
}

bool DataCollectionSender::IsRetryDue() const { return Clock::RealTime() >= retryAt_; }

void DataCollectionSender::SetOldestAside() {
  const std::string event = queue_->GetEvent();
  const auto earlier = setAsideStarts_.find(event);
  const int starts = earlier == setAsideStarts_.end() ? 1 : earlier->second + 1;
  Guarded("setting a refused learning event aside", [&] {
    refused_.Add({event, starts});
    if (earlier != setAsideStarts_.end()) setAsideStarts_.erase(earlier);
    Next();
    Debug::LogError("a learning event was refused and has moved to {}", RefusedFile());
  });
  // The endpoint answers; the next event deserves its own go.
  refusals_ = 0;
  retryDelay_.Reset();
  retryAt_ = 0;
}

void DataCollectionSender::Next() {
  refusals_ = 0;
  queue_->Next();
}

}  // namespace tesslo
