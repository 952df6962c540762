/// Opens a book when its scene starts. The lesson screen fills in which book and lesson just
/// before the scene opens; the loader registers the book's bundle and the common pages' with the
/// book's asset loader, and once the book's description is made, has the reader open it.
#pragma once

#include "books/book.h"
#include "engine/ui/text.h"

namespace tesslo {

/// The book engine's version, which nothing reads.
struct VeskBookVersion {
  static constexpr std::string_view VersionString = "1.0.1";
  static constexpr std::string_view DllVersionString = "1.0.0";
  /// VersionString, parsed.
  static constexpr std::array<int, 3> Version{1, 0, 1};
};

/// Where every book ends.
inline constexpr std::string_view kCommonPagesBundle = "BookPageCommon";
inline constexpr std::string_view kEndPagePath = "BookPageCommon/Pages/PageEnd";

class BookLoader : public Component {
 public:
  // Which book, for whom: set by the lesson screen before the scene opens.
  /// The book's bundle: its row's `FileName`.
  static inline std::string bookName;
  static inline int lessonId = 0;
  static inline int subjectMid = 0;
  /// The exercise id, which is the id of the book's row.
  static inline int contentId = 0;
  static inline int64_t contentsMid = 0;
  static inline int contentTypeMid = 0;
  static inline int mid = 0;
  static inline int version = 0;
  /// 1 for a book read outside a lesson, whose record differs; nothing sets it yet.
  static inline int projectType = 0;

  bool IsLoading() const { return isLoading; }

  Ref<Book> book;
  std::shared_ptr<BookAsset> bookAsset;
  /// Shown only while the log is on.
  Ref<Object> debugUI;
  Ref<Text> BookNumberText;

  TESSLO_DESCRIBE(BookLoader, (Component), book, debugUI, BookNumberText)

 private:
  void OnCreate() override;
  void OnStart() override;
  /// The book's bundles are let go with its scene, however it is left.
  void OnDestroy() override { AssetLoader::ClearAssetBundle(); }
  Task Open();

  bool isLoading = true;
};

/// Makes the description of the current exercise's book: the templates of its bundle, in the
/// bundle's order, then the common end page.
class BookAssetLoader : public Component {
 public:
  Ref<BookLoader> bookLoader;
  std::shared_ptr<BookAsset> bookAsset;
  std::vector<std::shared_ptr<Template>> bookPages;

  TESSLO_DESCRIBE(BookAssetLoader, (Component), bookLoader)

 private:
  void OnStart() override;
};

/// The pages of the book in `bundleName`, then the end page; none missing.
std::shared_ptr<BookAsset> MakeBookAsset(const std::string& bundleName);

}  // namespace tesslo
