/// HTTP requests that run between frames, on the main thread.
///
///     const HttpResponse response = co_await Http::Send({.url = url, .timeoutSeconds = 10});
///     if (!response.Ok()) Log::Error("{}", response.error);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tesslo {

enum class HttpMethod { Get, Head, Post };

struct HttpResponse;

struct HttpOptions {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  /// Posted as it is.
  std::string body;
  std::map<std::string, std::string> headers;
  /// For the whole request, by the Clock's real time. With 0 only a long silence ends it.
  double timeoutSeconds = 0;
  /// Streams a good reply's body into this file, which is replaced only once all has arrived.
  std::string toFile;
  /// Hangs up after the headers: the size of something whose address is signed for GET alone.
  bool headersOnly = false;
  /// Called once, the moment the request is done (also when it fails or is aborted), before any
  /// task that waits for it goes on: for what must be on disk as soon as the reply has landed.
  /// Keep it short; it must start no request and let go of no handle to its own request.
  std::function<void(const HttpResponse&)> onDone;
  /// An orderly end of the app waits a moment for it (Http::LetLand): for a reply that changes
  /// what is stored, whose request the other end may already have acted on.
  bool landsBeforeQuit = false;
};

/// The failures other than an error status ("HTTP/1.1 404 Not Found") and kDiskFull. Callers match
/// on these texts and log them, so none holds the address, which may be signed.
namespace HttpError {

inline constexpr std::string_view kBadAddress = "Not a web address";
inline constexpr std::string_view kUnknownHost = "Unknown host";
inline constexpr std::string_view kNoConnection = "No connection";
inline constexpr std::string_view kUntrusted = "Secure connection failed";
inline constexpr std::string_view kTooManyRedirects = "Too many redirects";
inline constexpr std::string_view kTimedOut = "Timed out";
inline constexpr std::string_view kInterrupted = "Transfer interrupted";
inline constexpr std::string_view kTooLarge = "Reply too large";
inline constexpr std::string_view kCannotSave = "Cannot save the download";
inline constexpr std::string_view kAborted = "Aborted";

}  // namespace HttpError

struct HttpResponse {
  bool Ok() const { return error.empty(); }
  /// Ignores case; empty when the reply has no such header.
  std::string Header(std::string_view name) const;
  /// 0 when the reply does not say.
  int64_t ContentLength() const;

  /// Empty on success. A status from 400 up is a failure, and its body is still kept.
  std::string error;
  /// 0 when no reply came.
  int status = 0;
  std::string body;
  /// By lower-case name.
  std::map<std::string, std::string> headers;
  /// From sending to the end of the reply, by the system's clock.
  double seconds = 0;
};

class HttpTransfer;

/// A handle to a request. Copies share it, and dropping the last one cancels it. An empty handle
/// counts as aborted.
class [[nodiscard]] HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

  bool IsDone() const;
  /// Whole once the request is done.
  const HttpResponse& Result() const;
  /// The share of the body that has arrived, from 0 to 1.
  float Progress() const;
  int64_t ReceivedBytes() const;
  void Abort() const;

 private:
  std::shared_ptr<HttpTransfer> transfer_;
};

namespace Http {

/// Only http and https, redirects included; certificates are verified.
HttpRequest Send(HttpOptions options);
HttpRequest Get(std::string url, double timeoutSeconds = 0);
HttpRequest Post(std::string url, std::string body, std::string contentType,
                 double timeoutSeconds = 0);

/// Moves every request on; requests finish only in here. The runtime calls it each frame.
void Poll();
/// The number of requests that are not done.
int InFlight();
/// The number of requests sent since the process began, so that a watcher can tell when a server
/// has heard all of them.
int64_t SentCount();
/// Blocks until there is something for Poll to do or the time is up; at once when nothing is in
/// flight.
void Wait(double seconds);
/// Moves what is ready on the wire without finishing any request, so that one sent during a frame
/// is on its way while the frame is drawn. The runtime calls this at the end of each frame.
void Pump();
/// Moves every request on until none that lands before a quit is left, for `seconds` of real time
/// at most. For the start of an orderly end.
void LetLand(double seconds);
/// Aborts every request and closes the connections. A later Send starts afresh.
void Shutdown();

}  // namespace Http
}  // namespace tesslo
