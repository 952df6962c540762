/// One request on its way through libcurl. Private to this folder.
#pragma once

#include <curl/curl.h>

#include "engine/net/http.h"
#include "engine/store/files.h"

namespace tesslo {

class HttpTransfer {
 public:
  HttpTransfer(CURLM* multi, HttpOptions options);
  HttpTransfer(const HttpTransfer&) = delete;
  ~HttpTransfer() { Fail(HttpError::kAborted); }

  static HttpTransfer& Of(CURL* handle);

  /// libcurl has finished with the request.
  void Finish(CURLcode result);
  /// Ends the request, unless it is done.
  void Fail(std::string_view error);
  bool IsOverdue() const;

  bool IsDone() const { return !handle_; }
  bool LandsBeforeQuit() const { return options_.landsBeforeQuit; }
  const HttpResponse& Response() const { return response_; }
  int64_t ReceivedBytes() const { return receivedBytes_; }

 private:
  static size_t OnHeader(char* data, size_t, size_t size, void* self);
  static size_t OnBody(char* data, size_t, size_t size, void* self);

  void Configure();
  void ConfigureMethodAndHeaders();
  bool TakeBody(std::string_view bytes);
  bool Save(std::string_view bytes, bool isLast);
  int Status() const;
  void Close();

  CURLM* multi_;
  CURL* handle_;
  curl_slist* headers_ = nullptr;
  HttpOptions options_;
  HttpResponse response_;
  std::optional<FileReplacement> file_;
  int64_t receivedBytes_ = 0;
  bool hasHungUp_ = false;
  double startTime_;
  double lastHeardTime_;
};

}  // namespace tesslo
