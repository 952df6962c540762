/// A download's body written chunk by chunk straight into a file, keeping nothing in memory: the
/// bundle manager's own file sink, beside the HTTP client's. No back end uses it at present.
#pragma once

#include <fstream>
#include <span>
#include <string>

namespace tesslo {

class AssetbundleWebRequest {
 public:
  /// Makes the file's folder when missing, and starts the file empty.
  explicit AssetbundleWebRequest(std::string path);

  /// Appends a chunk. False tells the request to stop: an empty chunk, or a file that could not
  /// be opened or written, after which nothing more is written.
  bool ReceiveData(std::span<const char> data);
  /// Closes the file.
  void CompleteContent();
  bool Failed() const { return failed_; }

 private:
  /// The path as the log shows it.
  std::string Shown() const;

  std::string path_;
  std::ofstream file_;
  bool failed_ = false;
};

}  // namespace tesslo
