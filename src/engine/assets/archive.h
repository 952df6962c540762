/// A zip opened for reading, from any thread. Every failure is a std::runtime_error.
#pragma once

#include <memory>
#include <mutex>
#include <string>

struct zip;

namespace tesslo {

class Archive {
 public:
  static std::shared_ptr<Archive> FromFile(const std::string& file);
  static std::shared_ptr<Archive> FromBytes(std::string bytes);
  ~Archive();

  bool Has(const std::string& entry) const;
  std::string Read(const std::string& entry) const;

 private:
  void CheckEntries() const;

  std::string bytes_;
  zip* zip_ = nullptr;
  mutable std::mutex mutex_;
};

}  // namespace tesslo
