/// A page of a storybook: a template whose root carries the page, with its background, pictures,
/// text blocks, animations and buttons below. A template holds only links to its pictures and
/// sounds; the page loads them when the reader brings it near and lets go when it leaves the
/// reader's window of three pages.
#pragma once

#include "books/book_page_text.h"
#include "books/page_object.h"
#include "books/picture_hit.h"
#include "books/texture_manager.h"
#include "engine/input/raycaster.h"
#include "engine/ui/raw_image.h"

namespace tesslo {

class BookPage : public Component {
 public:
  void LoadPage();
  /// Waits for a load that runs already instead of starting another.
  Task LoadPageAsync(bool loadConcurrently);
  /// A load still running stops at its next step.
  void UnloadPage();
  /// Every active animation of the page back to its start, and its buttons usable again.
  void StopAllAnimations();

  bool IsLoading() const { return isLoading; }
  bool IsLoaded() const { return isLoaded; }
  bool IsLoadingOrLoaded() const { return isLoading || isLoaded; }
  /// Those that still exist, in tree order.
  std::vector<IPageObject*> PageObjects() const;
  std::vector<BookPageText*> PageTexts() const;
  void SetPageTexts(std::vector<Ref<BookPageText>> texts) { pageTexts = std::move(texts); }

  /// Every text block of the page, in tree order, as the page's reading order.
  void Reset();
  void PreviewInEditor();
  void StopPreviewInEditor();
  void PrepareForBuild();

  TextureAssetLink pageTexture;
  /// In reading order.
  std::vector<Ref<BookPageText>> pageTexts;
  Ref<RawImage> backgroundImage;
  bool isLoading = false;
  bool isLoaded = false;

  TESSLO_DESCRIBE(BookPage, (Component), pageTexture, pageTexts, backgroundImage)

 private:
  void OnCreate() override;
  void OnDestroy() override { UnloadPage(); }
  void ShowBackground(std::shared_ptr<Texture> texture);
  /// Whether the load of that run is still the one under way: an unload, or a later load,
  /// ends it at its next step.
  bool IsRunning(int run) const { return isLoading && loadRun_ == run; }

  /// A load whose task is stopped half way leaves its page unloaded, not loading for good.
  struct LoadingMark {
    explicit LoadingMark(BookPage& loading);
    LoadingMark(const LoadingMark&) = delete;
    ~LoadingMark();
    Ref<BookPage> page;
    int run;
  };

  std::vector<Ref<Component>> pageObjects_;
  int loadRun_ = 0;
};

/// A picture of a page. With an alpha threshold a tap hits only where the picture is at least
/// that opaque, so that a child taps the cat and not the air around it.
class BookPageImage : public Component, public IPageObject, public HitFilter {
 public:
  void Load() override;
  Task LoadAsync(bool loadConcurrently) override;
  void Unload() override;
  void EnableEditorPreview() override;
  void DisableEditorPreview() override { Show(nullptr); }
  void PrepareForBuild() override { Show(nullptr); }

  bool AcceptsHit(Vec2 cameraPoint, const Camera* camera) override;

  float AlphaHitTestThreshold() const { return alphaHitTestThreshold; }
  void SetAlphaHitTestThreshold(float value) {
    alphaHitTestThreshold = std::clamp(value, 0.f, 1.f);
  }

  TextureAssetLink texture;
  /// 0 or less: the whole rectangle hits.
  float alphaHitTestThreshold = 0;
  Ref<RawImage> image;

  TESSLO_DESCRIBE(BookPageImage, (Component), texture, alphaHitTestThreshold, image)

 private:
  void OnCreate() override;
  void OnDestroy() override { Unload(); }
  void Show(std::shared_ptr<Texture> shown);
  RawImage* FindImage();
};

}  // namespace tesslo
