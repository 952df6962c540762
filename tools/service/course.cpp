/*
 * Finds the master database by its file name and answers each question with one query. A course
 * holds just the path and the phase; every query opens its own read-only connection and closes it
 * on return.
 */
#include "tools/service/course.h"

#include <fmt/core.h>

#include "engine/store/files.h"

namespace tesslo::server {
namespace {

constexpr std::string_view kPrefix = "master_data_";
constexpr std::string_view kSuffix = ".bytes";

}  // namespace

std::optional<Course> Course::Find(const std::string& contentDir) {
  // The files of a folder come before its subfolders, which are searched depth first.
  for (const std::string& name : Files::ListFiles(contentDir)) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    // The phase is what lies between prefix and suffix: "master_data_beta.bytes" has 22
    // characters, less 12 and 6 leaves the 4 of "beta". The two cannot overlap, as one ends in an
    // underscore and the other starts with a dot, so the length never goes below zero.
    return Course(fmt::format("{}/{}", contentDir, name),
                  name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
  }
  for (const std::string& folder : Files::ListFolders(contentDir)) {
    if (std::optional<Course> course = Find(fmt::format("{}/{}", contentDir, folder))) {
      return course;
    }
  }
  return std::nullopt;
}

template <class... Values>
std::optional<int64_t> Course::Number(std::string_view sql, const Values&... values) const {
  const Database database(path_, Database::Access::ReadOnly);
  Statement row = database.Query(sql, values...);
  if (!row.Next()) return std::nullopt;
  return row.Integer(0);
}

std::optional<int> Course::LessonOf(int64_t contentId) const {
  return Number("SELECT lesson_idex FROM content WHERE content_mid = ?", contentId);
}

std::optional<int64_t> Course::ContentOfBook(int bookId) const {
  return Number("SELECT content_mid FROM content WHERE content_type_mid = ? AND content_idex = ?",
                kBookContentType, bookId);
}

int64_t Course::OpenContentCount() const {
  return Number("SELECT count(*) FROM content WHERE content_open = 1").value_or(0);
}

}  // namespace tesslo::server
