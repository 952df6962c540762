/// Collects assets and gives the bytes of their bundle. The same assets give the same bytes.
#pragma once

#include "engine/assets/bundle_index.h"

namespace tesslo {

class BundleWriter {
 public:
  enum class Packing { Deflate, Store };

  /// Fills in `entry.file`. Store suits what is compressed already.
  void Add(BundleEntry entry, std::string bytes, Packing packing = Packing::Deflate);
  std::string Finish() const;

  struct File {
    std::string name;
    std::string bytes;
    Packing packing = Packing::Deflate;
  };
  /// Any files as a zip.
  static std::string Zip(const std::vector<const File*>& files);

 private:
  BundleIndex index_;
  std::vector<File> files_;
};

}  // namespace tesslo
