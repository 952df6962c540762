/*
 * Runs an HTTP server on loopback that answers messages sent by POST, hands out signed content
 * files and follows confirmation links. Messages and downloads go through Serve, which journals
 * them, applies a planned fault or delay, and otherwise lets the handler answer. The addresses
 * under /control/ change faults, regions, clock and tokens while the service runs. Requests arrive
 * on several threads but share one state, so a single mutex is held while they are handled and
 * released while one is paused.
 */
#include "tools/service/web_service.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/store/files.h"
#include "tools/service/accounts.h"
#include "tools/service/fault_plan.h"
#include "tools/service/journal.h"
#include "tools/service/operations.h"
#include "tools/service/signed_files.h"
#include "tools/service/tokens.h"

namespace tesslo::server {
namespace {

using httplib::Request;
using httplib::Response;

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kJson[] = "application/json";
constexpr char kBytes[] = "application/octet-stream";
constexpr char kPlainText[] = "text/plain; charset=utf-8";
/// Enough that a few hanging requests do not hold up the others.
constexpr size_t kThreads = 24;
constexpr size_t kLargestBody = 8 << 20;
/// Well past any client's time-out.
constexpr std::chrono::minutes kLongestHang{2};
/// How long a connection may keep the service waiting for its request or for room to send the
/// reply, as a real web server allows. The library's five seconds dropped the requests of an app
/// whose frame had stalled on a busy machine, and the app then saw no connection.
constexpr std::chrono::seconds kRequestPatience{60};

enum Status { kBadRequest = 400, kForbidden = 403, kNotFound = 404, kUnavailable = 503 };

Operations AllOperations() {
  Operations operations;
  for (const auto add : {AddStartUpOperations, AddTokenAccountOperations,
                         AddLegacyAccountOperations, AddProfileOperations, AddLessonOperations,
                         AddSyncOperations, AddEventOperations, AddDashboardOperations}) {
    add(operations);
  }
  return operations;
}

void Say(Response& response, const std::string& text, int status = 200) {
  response.status = status;
  response.set_content(text + "\n", kPlainText);
}

/// Announces the whole length, sends half and hangs up.
void CutBody(Response& response) {
  const std::string body = std::exchange(response.body, {});
  // The headers can hold a name twice; without this the old type could go out beside the new one.
  response.headers.erase("Content-Type");
  response.set_content_provider(body.size(), kBytes,
                                [body](size_t, size_t, httplib::DataSink& sink) {
                                  // Of 1001 announced bytes 500 are sent; returning false then
                                  // makes the library drop the connection.
                                  sink.write(body.data(), body.size() / 2);
                                  return false;
                                });
}

}  // namespace

class WebService::Host {
 public:
  explicit Host(const ServiceOptions& options)
      : state_(options.dataDir, options.contentDir), journalFile_(options.journalFile) {
    Accounts::AddSamples(state_, options.accountsFile);
    if (!journalFile_.empty()) Files::Append(journalFile_, "");
    // The library tries POST patterns in the order they were added, and Route adds one that
    // matches every path, so the control addresses must come first.
    if (options.control) RouteControl();
    Route();
    Listen(options.port);
  }

  ~Host() {
    {
      // Set under the mutex so that a request about to wait in Pause either sees it or is woken.
      // Otherwise the join below could sit out a whole hang, since it waits for the running
      // handlers.
      const std::lock_guard lock(mutex_);
      isStopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    listener_.join();
  }

  const std::string& BaseUrl() const { return state_.baseUrl; }

 private:
  using Lock = std::unique_lock<std::mutex>;

  void Route() {
    server_.Post(".*", [this](const Request& in, Response& out) { Post(in, out); });
    server_.Get(fmt::format("{}(.*)", kContentRoot),
                [this](const Request& in, Response& out) { Download(in, out); });
    server_.Get("/verify", [this](const Request& in, Response& out) { FollowLink(in, out); });
  }

  void RouteControl() {
    Control<Fault>("fault", [this](Fault fault) { faults_.Add(std::move(fault)); });
    Control<std::vector<Region>>("regions",
                                 [this](auto regions) { state_.regions = std::move(regions); });
    Control<int64_t>("time", [this](int64_t now) { state_.SetNow(now); });
    Control<TokenKind>("expire", [this](TokenKind kind) { Tokens::ExpireAll(state_, kind); });
    server_.Post("/control/clear", [this](const Request&, Response&) {
      const Lock lock(mutex_);
      faults_.Clear();
      ++clearCount_;
      wake_.notify_all();
    });
  }

  template <class Order>
  void Control(const std::string& name, std::function<void(Order)> obey) {
    server_.Post("/control/" + name,
                 [this, obey = std::move(obey)](const Request& request, Response& response) {
                   // Orders change what requests read, so they take the same mutex. A body that
                   // does not parse as Order gets 400 with the parser's message.
                   const Lock lock(mutex_);
                   try {
                     obey(FromJson<Order>(request.body));
                   } catch (const JsonError& error) {
                     Say(response, error.what(), kBadRequest);
                   }
                 });
  }

  void Listen(int wantedPort) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_.set_payload_max_length(kLargestBody);
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_timeout(kRequestPatience.count());
    server_.set_read_timeout(kRequestPatience.count(), 0);
    server_.set_write_timeout(kRequestPatience.count(), 0);
    // An idle connection would hold its thread, and so the shutdown, for seconds.
    server_.set_keep_alive_max_count(1);
    // The library's default would let a second service share the port unnoticed.
    server_.set_socket_options([](int socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Asking for any port already binds it and returns its number, or a negative one on failure; a
    // wanted port is bound only in the condition below. Throwing there leaves no thread to join,
    // as the listener has not started.
    const int port = wantedPort == 0 ? server_.bind_to_any_port(kLoopback) : wantedPort;
    if (port < 0 || (wantedPort != 0 && !server_.bind_to_port(kLoopback, port))) {
      throw std::runtime_error(fmt::format("cannot listen on port {}; is it in use?", wantedPort));
    }
    // Handlers may read this, so it is set before the listener starts; a port picked by the system
    // is known only after binding.
    state_.baseUrl = fmt::format("http://{}:{}", kLoopback, port);
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop that comes before the server runs would be lost.
    while (!server_.is_running()) std::this_thread::yield();
  }

  void Post(const Request& request, Response& response) {
    Serve(request, response,
          [&] { response.set_content(operations_.Answer(state_, request.body), kJson); });
  }

  void Download(const Request& request, Response& response) {
    Serve(request, response, [&] {
      // The part after the content root, as captured by the route. The signature is checked first,
      // so an unsigned request gets 403 whether or not the file exists.
      const std::string path = request.matches[1];
      if (!SignedFiles::IsSigned(state_, path, request.get_param_value("expires"),
                                 request.get_param_value("signature"))) {
        return Say(response, "The address is not signed, or no longer.", kForbidden);
      }
      const std::optional<std::string> bytes = SignedFiles::Read(state_.contentDir, path);
      if (!bytes) return Say(response, "There is no such file.", kNotFound);
      response.set_content(*bytes, kBytes);
    });
  }

  void FollowLink(const Request& request, Response& response) {
    const Lock lock(mutex_);
    const std::optional<Parent> parent = Accounts::Find(state_, request.get_param_value("account"));
    // An account already verified counts as success, so a link opened again still gives the
    // friendly page. This route bypasses Serve, so faults and delays do not touch it.
    if (parent && (parent->isVerified ||
                   Accounts::Verify(state_, *parent, request.get_param_value("code")))) {
      return Say(response, "Your account is confirmed. You can go back to Tesslo now.");
    }
    Say(response, "This link no longer works. Ask Tesslo to send a new one.", kForbidden);
  }

  /// Journals the request, then lets `answer` answer it unless a fault decides otherwise, and
  /// journals the reply beside it.
  void Serve(const Request& request, Response& response, const std::function<void()>& answer) {
    const MsgType type = TypeOfMessage(request.body);
    // Held to the end except while pausing, so operations run one at a time and journal lines do
    // not mix.
    Lock lock(mutex_);
    const bool isPost = request.method == "POST";
    // Written before the pause, so a hanging request is on record at once. This list has downloads
    // as well, with 0 for the type; the main journal takes only POST bodies.
    if (!journalFile_.empty()) {
      Files::Append(journalFile_ + ".requests",
                    fmt::format("{} {} {}\n", request.method, request.path,
                                isPost ? static_cast<int>(type) : 0));
    }
    if (isPost && !journalFile_.empty()) Files::Append(journalFile_, JournalLine(request.body));
    const Fault fault = faults_.Next(type, request.path);
    // A hang replaces the other delays, which otherwise add up: a fault of 200 ms in a region of
    // 300 ms waits 500 ms.
    Pause(lock, fault.hang ? kLongestHang
                           : std::chrono::milliseconds(fault.delayMs) + RegionDelay(request.path));
    // Neither this branch nor the next calls `answer`, so the operation is not carried out. The
    // faults further down alter the reply after it, when the state may have changed already. A
    // hang without a status ends as 503.
    if (fault.hang || fault.status) {
      response.status = fault.status.value_or(kUnavailable);
    } else if (fault.errCode || fault.reply) {
      response.set_content(fault.errCode ? BareReply(type, *fault.errCode) : *fault.reply, kJson);
    } else {
      answer();
    }
    if (fault.reshape) response.body = WrongShape(response.body);
    if (fault.corrupt) {
      // Inverting the bits keeps the length, so the reply arrives whole but garbled: 0x7B becomes
      // 0x84.
      for (char& byte : response.body) byte = static_cast<char>(~byte);
    }
    // Cutting moves the body out, so it follows the changes to the bytes, and a fault with both
    // cut and stall is only cut.
    if (fault.cut && !response.body.empty()) CutBody(response);
    if (fault.stall && !response.body.empty()) StallBody(response);
    if (isPost && !journalFile_.empty())
      Files::Append(journalFile_ + ".replies", JournalLine(response.body));
  }

  std::chrono::milliseconds RegionDelay(const std::string& path) const {
    // The first region whose path begins the request's path decides; without a match there is no
    // delay.
    for (const Region& region : state_.regions) {
      if (path.starts_with(Region::PathOf(region.name)))
        return std::chrono::milliseconds(region.delayMs);
    }
    return {};
  }

  /// As CutBody, but the cut waits for a hang's time or a clear: a download held half way.
  void StallBody(Response& response) {
    const std::string body = std::exchange(response.body, {});
    response.headers.erase("Content-Type");
    response.set_content_provider(body.size(), kBytes,
                                  [this, body](size_t, size_t, httplib::DataSink& sink) {
                                    // Half goes out before the mutex is taken, so a slow reader
                                    // does not hold up other requests. The library calls this
                                    // after Serve has returned and released the mutex, so it can
                                    // be locked again.
                                    sink.write(body.data(), body.size() / 2);
                                    Lock lock(mutex_);
                                    Pause(lock, kLongestHang);
                                    return false;
                                  });
  }

  /// Other requests are served meanwhile. Ends early when the faults are cleared.
  void Pause(Lock& lock, std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    // Waiting releases the mutex, so the shared state may differ afterwards. The count is copied
    // at the start, so a clear during the wait ends it, while earlier ones do not.
    wake_.wait_for(lock, duration,
                   [this, count = clearCount_] { return isStopping_ || clearCount_ != count; });
  }

  /// Guards everything up to the server.
  std::mutex mutex_;
  std::condition_variable wake_;
  State state_;
  FaultPlan faults_;
  int clearCount_ = 0;
  bool isStopping_ = false;
  const Operations operations_ = AllOperations();
  const std::string journalFile_;

  httplib::Server server_;
  std::thread listener_;
};

WebService::WebService(const ServiceOptions& options) : host_(std::make_unique<Host>(options)) {}

// Defined here because destroying the pointer needs the complete Host.
WebService::~WebService() = default;

const std::string& WebService::BaseUrl() const { return host_->BaseUrl(); }

}  // namespace tesslo::server
