/*
 * Turns a book's page templates into live pages, shows them, and records how far the reader got. A
 * page change sets currentPageIndex, puts that page in the current renderer, loads the pages near
 * it, and ends in StartNarration, which closes the turn and starts the reading. Drags, buttons and
 * the idle hint ask gate_ and then the animator before a turn begins, and the transition renderer
 * films the page being turned to. The page list, furthest page and dragging flag are static, so
 * the end page can read them and OnCreate has to reset them before a book loads.
 */
#include "books/book.h"

#include <stdexcept>

#include "books/book_loader.h"
#include "books/book_page_turn_region.h"
#include "books/page_texture_format.h"
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

/// The record of a book read outside a lesson.
void WriteBooksPlayRecord(const ReadingProgress& progress, double startTime) {
  DataCollectionBooksLogPlayingReq record;
  record.accId = CommonDataCollectionManager::AccID();
  record.profId = ProfileManager::CurrentProfileId();
  record.sessionId = CommonDataCollectionManager::SessioniD();
  record.booksMid = BookLoader::mid;
  record.actionCompletionTimestamp = Clock::UnixMilliseconds();
  // Subtracted as doubles and narrowed afterwards, so a long uptime does not cost the short
  // difference its precision.
  const auto seconds = static_cast<float>(Clock::Now() - startTime);
  record.playingDuration = static_cast<int64_t>(ConvertSecondsToMilliseconds(seconds));
  record.narrationDuratioin =
      static_cast<int64_t>(ConvertSecondsToMilliseconds(progress.narrationSeconds));
  // Indexes count from 0 and the record counts from 1: a furthest index of 4 is written as 5 pages
  // passed.
  record.numPassedPage = progress.maxPage + 1;
  record.maximumPageIndex = progress.pageCount;
  record.exitPageIndex = progress.currentIndex + 1;
  record.completedPagePercent = progress.Percentage();
  record.version = BookLoader::version;
  record.appId = CommonGlobalStateData::appIdentificationMid;
  if (LogManager::instance) LogManager::instance->LogRecord(record);
}

}  // namespace

// Page renderer.

void PageRenderer::Setup(Book& owner, int textureWidth, int textureHeight, float scaleFactor,
                         PixelFormat format) {
  book = owner;
  if (canvasScaler) canvasScaler->fixedScale = scaleFactor;
  renderTexture = RenderTexture::Create(textureWidth, textureHeight, format);
  if (!camera) return Log::Error("a page renderer of {} has no camera", owner.Owner().Path());
  camera->targetTexture = renderTexture;
  // The camera's enabled flag doubles as the renderer's state: IsActive reads it, so GetTexture
  // gives none until AddPage turns it on.
  camera->SetEnabled(false);
}

void PageRenderer::AddPage(Object* page) {
  // Adding the page already shown changes nothing, so repeated updates do not take it off and put
  // it back.
  if (page && currentPage.Get() == page) return;
  RemovePage();
  if (!page || !parent) return;
  currentPage = *page;
  page->SetActive(true);
  // Moved as laid out, not keeping its world size: the shelf is not the size of a page.
  page->SetParent(parent.Get());
  page->SetLocalPosition(Vec3(0));
  page->SetLocalScale(Vec3(1));
  if (camera) camera->SetEnabled(true);
}

// Puts the page back on the book's shelf, switched off and with its place and scale reset. The
// camera goes off even when no page was held, which is how AddPage with a null page blanks the
// renderer.
void PageRenderer::RemovePage() {
  if (Object* page = currentPage.Get()) {
    page->SetActive(false);
    if (book && book->PageParent()) page->SetParent(book->PageParent());
    page->SetLocalPosition(Vec3(0));
    page->SetLocalScale(Vec3(1));
    currentPage = {};
  }
  if (camera) camera->SetEnabled(false);
}

void PageRenderer::Destroy() {
  // The camera lets go of the texture before it is released, so it never targets a released one.
  if (camera) camera->targetTexture = nullptr;
  if (renderTexture) renderTexture->Release();
  renderTexture = nullptr;
}

// None while the camera is off, even though the texture still exists with the last page in it.
std::shared_ptr<Texture> PageRenderer::GetTexture() const {
  return IsActive() ? renderTexture : nullptr;
}

// Opening a book.

void Book::OnCreate() {
  animator = Owner().Get<BookAnimator>();
  narrator = Owner().Get<Narrator>();
  // The last book's pages are gone with its scene; none count until this one opens.
  pages.clear();
  // These statics outlive the scene; without the reset, the record would start from the previous
  // book's furthest page and narration time.
  maxPage = 0;
  isDragging = false;
  Narrator::narrationDuratioinTime = 0;
  startExeciseTime = Clock::Now();
  gate_.hintInterval = hintPageTurnInterval;
  gate_.hintDuration = hintPageTurnDuration;

  const PixelFormat format = PageTextureFormat(Device::Current().Hardware());
  // Half of 2048 by 1152 gives 1024 by 576, the same for both renderers.
  const int width = static_cast<int>(ReferenceWidth * kRenderScale);
  const int height = static_cast<int>(ReferenceHeight * kRenderScale);
  currentPageRenderer.Setup(*this, width, height, kRenderScale, format);
  transitionPageRenderer.Setup(*this, width, height, kRenderScale, format);
}

// Makes the pages over several frames, so a long book does not stall one frame. Pages that are
// missing or have no BookPage are skipped and the later ones move up: five templates with the
// third missing give indexes 0 to 3.
Task Book::LoadAsync(std::shared_ptr<BookAsset> bookAsset) {
  if (!bookAsset) throw std::invalid_argument("bookAsset");
  Unload();
  for (int index = 0; index < bookAsset->PageCount(); ++index) {
    const std::shared_ptr<Template>& page = bookAsset->pages[index];
    if (!page) {
      Log::Error("page {} of the book {} is missing", index, bookAsset->displayName);
      continue;
    }
    Ref<Object> copy = page->Instantiate(pageParent.Get());
    Debug::Log("################# Book page [{0}] ", copy->name);
    co_await NextFrame();
    // The copy may have been destroyed during the wait, so the reference is checked again before
    // use.
    if (!copy) continue;
    BookPage* bookPage = copy->Get<BookPage>();
    if (!bookPage) {
      Log::Error("page {} of the book {} has no BookPage", index, bookAsset->displayName);
      copy->Destroy();
      continue;
    }
    pages.emplace_back(*bookPage);
    copy->SetActive(false);
    co_await NextFrame();
  }
  if (pages.empty()) {
    Log::Error("the book {} has no page to show", bookAsset->displayName);
    co_return LeaveBook();
  }
  // Opened with the count of pages made, not of templates, since the gate judges from it whether a
  // page lies before or after.
  gate_.Open(PageCount());
  currentPageIndex = 0;
  co_await UpdatePagesAsync();
}

// The same as LoadAsync within a single call: the pages are made and the first ones loaded before
// it returns.
void Book::Load(const std::shared_ptr<BookAsset>& bookAsset) {
  if (!bookAsset) throw std::invalid_argument("bookAsset");
  Unload();
  for (const std::shared_ptr<Template>& page : bookAsset->pages) {
    if (!page) continue;
    Object& copy = page->Instantiate(pageParent.Get());
    if (BookPage* bookPage = copy.Get<BookPage>()) {
      pages.emplace_back(*bookPage);
      copy.SetActive(false);
    } else {
      Log::Error("a page of the book {} has no BookPage", bookAsset->displayName);
      copy.Destroy();
    }
  }
  gate_.Open(PageCount());
  if (pages.empty()) return LeaveBook();
  currentPageIndex = 0;
  UpdatePages();
}

void Book::Unload() {
  for (const Ref<BookPage>& page : pages) {
    if (page) page->UnloadPage();
  }
  pages.clear();
  // currentPageIndex keeps its value here; with the list empty PageAt gives none for it, and both
  // loaders set it to 0 once they have pages.
  gate_.Open(0);
}

void Book::LeaveBook() {
  // An empty book never reaches the page update that normally hides the popup.
  LoadingPopup::Hide();
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

// None outside the book and for a page whose object is gone, so callers may pass a neighbour's
// index unchecked.
BookPage* Book::PageAt(int index) const {
  return index >= 0 && index < PageCount() ? pages[index].Get() : nullptr;
}

// The window of loaded pages.

void Book::UnloadFarPages() {
  for (int index = 0; index < PageCount(); ++index) {
    BookPage* page = PageAt(index);
    // A page still loading counts too, so quick page changes leave no loads running for pages left
    // behind.
    if (page && !IsInPageWindow(index, currentPageIndex) && page->IsLoadingOrLoaded()) {
      page->UnloadPage();
    }
  }
}

void Book::ShowCurrentPage() {
  UnloadFarPages();
  // Must come before AddPage below. After a completed turn the transition renderer holds the very
  // page that becomes current; removing it later would switch it off and pull it out of the
  // current renderer.
  transitionPageRenderer.RemovePage();
  BookPage* current = PageAt(currentPageIndex);
  currentPageRenderer.AddPage(current ? &current->Owner() : nullptr);
  if (animator) animator->SetTexturesDirty();
}

void Book::UpdatePages() {
  if (pages.empty()) return;
  ShowCurrentPage();
  for (const int index : PagesToLoad(currentPageIndex, PageCount())) {
    BookPage* page = PageAt(index);
    if (!page || page->IsLoadingOrLoaded()) continue;
    page->Owner().SetActive(true);
    page->LoadPage();
  }
  StartNarration();
  LoadingPopup::Hide();
}

Task Book::UpdatePagesAsync() {
  if (pages.empty()) co_return;
  ShowCurrentPage();
  // False stops the pointer and true lets it through again, so no turn can be started by touch
  // while the pages load.
  BlockTouch(false);
  std::vector<TaskHandle> loads;
  for (const int index : PagesToLoad(currentPageIndex, PageCount())) {
    BookPage* page = PageAt(index);
    if (!page || page->IsLoadingOrLoaded()) continue;
    page->Owner().SetActive(true);
    // Every load is started before the first is waited for, so they run side by side and the wait
    // lasts about as long as the slowest.
    loads.push_back(StartTask(page->LoadPageAsync(true)));
  }
  for (const TaskHandle& load : loads) co_await load;
  StartNarration();
  LoadingPopup::Hide();
  BlockTouch(true);
  if (loadingBlock && loadingBlock->IsActive()) loadingBlock->SetActive(false);
}

// Changing page.

void Book::NextPage(bool async) { ChangePage(currentPageIndex + 1, async); }
void Book::PreviousPage(bool async) { ChangePage(currentPageIndex - 1, async); }
void Book::FirstPage(bool async) { ChangePage(0, async); }

void Book::SetCurrentPageIndex(int index) {
  // In a book of 12 pages, 12 becomes 11 and -1 becomes 0. The inner max keeps the upper bound at
  // 0 for an empty book, as std::clamp needs bounds in order.
  currentPageIndex = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  gate_.PageChanging(currentPageIndex);
  UpdatePages();
}

void Book::ChangePage(int index, bool async) {
  // Comes before the index changes, because it stops the animations of the page at
  // currentPageIndex.
  StopCurrentPage();
  currentPageIndex = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  gate_.PageChanging(currentPageIndex);
  if (async) {
    StartTask(UpdatePagesAsync());
  } else {
    UpdatePages();
  }
  if (Debug::IsEnabled() && bookPageNumber) {
    bookPageNumber->text = fmt::format("Page {0}", currentPageIndex + 1);
  }
}

// The end of every page update: clears the turn's flags and tells the gate that the page is up,
// even when the page itself is gone. Only a page that exists marks the book as opened and counts
// towards maxPage.
void Book::StartNarration() {
  isAutoPageCurl = false;
  isDragging = false;
  gate_.PageShown(currentPageIndex);
  BookPage* page = PageAt(currentPageIndex);
  if (!page) return;
  isOpened_ = true;
  // Going back does not lower it: from page index 5 to 2 it stays 5.
  maxPage = std::max(maxPage, currentPageIndex);
  SetNavigationButtons();
  // A page that has not loaded is shown without being read.
  if (page->IsLoaded() && narrator) narrator->ReadPage(*page);
}

void Book::SetNavigationButtons() {
  const std::array<bool, 4> on = NavigationButtonsFor(currentPageIndex, PageCount());
  for (size_t index = 0; index < navigationButtons.size() && index < on.size(); ++index) {
    Button* button = navigationButtons[index].Get();
    if (!button) continue;
    button->SetInteractable(on[index]);
    // A button that is off shows its own picture for it rather than a faded self.
    button->transition =
        on[index] ? Selectable::Transition::ColorTint : Selectable::Transition::SpriteSwap;
  }
}

void Book::StopCurrentPage() {
  if (BookPage* page = PageAt(currentPageIndex)) page->StopAllAnimations();
  if (narrator) narrator->StopReadingAll();
}

void Book::BlockTouch(bool value) {
  for (const Ref<BookPageTurnRegion>& region : regions) {
    if (region) region->SetEnabled(value);
  }
  for (const Ref<Graphic>& image : navigationButton) {
    if (image) image->raycastTarget = value;
  }
}

// Every frame: the idle hint.

void Book::OnUpdate() {
  // Catches a turn that ended without a page change, such as a page that fell back: its transition
  // page returns to the shelf. A completed turn has it removed by ShowCurrentPage.
  if (animator && !animator->IsAnimating() && transitionPageRenderer.IsActive()) {
    transitionPageRenderer.RemovePage();
    animator->SetTexturesDirty();
  }
  // Copied every frame, so a change to the component's fields takes effect while the book is open.
  gate_.hintInterval = hintPageTurnInterval;
  gate_.hintDuration = hintPageTurnDuration;
  switch (gate_.Step(Clock::Delta(), narrator && narrator->IsReading())) {
    case PageTurnGate::HintStep::End: OnEndPageDrag(); break;
    case PageTurnGate::HintStep::Start: StartTurnPageHint(); break;
    case PageTurnGate::HintStep::None: break;
  }
}

void Book::StartTurnPageHint() {
  if (!gate_.MayStartHint()) return;
  // The point lies on the book wherever the book is on the screen.
  const Vec3 point = Owner().ToWorld(Vec3(Owner().LocalRect().At(kTurnPageHintScreen), 0));
  OnBeginRightPageDrag(WorldToScreen(point, CameraOf(Owner())), true);
  // The drag may have been refused, so the gate is asked first. HintStarted has to follow the
  // drag: were the gate already hinting, OnBeginRightPageDrag would take the hint's own call for
  // the child's finger.
  if (gate_.IsDragging()) gate_.HintStarted();
}

// With `abort` the lifted page is let go as well; without it the page stays lifted for whoever
// takes the turn over.
void Book::StopTurnPageHint(bool abort) {
  gate_.StopHint();
  if (abort) OnEndPageDrag();
}

// Drags.

void Book::ShowTransition(int index) {
  BookPage* page = PageAt(index);
  transitionPageRenderer.AddPage(page ? &page->Owner() : nullptr);
  if (animator) animator->SetTexturesDirty();
}

void Book::OnBeginRightPageDrag(Vec2 point, bool hint) {
  if (gate_.IsButtonTurn()) return;
  if (gate_.IsHinting()) {
    // The child takes over the page that the hint lifts.
    gate_.StopHint();
    return OnPageDrag(point);
  }
  if (!animator || !gate_.MayBeginDrag() || !gate_.HasPageAfter()) return;
  if (animator->IsAnimating() && !allowInteractionWhileAnimating) return;
  // Asked last, because a yes already begins the turn in the animator; the gate and the flag are
  // set only after it.
  if (!animator->DragRightPage(hint)) return;
  gate_.DragStarted();
  isDragging = true;
  ShowTransition(currentPageIndex + 1);
  animator->UpdateDragging(point);
}

void Book::OnBeginLeftPageDrag(Vec2 point) {
  if (gate_.IsButtonTurn()) return;
  // The hint lifts the page for a forward turn, which cannot serve to go back, so it is dropped
  // and this touch begins no turn.
  if (gate_.IsHinting()) return StopTurnPageHint(true);
  if (!animator || !gate_.MayBeginDrag() || !gate_.HasPageBefore()) return;
  if (animator->IsAnimating() && !allowInteractionWhileAnimating) return;
  if (!animator->DragLeftPage()) return;
  gate_.DragStarted();
  isDragging = true;
  ShowTransition(currentPageIndex - 1);
  animator->UpdateDragging(point);
}

void Book::OnPageDrag(Vec2 point) {
  if (animator && gate_.MayMoveOrRelease()) animator->UpdateDragging(point);
}

void Book::OnEndPageDrag() {
  // False when no drag can be ended, so a stray release is ignored.
  if (!gate_.EndDrag()) return;
  // Cleared at the release, while the animator may still be landing the page.
  isDragging = false;
  if (animator) animator->StopDragging();
}

// Buttons.

void Book::ClickButton(int index) {
  switch (index) {
    case kBackButton: return AutoTurnPageBack();
    case kFirstPageButton: return AutoTurnPageFirst();
    case kRepeatButton: return RepeatNarration();
    case kNextButton: return AutoTurnPageFront();
    default: return;
  }
}

bool Book::BeginButtonTurn(bool isForward) {
  if (!gate_.MayPressTurnButton()) return false;
  if (gate_.IsHinting()) {
    // A forward turn replaces the hint's, so the hint's drag is not ended.
    isForward ? gate_.StopHint() : StopTurnPageHint(true);
  }
  // The gate is asked before the animator, so at either end of the book no turn is begun in the
  // animator.
  const bool isAccepted =
      animator && (isForward ? gate_.HasPageAfter() && animator->DragRightPage(false)
                             : gate_.HasPageBefore() && animator->DragLeftPage());
  if (!isAccepted) return false;
  gate_.ButtonTurnStarted();
  isAutoPageCurl = true;
  isDragging = true;
  return true;
}

void Book::AutoTurnPageBack() {
  if (!BeginButtonTurn(false)) return;
  ShowTransition(currentPageIndex - 1);
  // The animator needs no check here: BeginButtonTurn returns true only when there is one.
  animator->OnBackPageButton();
}

void Book::AutoTurnPageFirst() {
  if (!BeginButtonTurn(false)) return;
  BookPage* first = PageAt(0);
  // From page index 5 the first page lies outside the loaded window, so its load is started here,
  // before the transition renderer films it.
  if (first && !first->IsLoadingOrLoaded()) {
    first->Owner().SetActive(true);
    first->LoadPage();
  }
  ShowTransition(0);
  // From index 1 the first page is simply the one before, so an ordinary turn back does.
  if (currentPageIndex == 1) {
    animator->OnBackPageButton();
  } else {
    animator->OnFirstPageButton();
  }
}

void Book::RepeatNarration() {
  if (!gate_.MayRepeatNarration(animator && animator->IsDragged())) return;
  StopCurrentPage();
  // Ends a turn in progress first; StartNarration then clears its flags and reads the same page
  // again.
  if (animator) animator->Iniinitialize();
  StartNarration();
}

void Book::AutoTurnPageFront() {
  if (!BeginButtonTurn(true)) return;
  ShowTransition(currentPageIndex + 1);
  animator->OnNextPageButton();
}

// The reading record.

void Book::OnDestroy() {
  // The textures are released before the check below, so they go even when no record can be
  // written.
  currentPageRenderer.Destroy();
  transitionPageRenderer.Destroy();
  // At quit the book's scene goes before the kept managers, which still take the record and save
  // the queue as they go. When the app starts over they may be gone already.
  if (!CommonDataCollectionManager::instance || !LogManager::instance) return;
  WriteReadingRecord();
}

void Book::WriteReadingRecord() const {
  // A book left before its first page showed was never opened, whatever pages it had made.
  const ReadingProgress progress{.maxPage = maxPage,
                                 .pageCount = isOpened_ ? PageCount() : 0,
                                 .currentIndex = currentPageIndex,
                                 .narrationSeconds = Narrator::narrationDuratioinTime};
  // A projectType of 1 writes the play record alone; any other value writes the exercise record
  // with the lesson's id.
  if (BookLoader::projectType == 1) return WriteBooksPlayRecord(progress, startExeciseTime);
  DataCollectionChimsyExerciseReq record;
  record.lessonId = BookLoader::lessonId;
  record.subjectMid = BookLoader::subjectMid;
  record.version = BookLoader::version;
  record.exercisePercentage = progress.Percentage();
  record.isCompleted = progress.IsCompleted();
  record.contentAdditionalFields = progress.AdditionalData();
  CommonDataCollectionManager::LogRecord(std::move(record));
}

// The end page.

void BookLastPage::LastPageClick() {
  // A click during a turn is ignored but not used up: backButton stays true and a later click
  // still closes the book.
  if (!backButton || Book::IsDragging()) return;
  Debug::Log("Book End page is Clicked");
  AssetLoader::ClearAssetBundle();
  SoundManager::AllStop();
  // MaxPage is an index: in a book of 10 pages every page has been reached when it is 9.
  if (doneCheck && Book::PageCount() == Book::MaxPage() + 1) {
    // Called through a copy, so the check may itself set another doneCheck while it runs.
    Action check = doneCheck;
    check();
  } else {
    Debug::Log("Call BeforScene in Book End page");
    if (AppManager::instance) AppManager::instance->BeforeSceneChange();
  }
  backButton = false;
}

}  // namespace tesslo
