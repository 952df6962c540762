/// What the book scene reads when it starts: the book that the learning screen launched.
#pragma once

#include <cstdint>
#include <string>

namespace tesslo {

class BookLoader {
 public:
  /// The book's bundle, and its asset within it.
  static inline std::string bookName;
  static inline int lessonId = 0;
  static inline int subjectMid = 0;
  /// The key of the books row.
  static inline int contentId = 0;
  /// The key of the content row.
  static inline int64_t contentsMid = 0;
  static inline int contentTypeMid = 0;
  static inline int mid = 0;
  static inline int version = 0;
};

}  // namespace tesslo
