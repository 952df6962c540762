#include "app/gallery/pages_page.h"

#include <fmt/format.h>

#include "app/launch.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/resources.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tesslo {
namespace {

/// The device reports Android, so its folder of the served content is the one it would fetch.
constexpr char kServedFolder[] = "/served/Android/";
/// Seconds in which a page that has loaded comes into view.
constexpr float kFadeIn = 0.2f;

}  // namespace

void PagesPage::OnEnable() { showing_ = StartTask(isOpen_ ? Show(current_) : Open()); }

void PagesPage::OnDisable() {
  StopPage();
  fade->alpha = 1;
  fade->blocksRaycasts = true;
}

void PagesPage::OnDestroy() {
  // The next book registers its own bundles.
  AssetLoader::ClearAssetBundle();
}

Task PagesPage::Open() {
  for (const std::string& name : bundleNames) {
    const std::string lower = ToLowerAscii(name);
    std::shared_ptr<Bundle> bundle = AssetbundleManager::GetAssetBundle(lower);
    if (!bundle) {
      // The bundle manager fetches bundles from the service; the gallery opens the served file.
      bundle = co_await Bundle::OpenAsync(ContentFolder() + kServedFolder + lower);
      if (!bundle) co_return;
      AssetbundleManager::assetBundles[lower] = bundle;
    }
    AssetLoader::AddAssetBundle(lower, bundle);
  }
  AssetbundleManager::useAssetbundle = true;

  std::vector<std::shared_ptr<Template>> templates;
  if (!bundleNames.empty()) templates = Resources::LoadAll<Template>(bundleNames.front());
  if (auto end = Resources::Load<Template>(endPagePath)) templates.push_back(std::move(end));
  for (const std::shared_ptr<Template>& page : templates) {
    // Made inactive, as the reader parks its pages until it shows them.
    Object& made = page->Instantiate(&*pageHolder, [](Object& root) { root.SetActive(false); });
    if (BookPage* bookPage = made.Get<BookPage>()) {
      pages_.emplace_back(bookPage);
    } else {
      Log::Error("The page {} has no BookPage", page->resourcePath);
      made.Destroy();
    }
  }
  isOpen_ = true;
  co_await Show(0);
}

Task PagesPage::Show(int index) {
  if (pages_.empty()) co_return;
  StopPage();
  current_ = std::clamp(index, 0, PageCount() - 1);
  for (int i = 0; i < PageCount(); ++i) {
    if (i != current_ && pages_[i]) pages_[i]->UnloadPage();
  }
  pageNumber->text = fmt::format("{} / {}", current_ + 1, PageCount());
  previousButton->SetInteractable(current_ > 0);
  nextButton->SetInteractable(current_ < PageCount() - 1);
  const Ref<BookPage> page = pages_[current_];
  if (!page) co_return;
  // Hidden while its pictures arrive, so that none pops in after the others.
  fade->alpha = 0;
  fade->blocksRaycasts = false;
  page->Owner().SetActive(true);
  co_await page->LoadPageAsync(true);
  if (!page->IsLoaded()) co_return;
  fade->blocksRaycasts = true;
  narrator->ReadPage(*page);
  for (float shown = 0; shown < kFadeIn; shown += Clock::Delta()) {
    fade->alpha = shown / kFadeIn;
    co_await NextFrame();
  }
  fade->alpha = 1;
}

void PagesPage::StopPage() {
  if (current_ < PageCount() && pages_[current_]) pages_[current_]->StopAllAnimations();
  if (narrator) narrator->StopReadingAll();
}

void PagesPage::NextPage() {
  if (!isOpen_ || current_ >= PageCount() - 1) return;
  showing_.Stop();
  showing_ = StartTask(Show(current_ + 1));
}

void PagesPage::PreviousPage() {
  if (!isOpen_ || current_ <= 0) return;
  showing_.Stop();
  showing_ = StartTask(Show(current_ - 1));
}

void PagesPage::ReadAloud() {
  if (!isOpen_ || !pages_[current_] || !pages_[current_]->IsLoaded()) return;
  StopPage();
  narrator->ReadPage(*pages_[current_]);
}

}  // namespace tesslo
