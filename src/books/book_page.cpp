/*
 * Loads and unloads a page's background together with the page objects found below it, either at
 * once or as a task. isLoading and isLoaded keep a page from being loaded twice, and loadRun_
 * numbers the asynchronous loads. UnloadPage raises that number, so a load that wakes from a wait
 * can tell that its run is over and leaves the page alone. BookPageImage is one such page object,
 * which shows its own picture and answers hits on it.
 */
#include "books/book_page.h"

#include "books/book_page_text.h"
#include "books/page_animations.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace tesslo {

// The page.

void BookPage::OnCreate() {
  if (!backgroundImage) backgroundImage = Owner().Get<RawImage>();
  if (backgroundImage && !backgroundImage->texture) ShowBackground(nullptr);
  for (Object* object : Owner().Subtree(Search::All)) {
    for (const auto& component : object->Components()) {
      // The components are collected once, here, so one that is added later is not loaded or
      // unloaded with the page.
      if (dynamic_cast<IPageObject*>(component.get())) pageObjects_.emplace_back(*component);
    }
  }
}

std::vector<IPageObject*> BookPage::PageObjects() const {
  std::vector<IPageObject*> objects;
  for (const Ref<Component>& component : pageObjects_) {
    // Components that have since gone are passed over. The cast succeeds for the rest, because
    // OnCreate kept only those that passed it.
    if (component) objects.push_back(dynamic_cast<IPageObject*>(&*component));
  }
  return objects;
}

std::vector<BookPageText*> BookPage::PageTexts() const {
  std::vector<BookPageText*> texts;
  for (const Ref<BookPageText>& text : pageTexts) {
    if (text) texts.push_back(&*text);
  }
  return texts;
}

void BookPage::ShowBackground(std::shared_ptr<Texture> texture) {
  if (!backgroundImage) return;
  // Without a picture a raw image would show a plain block.
  backgroundImage->SetEnabled(texture != nullptr);
  backgroundImage->texture = std::move(texture);
}

// Does the whole load before it returns. A missing background is logged but does not stop the
// objects, and the page still counts as loaded, so another try needs UnloadPage first.
void BookPage::LoadPage() {
  if (IsLoadingOrLoaded()) return;
  isLoading = true;
  if (pageTexture.IsSet()) {
    std::shared_ptr<Texture> texture = pageTexture.Load();
    if (!texture) Log::Error("Failed to load book page background1: {}", pageTexture.path);
    ShowBackground(std::move(texture));
  } else {
    Log::Error("Failed to load book page background because none was set!");
  }
  for (IPageObject* object : PageObjects()) object->Load();
  isLoading = false;
  isLoaded = true;
}

// Marks the page as loading for as long as the task's frame lives, and gives this load a run
// number of its own.
BookPage::LoadingMark::LoadingMark(BookPage& loading) : page(&loading), run(++loading.loadRun_) {
  loading.isLoading = true;
}

BookPage::LoadingMark::~LoadingMark() {
  // Also runs when the task is dropped halfway, so that others waiting for isLoading are not left
  // waiting. The run is compared so that an old load cannot clear the flag of a newer one.
  if (page && page->IsRunning(run)) page->isLoading = false;
}

Task BookPage::LoadPageAsync(bool loadConcurrently) {
  if (isLoaded) co_return;
  if (isLoading) {
    // A second caller shares the load under way and starts none itself. If that load was cut
    // short, it returns with the page still not loaded.
    co_await Until([this] { return !isLoading; });
    co_return;
  }
  const LoadingMark mark(*this);
  const int run = mark.run;

  if (!pageTexture.IsSet()) {
    Log::Error("Failed to load book page background because none was set!");
  } else if (AssetRequestPtr request = pageTexture.LoadAsync(); !request) {
    Log::Error("Failed to load book page background3: {}", pageTexture.path);
    ShowBackground(nullptr);
  } else {
    co_await UntilDone(request);
    if (!IsRunning(run)) {
      // Unloaded while the background was on its way; a later load holds its own.
      if (!IsLoadingOrLoaded()) pageTexture.Unload();
      co_return;
    }
    // An aborted background leaves the page without one; its objects still load.
    if (!request->IsAborted()) {
      std::shared_ptr<Texture> texture = pageTexture.Texture();
      if (!texture) Log::Error("Failed to load book page background2: {}", pageTexture.path);
      ShowBackground(std::move(texture));
    }
  }

  std::vector<TaskHandle> started;
  for (const Ref<Component>& component : pageObjects_) {
    // Checked before each object, as the page may be unloaded during a wait: if that happens while
    // the second of three loads, the third is never started.
    if (!IsRunning(run)) co_return;
    if (!component) continue;
    auto* object = dynamic_cast<IPageObject*>(&*component);
    if (loadConcurrently) {
      started.push_back(StartTask(object->LoadAsync(true)));
    } else {
      co_await object->LoadAsync(false);
    }
  }
  // All the tasks are already running, so the whole wait lasts as long as the slowest, whatever
  // the order here.
  for (TaskHandle& task : started) co_await task;
  // A page unloaded while its objects loaded stays unloaded.
  if (!IsRunning(run)) co_return;
  isLoading = false;
  isLoaded = true;
}

// Does nothing for a page that was never loaded, which also keeps its active state. Loading does
// not make the page active again.
void BookPage::UnloadPage() {
  if (!IsLoadingOrLoaded()) return;
  isLoading = false;
  isLoaded = false;
  // Ends the run of any load still waiting, before the things it would fill are taken away.
  ++loadRun_;
  Owner().SetActive(false);
  // The image gives up its texture before the asset behind it is unloaded; BookPageImage::Unload
  // keeps the same order.
  ShowBackground(nullptr);
  pageTexture.Unload();
  for (IPageObject* object : PageObjects()) object->Unload();
}

void BookPage::StopAllAnimations() {
  for (AnimationBase* animation : Owner().AllBelow<AnimationBase>()) {
    if (animation->IsActive()) animation->StopAndReset();
  }
  for (ButtonDisabler* disabler : Owner().AllBelow<ButtonDisabler>()) {
    if (disabler->IsActive()) disabler->ResetButton();
  }
}

// Builds the list of texts anew from the objects below the page, so calling it again leaves no
// duplicates.
void BookPage::Reset() {
  pageTexts.clear();
  for (BookPageText* text : Owner().AllBelow<BookPageText>(Search::All))
    pageTexts.emplace_back(text);
}

void BookPage::PreviewInEditor() {
  // Goes past isLoading and isLoaded, so a preview does not count as a load. An asset that is not
  // a texture casts to null and hides the background.
  ShowBackground(std::dynamic_pointer_cast<Texture>(pageTexture.LoadForEditor()));
  for (IPageObject* object : PageObjects()) object->EnableEditorPreview();
}

void BookPage::StopPreviewInEditor() {
  ShowBackground(nullptr);
  for (IPageObject* object : PageObjects()) object->DisableEditorPreview();
}

void BookPage::PrepareForBuild() {
  ShowBackground(nullptr);
  for (IPageObject* object : PageObjects()) object->PrepareForBuild();
}

// The picture.

void BookPageImage::OnCreate() {
  // A template shows nothing until its picture has loaded.
  if (RawImage* raw = FindImage(); raw && !raw->texture) Show(nullptr);
}

RawImage* BookPageImage::FindImage() {
  // Looked up on first need and then kept, so Show also works when it is called before OnCreate.
  if (!image) image = Owner().Get<RawImage>();
  return image ? &*image : nullptr;
}

void BookPageImage::Show(std::shared_ptr<Texture> shown) {
  RawImage* raw = FindImage();
  if (!raw) return;
  raw->SetEnabled(shown != nullptr);
  raw->texture = std::move(shown);
}

void BookPageImage::Load() {
  if (!texture.IsSet()) {
    Log::Error("Failed to load book page image because it was not set!");
    return;
  }
  std::shared_ptr<Texture> loaded = texture.Load();
  if (!loaded) {
    Log::Error("Failed to load book page image: {}", texture.path);
    // A failed load returns before Show, so whatever the image showed before stays as it was.
    return;
  }
  Show(std::move(loaded));
}

Task BookPageImage::LoadAsync(bool /*loadConcurrently*/) {
  if (!texture.IsSet()) {
    Log::Error("Failed to load book page image because it was not set!");
    co_return;
  }
  const AssetRequestPtr request = texture.LoadAsync();
  if (!request) {
    Log::Error("Failed to load book page image: {}", texture.path);
    co_return;
  }
  co_await UntilDone(request);
  // An aborted request is not an error: nothing is logged and the image is left alone.
  if (request->IsAborted()) co_return;
  std::shared_ptr<Texture> loaded = texture.Texture();
  if (!loaded) {
    Log::Error("Failed to load book page image: {}", texture.path);
    co_return;
  }
  Show(std::move(loaded));
}

void BookPageImage::Unload() {
  Show(nullptr);
  texture.Unload();
}

void BookPageImage::EnableEditorPreview() {
  Show(std::dynamic_pointer_cast<Texture>(texture.LoadForEditor()));
}

// Turns the point into the picture's own space and leaves the decision to IsPictureHit, which gets
// the pixel reader as a callback. A point with no place on the picture's plane is no hit.
bool BookPageImage::AcceptsHit(Vec2 cameraPoint, const Camera* camera) {
  const std::optional<Vec2> local = ScreenToLocal(Owner(), cameraPoint, camera);
  if (!local) return false;
  RawImage* raw = FindImage();
  const Texture* shown = raw ? raw->texture.get() : nullptr;
  const Rect rect = Owner().LocalRect();
  PictureHitArea area{.alphaHitTestThreshold = alphaHitTestThreshold,
                      .size = rect.Size(),
                      .pivot = Owner().Pivot(),
                      .uvRect = raw ? raw->uvRect : Rect{0, 0, 1, 1}};
  if (shown) area.textureSize = glm::ivec2(shown->Width(), shown->Height());
  return IsPictureHit(area, *local, [&](glm::ivec2 pixel) -> std::optional<float> {
    const Bitmap* pixels = shown->Pixels();
    if (!pixels) {
      Log::Error(
          "Using an alpha hit test threshold greater than 0 on BookPageImage whose texture "
          "cannot be read.\nError: the texture {} keeps no readable copy",
          shown->name);
      return std::nullopt;
    }
    // Brings the alpha byte to the range 0 to 1: 51 becomes 0.2 and 255 becomes 1.
    return pixels->At(pixel.x, pixel.y).a / 255.0f;
  });
}

}  // namespace tesslo
