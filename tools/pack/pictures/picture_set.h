/// The ready-made pictures that drawings place by name.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tesslo {

class PictureSet {
 public:
  /// `file` is the set's icons.json. It is read when the first picture is asked for.
  explicit PictureSet(std::string file) : file_(std::move(file)) {}

  /// The picture as a whole SVG document; none for an unknown name. For any thread.
  std::optional<std::string> Svg(const std::string& name) const;

 private:
  void Index() const;

  std::string file_;
  mutable std::once_flag indexed_;
  mutable std::string text_;
  mutable std::unordered_map<std::string_view, std::string_view> entries_;
};

}  // namespace tesslo
