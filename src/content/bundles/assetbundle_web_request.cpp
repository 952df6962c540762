/*
 * Streams a download's body to disk: the constructor opens the file, ReceiveData appends chunks
 * and CompleteContent closes it. The flag failed_ carries the outcome between them, so after a
 * failed open or write later chunks are refused and the closing log line is an error.
 */
#include "content/bundles/assetbundle_web_request.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tesslo {

AssetbundleWebRequest::AssetbundleWebRequest(std::string path) : path_(std::move(path)) {
  std::error_code error;
  // This overload reports through error instead of throwing. If the open below then fails, error
  // supplies the logged reason.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  // Truncated, so that a shorter body leaves no tail of an older file behind.
  file_.open(path_, std::ios::binary | std::ios::trunc);
  failed_ = !file_.is_open();
  if (failed_) {
    Log::Error("Failed to Open File at Dir: {}\r\n{}", Shown(),
               error ? error.message() : "the file cannot be written");
  } else {
    Log::Info("File Successfully opened at {}", Shown());
  }
}

bool AssetbundleWebRequest::ReceiveData(std::span<const char> data) {
  // Returns false without setting failed_, so Failed() does not report a stop caused by an empty
  // chunk.
  if (data.empty()) {
    Log::Info("AssetbundleWebRequest :: ReceiveData - received a null/empty buffer");
    return false;
  }
  if (failed_) return false;
  file_.write(data.data(), static_cast<std::streamsize>(data.size()));
  failed_ = !file_;
  return !failed_;
}

void AssetbundleWebRequest::CompleteContent() {
  file_.close();
  if (failed_) {
    Log::Error("Failed to Save File to: {}", Shown());
  } else {
    Log::Info("Done! Saved File to: {}", Shown());
  }
}

std::string AssetbundleWebRequest::Shown() const { return ReplaceAll(path_, "/", "\\"); }

}  // namespace tesslo
