/*
 * Runs all requests through one libcurl multi handle, created by the first Send and closed by
 * Shutdown. Pump only moves bytes, while Poll also hands results to the transfers and ends overdue
 * ones. The client refers to its transfers weakly: the HttpRequest handles own them, so a request
 * lives only as long as someone holds it.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/net/http_transfer.h"

namespace tesslo {
namespace {

/// How long a frame may go on reading from a fast connection.
constexpr std::chrono::microseconds kPollBudget(1500);

/// Exists from the first request on, so that start-up does not pay for libcurl.
class Client {
 public:
  Client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  Client(const Client&) = delete;
  ~Client() {
    // Whoever waits hears of it; what their callbacks throw is logged and goes no further.
    for (const auto& transfer : Running()) {
      // Must come before the multi handle is cleaned up, since each transfer still has to take its
      // own handle out of it.
      Guarded("an aborted request", [&] { transfer->Fail(HttpError::kAborted); });
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  HttpRequest Send(HttpOptions options) {
    auto transfer = std::make_shared<HttpTransfer>(multi_, std::move(options));
    transfers_.push_back(transfer);
    // The request leaves now rather than at the next frame's poll, so that a reply on a near
    // server is there by then.
    int running = 0;
    curl_multi_perform(multi_, &running);
    return HttpRequest(std::move(transfer));
  }

  // Clears out what is finished or dropped, then returns owning pointers, so a transfer stays
  // alive through the caller's loop even if a callback lets go of the last handle.
  std::vector<std::shared_ptr<HttpTransfer>> Running() {
    std::erase_if(transfers_, [](const auto& t) { return t.expired() || t.lock()->IsDone(); });
    return {transfers_.begin(), transfers_.end()};
  }

  /// Moves the bytes that are ready, and finishes nothing.
  void Pump() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
  }

  void Poll() {
    if (Running().empty()) return;
    const auto end = std::chrono::steady_clock::now() + kPollBudget;
    int count = 0;
    do {
      curl_multi_perform(multi_, &count);
    } while (count > 0 && std::chrono::steady_clock::now() < end && Wait(0));

    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
      // Finish removes the handle from the multi handle, which makes the message invalid; it must
      // not be read afterwards.
      HttpTransfer::Of(message->easy_handle).Finish(message->data.result);
    }
    // Comes after the finished ones, so a reply that has arrived whole is not reported as timed
    // out.
    for (const auto& transfer : Running()) {
      if (transfer->IsOverdue()) transfer->Fail(HttpError::kTimedOut);
    }
  }

  bool IsLanding() {
    return std::ranges::any_of(Running(), [](const auto& t) { return t->LandsBeforeQuit(); });
  }

  /// Whether a socket is ready.
  bool Wait(double seconds) {
    int ready = 0;
    // Rounded up, so that a short wait such as 0.0004 seconds becomes 1 millisecond and not a busy
    // loop. Zero returns at once.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::ceil(seconds * 1000)), &ready);
    return ready > 0;
  }

 private:
  CURLM* multi_;
  std::vector<std::weak_ptr<HttpTransfer>> transfers_;
};

std::optional<Client> client;
// Outlives the client: Shutdown does not set it back.
int64_t sentCount = 0;

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  // The names are stored in lower case, so the one asked for must be too.
  const auto header = headers.find(ToLowerAscii(name));
  return header == headers.end() ? std::string() : header->second;
}

int64_t HttpResponse::ContentLength() const {
  // Missing, unreadable and negative lengths all give 0.
  return std::max<int64_t>(ParseNumber<int64_t>(Header("Content-Length")).value_or(0), 0);
}

bool HttpRequest::IsDone() const { return !transfer_ || transfer_->IsDone(); }

const HttpResponse& HttpRequest::Result() const {
  static const HttpResponse kNeverSent{.error = std::string(HttpError::kAborted)};
  return transfer_ ? transfer_->Response() : kNeverSent;
}

// With 50 of 200 bytes it is 0.25. Without a length it stays 0 until the request succeeds, then
// jumps to 1. A failed request keeps the share it had reached.
float HttpRequest::Progress() const {
  if (IsDone() && Result().Ok()) return 1;
  const auto length = static_cast<float>(Result().ContentLength());
  return length > 0 ? std::min(static_cast<float>(ReceivedBytes()) / length, 1.0f) : 0;
}

int64_t HttpRequest::ReceivedBytes() const { return transfer_ ? transfer_->ReceivedBytes() : 0; }

void HttpRequest::Abort() const {
  // Does nothing to a request that is done.
  if (transfer_) transfer_->Fail(HttpError::kAborted);
}

namespace Http {

HttpRequest Send(HttpOptions options) {
  if (!client) client.emplace();
  ++sentCount;
  return client->Send(std::move(options));
}

HttpRequest Get(std::string url, double timeoutSeconds) {
  return Send({.url = std::move(url), .timeoutSeconds = timeoutSeconds});
}

HttpRequest Post(std::string url, std::string body, std::string contentType,
                 double timeoutSeconds) {
  return Send({.url = std::move(url),
               .method = HttpMethod::Post,
               .body = std::move(body),
               .headers = {{"Content-Type", std::move(contentType)}},
               .timeoutSeconds = timeoutSeconds});
}

void Poll() {
  if (client) client->Poll();
}

void Pump() {
  if (client) client->Pump();
}

int InFlight() { return client ? static_cast<int>(client->Running().size()) : 0; }
int64_t SentCount() { return sentCount; }

void Wait(double seconds) {
  // libcurl refuses a negative timeout.
  if (client && !client->Running().empty()) client->Wait(std::max(seconds, 0.0));
}

// Waits in short slices, so that the time limit is checked often. Poll moves the other requests on
// as well, but only those that land before a quit prolong the loop.
void LetLand(double seconds) {
  constexpr double kWaitSeconds = 0.01;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (client && client->IsLanding() && std::chrono::steady_clock::now() < end) {
    client->Wait(kWaitSeconds);
    client->Poll();
  }
}

void Shutdown() { client.reset(); }

}  // namespace Http
}  // namespace tesslo
