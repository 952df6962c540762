/// How many holders each loaded asset has, so that it is let go when the last one does.
#pragma once

#include <optional>
#include <unordered_map>

namespace tesslo {

template <class T>
class ReferenceCounts {
 public:
  void Add(const T& held) { ++counts_[&held]; }
  /// The holders left, or none when `held` had none to begin with. An asset whose count reaches
  /// 0 is forgotten.
  std::optional<int> Release(const T& held) {
    const auto entry = counts_.find(&held);
    if (entry == counts_.end()) return std::nullopt;
    const int left = --entry->second;
    if (left < 1) counts_.erase(entry);
    return left;
  }
  int Count(const T& held) const {
    const auto entry = counts_.find(&held);
    return entry == counts_.end() ? 0 : entry->second;
  }

 private:
  std::unordered_map<const T*, int> counts_;
};

}  // namespace tesslo
