/// The gallery page that shows the sample storybook's pages one after another, as a reader would
/// get them: from the book's bundle and the bundle of common pages, each page loaded when shown,
/// read aloud with its words lighting, its pictures tappable and its animations running.
#pragma once

#include "books/book_page.h"
#include "books/narrator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace tesslo {

class PagesPage : public Component {
 public:
  void NextPage();
  void PreviousPage();
  /// The page from its first sentence again.
  void ReadAloud();

  int CurrentPage() const { return current_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

  /// The book's bundle first; its templates are the pages, in order.
  std::vector<std::string> bundleNames;
  std::string endPagePath;
  Ref<Object> pageHolder;
  /// Over the pages, to bring each one into view once it has loaded.
  Ref<CanvasGroup> fade;
  Ref<Narrator> narrator;
  Ref<Text> pageNumber;
  Ref<Button> previousButton;
  Ref<Button> nextButton;

  TESSLO_DESCRIBE(PagesPage, (Component), bundleNames, endPagePath, pageHolder, fade, narrator,
                  pageNumber, previousButton, nextButton, NextPage, PreviousPage, ReadAloud)

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Task Open();
  Task Show(int index);
  void StopPage();

  std::vector<Ref<BookPage>> pages_;
  int current_ = 0;
  bool isOpen_ = false;
  TaskHandle showing_;
};

}  // namespace tesslo
