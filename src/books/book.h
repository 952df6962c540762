/// The storybook reader. It makes the book's pages, keeps the current page and its two neighbours
/// loaded, films the shown page and the page being turned into two textures for the page curl,
/// reads every page aloud, runs the four buttons and the idle hint that lifts the corner, and
/// writes how far the child read when its scene ends.
#pragma once

#include "books/asset_loader.h"
#include "books/book_page.h"
#include "books/narrator.h"
#include "books/page_curl_geometry.h"
#include "books/page_turn_gate.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace tesslo {

class Book;
class BookPageTurnRegion;

/// What turns the leaf on screen. The reader tells it when a turn begins, where the finger is and
/// when it lets go; it calls the reader back once a turn has completed.
class BookAnimator : public Component {
 public:
  /// From the beginning of a turn to its end.
  virtual bool IsAnimating() const = 0;
  virtual bool IsDragged() const = 0;
  /// Reads the reader's two page textures again.
  virtual void SetTexturesDirty() = 0;
  /// Ends any turn at once.
  virtual void Iniinitialize() = 0;
  /// Begins turning back; false when it will not.
  virtual bool DragLeftPage() = 0;
  /// Begins turning forward; `hint` for the idle hint, which follows its point softly.
  virtual bool DragRightPage(bool hint) = 0;
  /// A screen point for the held corner.
  virtual void UpdateDragging(Vec2 point) = 0;
  /// Let go: the turn completes or the page falls back.
  virtual void StopDragging() = 0;
  virtual void OnNextPageButton() = 0;
  virtual void OnBackPageButton() = 0;
  virtual void OnFirstPageButton() = 0;

  TESSLO_DESCRIBE(BookAnimator, (Component))
};

/// Films one page into a texture with a camera that sees only that page.
struct PageRenderer {
  void Setup(Book& owner, int textureWidth, int textureHeight, float scaleFactor,
             PixelFormat format);
  void AddPage(Object* page);
  void RemovePage();
  void Destroy();

  bool IsActive() const { return camera && camera->IsEnabled(); }
  std::shared_ptr<Texture> GetTexture() const;

  Ref<Book> book;
  Ref<Camera> camera;
  /// The canvas in front of the camera, scaled so that a page laid out at full size fills the
  /// texture.
  Ref<Canvas> canvasScaler;
  /// Where the shown page goes.
  Ref<Object> parent;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<Object> currentPage;

  TESSLO_DESCRIBE(PageRenderer, (), camera, canvasScaler, parent)
};

class Book : public Component {
 public:
  static constexpr int ReferenceWidth = 2048;
  static constexpr int ReferenceHeight = 1152;
  static constexpr float TurnPageHintScreenX = kTurnPageHintScreen.x;
  static constexpr float TurnPageHintScreenY = kTurnPageHintScreen.y;
  /// Pages are filmed at half their size.
  static constexpr float kRenderScale = 0.5f;

  /// The open book's pages; other parts of the book read them.
  static inline std::vector<Ref<BookPage>> pages;
  /// The furthest page shown in this scene.
  static inline int maxPage = 0;
  /// A drag, the hint or a button turns a page.
  static inline bool isDragging = false;

  static int PageCount() { return static_cast<int>(pages.size()); }
  static int MaxPage() { return maxPage; }
  static bool IsDragging() { return isDragging; }
  static float NarrationDuratioinTime() { return Narrator::narrationDuratioinTime; }

  /// Throws std::invalid_argument without a book.
  Task LoadAsync(std::shared_ptr<BookAsset> bookAsset);
  void Load(const std::shared_ptr<BookAsset>& bookAsset);
  void Unload();

  void NextPage(bool async);
  void PreviousPage(bool async);
  void FirstPage(bool async);
  int CurrentPageIndex() const { return currentPageIndex; }
  void SetCurrentPageIndex(int index);
  bool IsAutoPageCurl() const { return isAutoPageCurl; }
  bool IsHintingPageTurn() const { return gate_.IsHinting(); }
  /// The first page update of the open book has ended, and none runs now.
  bool IsReady() const { return gate_.IsReady(); }

  // Screen points, from the page-turn regions and the hint.
  void OnBeginLeftPageDrag(Vec2 point);
  void OnBeginRightPageDrag(Vec2 point, bool hint);
  void OnPageDrag(Vec2 point);
  void OnEndPageDrag();

  /// 0 back, 1 first page, 2 repeat the narration, 3 next.
  void ClickButton(int index);
  void StartTurnPageHint();
  void StopTurnPageHint(bool abort);
  /// Whether the regions and the buttons take the pointer.
  void BlockTouch(bool value);
  std::shared_ptr<Texture> GetCurrentTexture() const { return currentPageRenderer.GetTexture(); }
  std::shared_ptr<Texture> GetTransitionTexture() const {
    return transitionPageRenderer.GetTexture();
  }
  void StopCurrentPage();
  Object* PageParent() const { return pageParent.Get(); }

  /// A drag may begin while the last turn still lands.
  bool allowInteractionWhileAnimating = false;
  float hintPageTurnInterval = PageTurnGate::kDefaultHintInterval;
  float hintPageTurnDuration = PageTurnGate::kDefaultHintDuration;
  /// Holds the pages that no renderer shows, where nobody sees them.
  Ref<Object> pageParent;
  PageRenderer currentPageRenderer;
  PageRenderer transitionPageRenderer;
  /// Back, first page, repeat, next.
  std::vector<Ref<Button>> navigationButtons;
  Ref<Text> bookPageNumber;
  std::vector<Ref<BookPageTurnRegion>> regions;
  /// The buttons' pictures, which stop taking the pointer while touch is blocked.
  std::vector<Ref<Graphic>> navigationButton;
  /// Hides the book until its first pages have loaded.
  Ref<Object> loadingBlock;

  TESSLO_DESCRIBE(Book, (Component), allowInteractionWhileAnimating, hintPageTurnInterval,
                  hintPageTurnDuration, pageParent, currentPageRenderer, transitionPageRenderer,
                  navigationButtons, bookPageNumber, regions, navigationButton, loadingBlock,
                  ClickButton)

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  BookPage* PageAt(int index) const;
  /// Without a page to show there is no book: back to where the child came from.
  void LeaveBook();
  void ChangePage(int index, bool async);
  void UnloadFarPages();
  void ShowCurrentPage();
  void UpdatePages();
  Task UpdatePagesAsync();
  void StartNarration();
  void SetNavigationButtons();
  /// The transition renderer films that page for the turn.
  void ShowTransition(int index);

  /// Whether a button may turn the page that way now; if so, the turn is under way.
  bool BeginButtonTurn(bool isForward);
  void AutoTurnPageBack();
  void AutoTurnPageFirst();
  void RepeatNarration();
  void AutoTurnPageFront();

  void WriteReadingRecord() const;

  Ref<BookAnimator> animator;
  Ref<Narrator> narrator;
  int currentPageIndex = 0;
  bool isAutoPageCurl = false;
  double startExeciseTime = 0;
  PageTurnGate gate_;
  /// Its first page has been shown.
  bool isOpened_ = false;
};

/// The book's last page, common to all books: its button closes the book, once.
class BookLastPage : public Component {
 public:
  static void SetDoneCheck(Action check) { doneCheck = std::move(check); }
  void LastPageClick();

  /// The page may still close the book.
  bool backButton = true;
  /// Runs instead of going back when every page has been shown; the app sets none.
  static inline Action doneCheck;

  TESSLO_DESCRIBE(BookLastPage, (Component), LastPageClick)
};

}  // namespace tesslo
