/// A temporary folder in which other programs are run. It goes with all that they left in it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tesslo {

class Workshop {
 public:
  Workshop();
  Workshop(const Workshop&) = delete;
  ~Workshop();

  void Put(const std::string& name, std::string_view bytes) const;
  /// Throws when there is no such file.
  std::string Take(const std::string& name) const;

  /// Runs `command` in the folder and waits; `feed` writes its input. Throws, with what the program
  /// printed, when it fails.
  void Run(const std::vector<std::string>& command,
           const std::function<void(std::FILE*)>& feed = nullptr) const;

 private:
  std::string folder_;
};

}  // namespace tesslo
