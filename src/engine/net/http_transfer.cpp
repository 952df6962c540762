/*
 * Carries one request on a libcurl easy handle, from the constructor, which sets it up and adds it
 * to the multi handle, to Close, which frees it. In between libcurl calls OnHeader and OnBody,
 * which fill the response or the file. The end comes through Finish, with libcurl's result, or
 * through Fail, for an abort or a timeout. An error noted in the response by a callback stays
 * there until Finish closes the transfer.
 */
#include "engine/net/http_transfer.h"

#include <fmt/core.h>

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr long kReceiveBufferSize = 256 << 10;
// In bytes, 536870912. Bodies that go to a file are not held to it.
constexpr size_t kMaxBodyInMemory = 512 << 20;
constexpr double kMaxSilenceSeconds = 60;
constexpr int kFirstErrorStatus = 400;

/// The server's own phrase is not used: it is free text, and HTTP/2 has none.
std::string StatusText(int status) {
  static constexpr std::pair<int, std::string_view> kPhrases[] = {
      {400, "Bad Request"},         {401, "Unauthorized"},          {403, "Forbidden"},
      {404, "Not Found"},           {405, "Method Not Allowed"},    {408, "Request Timeout"},
      {429, "Too Many Requests"},   {500, "Internal Server Error"}, {502, "Bad Gateway"},
      {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
  for (const auto& [code, phrase] : kPhrases) {
    if (code == status) return fmt::format("HTTP/1.1 {} {}", status, phrase);
  }
  // A status outside the table gets no phrase: 418 gives "HTTP/1.1 418".
  return fmt::format("HTTP/1.1 {}", status);
}

// Folds libcurl's many codes into the few texts that callers match on; whatever is not listed
// counts as an interruption.
std::string_view FailureText(CURLcode result) {
  switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::kBadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::kUnknownHost;
    case CURLE_COULDNT_CONNECT: return HttpError::kNoConnection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return HttpError::kUntrusted;
    case CURLE_TOO_MANY_REDIRECTS: return HttpError::kTooManyRedirects;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::kTimedOut;
    default: return HttpError::kInterrupted;
  }
}

}  // namespace

HttpTransfer::HttpTransfer(CURLM* multi, HttpOptions options)
    : multi_(multi),
      handle_(curl_easy_init()),
      options_(std::move(options)),
      startTime_(Clock::RealTime()),
      lastHeardTime_(startTime_) {
  if (!handle_) throw std::bad_alloc();
  Configure();
  ConfigureMethodAndHeaders();
  // Comes last, as the handle must be fully set up before libcurl starts on it.
  curl_multi_add_handle(multi_, handle_);
}

void HttpTransfer::Configure() {
  // Without a scheme libcurl would guess plain http.
  curl_easy_setopt(handle_, CURLOPT_URL, Contains(options_.url, "://") ? options_.url.c_str() : "");
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, kProtocols);
  const bool isSecure = ToLowerAscii(options_.url).starts_with("https:");
  // A request that starts on https may not be redirected to plain http; one that starts on http
  // may go to either. The scheme is compared in lower case because its case has no meaning.
  curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? "https" : kProtocols);
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
  if (Contains(options_.url, "://127.0.0.1:") || Contains(options_.url, "://localhost:")) {
    // Reaches a local server directly even where the environment names a proxy.
    curl_easy_setopt(handle_, CURLOPT_NOPROXY, "127.0.0.1,localhost");
  }
  // Keeps libcurl from using signals, which would affect the whole process.
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
  // Lets Of find the transfer again from a bare handle. libcurl keeps this address, so the object
  // must not move.
  curl_easy_setopt(handle_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
}

void HttpTransfer::ConfigureMethodAndHeaders() {
  if (options_.method == HttpMethod::Head) curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
  if (options_.method == HttpMethod::Post) {
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(options_.body.size()));
    // libcurl does not copy the body, so options_.body must stay unchanged until the handle is
    // freed. The size is given apart because the body may contain zero bytes.
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, options_.body.data());
    // A value the caller has set under this name stays.
    options_.headers.try_emplace("Content-Type", "application/octet-stream");
    // Spares large posts the round trip that asks for leave to send.
    options_.headers.try_emplace("Expect");
  }
  for (const auto& [name, value] : options_.headers) {
    std::string line = name;
    line.append(": ").append(value);
    // A line break inside a value would begin another header. "x\r\nY: 1" is sent as "xY: 1".
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    headers_ = curl_slist_append(headers_, line.c_str());
  }
  // libcurl keeps only the pointer, so the list is freed after the handle, in Close.
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

HttpTransfer& HttpTransfer::Of(CURL* handle) {
  void* self = nullptr;
  curl_easy_getinfo(handle, CURLINFO_PRIVATE, &self);
  return *static_cast<HttpTransfer*>(self);
}

// Called once for each header line. Of several headers with the same name, the last one counts.
// Returning the full size tells libcurl to go on.
size_t HttpTransfer::OnHeader(char* data, size_t, size_t size, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.lastHeardTime_ = Clock::RealTime();
  const std::string_view line(data, size);
  if (line.starts_with("HTTP/")) {
    // What came before belonged to a redirect.
    transfer.response_.headers.clear();
  } else if (const size_t colon = line.find(':'); colon != line.npos) {
    transfer.response_.headers[ToLowerAscii(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  return size;
}

size_t HttpTransfer::OnBody(char* data, size_t, size_t size, void* self) {
  // The error value makes libcurl stop the transfer; Finish then gets a write error as the result.
  return static_cast<HttpTransfer*>(self)->TakeBody({data, size}) ? size : CURL_WRITEFUNC_ERROR;
}

bool HttpTransfer::TakeBody(std::string_view bytes) {
  // The first bytes of the body show that the headers are complete. Refusing them ends the
  // transfer, and hasHungUp_ lets Finish tell this from a real failure.
  hasHungUp_ = options_.headersOnly;
  if (hasHungUp_) return false;
  lastHeardTime_ = Clock::RealTime();
  receivedBytes_ += std::ssize(bytes);
  // The body of an error reply goes to memory, so that it never lands in the file.
  if (!options_.toFile.empty() && Status() < kFirstErrorStatus) return Save(bytes, false);
  if (response_.body.size() + bytes.size() > kMaxBodyInMemory) {
    response_.error = HttpError::kTooLarge;
    return false;
  }
  response_.body += bytes;
  return true;
}

// Opens the file at the first bytes, or at the end for an empty reply, which so still makes a
// file. FileError is caught here because an exception must not pass through libcurl's C code.
bool HttpTransfer::Save(std::string_view bytes, bool isLast) {
  try {
    if (!file_) file_.emplace(options_.toFile);
    file_->Write(bytes);
    if (isLast) file_->Commit();
    return true;
  } catch (const FileError& error) {
    response_.error = error.IsDiskFull() ? kDiskFull : HttpError::kCannotSave;
    return false;
  }
}

// 0 before any reply. Needs the handle, so it must not be called after Close has freed it.
int HttpTransfer::Status() const {
  long status = 0;
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

// The order picks the most telling cause. An error noted by a callback wins over the write error
// it provoked, and a 404 whose connection then broke is still reported as a 404.
void HttpTransfer::Finish(CURLcode result) {
  if (!response_.Ok()) return Close();
  if (Status() >= kFirstErrorStatus) return Fail(StatusText(Status()));
  if (result != CURLE_OK && !hasHungUp_) return Fail(FailureText(result));
  const bool hasBody = !options_.headersOnly && options_.method != HttpMethod::Head;
  // Commits the file before Close, which drops it. A failure here only sets the error, and Close
  // then reports it.
  if (hasBody && !options_.toFile.empty()) Save({}, true);
  Close();
}

void HttpTransfer::Fail(std::string_view error) {
  // The first outcome stands; a late abort cannot overwrite a good reply.
  if (IsDone()) return;
  response_.error = error;
  Close();
}

// With a timeout of 10 the request ends 10 seconds after it started, even if bytes still come in.
// With 0 each piece received starts the 60 seconds of silence anew.
bool HttpTransfer::IsOverdue() const {
  const double now = Clock::RealTime();
  return options_.timeoutSeconds > 0 ? now - startTime_ >= options_.timeoutSeconds
                                     : now - lastHeardTime_ >= kMaxSilenceSeconds;
}

void HttpTransfer::Close() {
  // The status and the time are read from the handle, so this must come before it is freed.
  response_.status = Status();
  curl_easy_getinfo(handle_, CURLINFO_TOTAL_TIME, &response_.seconds);
  // libcurl wants an easy handle out of the multi handle before it is cleaned up.
  curl_multi_remove_handle(multi_, handle_);
  curl_easy_cleanup(std::exchange(handle_, nullptr));
  curl_slist_free_all(headers_);
  file_.reset();
  // Taken out of the options first, so it runs once at most and what it captured is released
  // afterwards. It comes last, when the response is complete and the file is closed.
  if (auto onDone = std::exchange(options_.onDone, {})) {
    Guarded("the end of a request", [&] { onDone(response_); });
  }
}

}  // namespace tesslo
