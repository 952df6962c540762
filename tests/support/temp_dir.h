/// A fresh folder for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tesslo {

// Owns its folder from construction to destruction. It cannot be copied or moved, so no two
// objects remove the same folder.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the real name over the X's, so the path is taken from the string afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "tesslo-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tesslo
