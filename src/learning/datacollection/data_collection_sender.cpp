#include "learning/datacollection/data_collection_sender.h"

#include "engine/store/files.h"
#include "engine/store/storage.h"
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

}  // namespace

void DataCollectionSender::OnCreate() {
  instance = this;
  // Restarts do not end it; only the process does.
  Owner().KeepAcrossScenes();
  queue_.Load(QueueFile());
  Debug::Log("Load dataCollectionSenderData Count : {}", queue_.Count());
}

void DataCollectionSender::OnLateUpdate() {
  if (queue_.IsChanged()) queue_.Save();
}

void DataCollectionSender::StartSendEventQueue() {
  transport_ = WebRequestManager::instance;
  if (sendLoop_.IsDone()) sendLoop_ = StartTask(SendEventQueue());
}

Task DataCollectionSender::SendEventQueue() {
  while (true) {
    co_await NextFrame();
    if (queue_.Count() > 0) co_await SendOldest();
  }
}

Task DataCollectionSender::SendOldest() {
  Debug::Log("dataCollectionSenderData Count : {}", queue_.Count());
  const std::string event = queue_.GetEvent();
  if (event.empty()) co_return Next();

  co_await Until([this] { return transport_ && WebRequestManager::IsNetwork(); });
  const Completion<bool, int> report;
  WebRequestManager::SendDataCollection(event, report);
  const auto [isTaken, status] = co_await report;

  if (isTaken) {
    Next();
    Debug::Log("DataCollection Sender Next, Remain Count : {}", queue_.Count());
  } else if (!IsRefusal(status)) {
    refusals_ = 0;
  } else if (++refusals_ >= kMostRefusals) {
    SetOldestAside();
  }
}

void DataCollectionSender::SetOldestAside() {
  refusals_ = 0;
  Guarded("setting a refused learning event aside", [this] {
    Files::Append(RefusedFile(), queue_.GetEvent() + '\n');
    Next();
    Debug::LogError("a learning event was refused and has moved to {}", RefusedFile());
  });
}

void DataCollectionSender::Next() {
  refusals_ = 0;
  queue_.Next();
}

}  // namespace tesslo
