/// What the service needs to know of the course. It reads the master database that it serves, anew
/// for each request, so rebuilt content needs no restart.
#pragma once

#include <optional>

#include "engine/store/database.h"

namespace tesslo::server {

inline constexpr int kSongContentType = 10;
inline constexpr int kBookContentType = 11;

class Course {
 public:
  /// Uses the first "master_data_<phase>.bytes" below `contentDir`, by path.
  static std::optional<Course> Find(const std::string& contentDir);

  const std::string& Phase() const { return phase_; }
  std::optional<int> LessonOf(int64_t contentId) const;
  std::optional<int64_t> ContentOfBook(int bookId) const;
  int64_t OpenContentCount() const;

 private:
  Course(std::string path, std::string phase) : path_(std::move(path)), phase_(std::move(phase)) {}

  template <class... Values>
  std::optional<int64_t> Number(std::string_view sql, const Values&... values) const;

  std::string path_;
  std::string phase_;
};

}  // namespace tesslo::server
