/*
 * Tests the HTTP client against a bare socket on the loopback address. The client moves on only
 * when polled, so a test starts a request, uses Answer to accept the connection and send chosen
 * bytes, and then polls until the outcome it wants to see. The clock is a stepped one that stands
 * still unless a test moves it, which keeps time-outs from ending a wait.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/store/files.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// The test plays the server by hand, so that it decides which bytes have arrived when.
class HttpTest : public testing::Test {
 protected:
  HttpTest() {
    Clock::Use(clock);
    // No port is given, so the system picks a free one; getsockname then tells which, for the
    // address built below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener, 8);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    url = fmt::format("http://127.0.0.1:{}/file?signature=secret", ntohs(address.sin_port));
  }
  ~HttpTest() override {
    Http::Shutdown();
    close(peer);
    close(listener);
  }

  // Polls once before the first check. The condition has to come true through polling, as nothing
  // else ends the loop.
  static void PollUntil(const std::function<bool()>& condition) {
    for (Http::Poll(); !condition(); Http::Poll()) Http::Wait(0.005);
  }

  /// Takes the next request, up to `ending`, and starts the reply.
  std::string Answer(std::string_view reply, std::string_view ending = "\r\n\r\n") {
    // Drops the connection of the previous answer, so a test must have seen that reply arrive
    // before it answers again.
    close(peer);
    // The listener does not block: accept gives -1 until the client connects, and the polling in
    // between is what lets it connect.
    PollUntil([&] { return (peer = accept(listener, nullptr, nullptr)) >= 0; });
    std::string request;
    // Reads what has arrived without waiting, then polls so that the client can send more. A
    // request with a body needs that body's end as its ending, or the reply would start too early.
    PollUntil([&] {
      for (char c; recv(peer, &c, 1, MSG_DONTWAIT) == 1;) request += c;
      return request.ends_with(ending);
    });
    // Without the flag, writing to a connection the client has closed would raise a signal that
    // ends the process.
    send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    return request;
  }

  static HttpResponse Finish(const HttpRequest& request) {
    PollUntil([&] { return request.IsDone(); });
    return request.Result();
  }

  std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>(0);
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int peer = -1;
  std::string url;
  TempDir dir;
};

// The address and the pointer are taken by value, because a coroutine keeps its parameters across
// a wait, and references could outlive what they refer to.
Task PostInto(std::string url, std::shared_ptr<HttpResponse> response) {
  *response = co_await Http::Post(url, std::string("a\0z", 3), "application/json");
}

TEST_F(HttpTest, ATaskPostsRawBytesAndGetsTheReply) {
  // Shared with the task, which may outlive this frame's wait.
  const auto reply = std::make_shared<HttpResponse>();
  const HttpResponse& response = *reply;
  TaskGroup tasks;
  tasks.Start(PostInto(url, reply));
  const std::string request =
      Answer("HTTP/1.1 200 OK\r\nX-Phase: qa\r\nContent-Length: 2\r\n\r\nhi", {"a\0z", 3});
  // The request is over at this point, but the task still has to be resumed, by hand here, before
  // it stores the reply.
  PollUntil([] { return Http::InFlight() == 0; });
  Clock::Tick();
  TaskGroup::ResumeAll(TaskPhase::AfterUpdate);
  EXPECT_THAT(request, testing::HasSubstr("Content-Type: application/json\r\n"));
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.body, "hi");
  // Header names match whatever their case.
  EXPECT_EQ(response.Header("x-PHASE"), "qa");

  tasks.Start(PostInto(url, reply));
  EXPECT_EQ(Http::InFlight(), 1);
  // Stopping the task ends its request at once, with no poll in between.
  tasks.StopAll();
  EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpTest, TheEndOfARequestIsToldOnceAsItLandsAlsoWhenItFails) {
  std::vector<std::string> ends;
  const auto noteEnd = [&](const HttpResponse& response) {
    ends.push_back(response.error.empty() ? response.body : response.error);
  };
  // The handle has to be kept: as the block below shows, letting go of it aborts the request.
  const HttpRequest answered = Http::Send({.url = url, .onDone = noteEnd});
  Answer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  // Nothing else has been moved on: the poll that finishes the request tells of it.
  PollUntil([&] { return answered.IsDone(); });
  EXPECT_THAT(ends, ElementsAre("ok"));

  const HttpRequest refused = Http::Send({.url = url, .onDone = noteEnd});
  Answer("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
  Finish(refused);
  // Aborted and then dropped at the end of the statement, yet told of only once.
  Http::Send({.url = url, .onDone = noteEnd}).Abort();
  {
    const HttpRequest dropped = Http::Send({.url = url, .onDone = noteEnd});
  }
  Http::Poll();
  EXPECT_THAT(ends, ElementsAre("ok", "HTTP/1.1 503 Service Unavailable", HttpError::kAborted,
                                HttpError::kAborted));
}

TEST_F(HttpTest, AFailedDownloadHasAFixedTextAndKeepsTheOldFile) {
  Files::Replace(dir / "bundle", "old");
  // The first reply has its own version and wording, but the error text is the standard one. The
  // second promises 9 bytes and sends 3. The third redirects to a scheme that is refused.
  for (const auto& [reply, error] : {
           std::pair{"HTTP/1.0 404 no /file here\r\n\r\nsorry", "HTTP/1.1 404 Not Found"},
           {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut", "Transfer interrupted"},
           {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n", "Not a web address"},
       }) {
    const HttpRequest request = Http::Send({.url = url, .toFile = dir / "bundle"});
    Answer(reply);
    // Closing the connection is what shows the client that no more of the body is coming.
    shutdown(peer, SHUT_RDWR);
    EXPECT_EQ(Finish(request).error, error);
    // A failed transfer must not touch the file in place, not even with the part that arrived.
    EXPECT_EQ(Files::Read(dir / "bundle"), "old");
  }
  for (const char* bad : {"", "file:///etc/passwd", "no-scheme.example"}) {
    EXPECT_EQ(Finish(Http::Get(bad)).error, HttpError::kBadAddress) << bad;
  }
  // A listener that is shut down takes no more connections, so the next request is turned away.
  shutdown(listener, SHUT_RDWR);
  EXPECT_EQ(Finish(Http::Get(url)).error, HttpError::kNoConnection);
}

TEST_F(HttpTest, ADownloadFollowsARedirectAndShowsProgress) {
  const HttpRequest request = Http::Send({.url = url, .toFile = dir / "new/bundle"});
  Answer("HTTP/1.0 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n");
  // The redirect must have been read first, since the next Answer closes the connection it came
  // on.
  PollUntil([&] { return !request.Result().Header("Location").empty(); });
  Answer("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\na");
  PollUntil([&] { return request.ReceivedBytes() == 1; });
  // One byte of the four announced.
  EXPECT_EQ(request.Progress(), 0.25f);
  send(peer, "bcd", 3, MSG_NOSIGNAL);
  EXPECT_EQ(Finish(request).error, "");
  // The folder "new" did not exist before the download.
  EXPECT_EQ(Files::Read(dir / "new/bundle"), "abcd");
}

TEST_F(HttpTest, ASizeRequestIsAGetThatDoesNotWaitForTheBody) {
  // One byte of the body is enough here. The announced length is too large for 32 bits and must
  // come through whole.
  const HttpRequest request = Http::Send({.url = url, .headersOnly = true});
  EXPECT_THAT(Answer("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\nx"),
              testing::StartsWith("GET "));
  EXPECT_EQ(Finish(request).error, "");
  EXPECT_EQ(request.Result().ContentLength(), 5'000'000'000);
}

TEST_F(HttpTest, TimeOutsFollowTheClock) {
  const HttpRequest bounded = Http::Get(url, 10);
  const HttpRequest unbounded = Http::Get(url);
  // The clock reaches 9.5, 10 and 60 seconds. The first request ends at its limit of 10; the one
  // given no limit is still running then but has ended by 60.
  for (const auto& [seconds, inFlight] : {std::pair{9.5, 2}, {0.5, 1}, {50.0, 0}}) {
    clock->Advance(seconds);
    Http::Poll();
    EXPECT_EQ(Http::InFlight(), inFlight);
  }
  EXPECT_EQ(bounded.Result().error, HttpError::kTimedOut);
}

}  // namespace
}  // namespace tesslo
