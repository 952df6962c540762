/*
 * Two components work together through bookAsset: BookAssetLoader builds the page list from the
 * current exercise's row and hands it over, while BookLoader's task waits for it and then has the
 * reader load it. Because the task waits, either OnStart may run first.
 */
#include "books/book_loader.h"

#include <fmt/format.h>

#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_table.h"
#include "content/masterdata/tables/course_tables.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"

namespace tesslo {

void BookLoader::OnCreate() {
  if (debugUI) debugUI->SetActive(Debug::IsEnabled());
  AssetLoader::AddAssetBundle(bookName, AssetbundleManager::GetAssetBundle(bookName));
  AssetLoader::AddAssetBundle(std::string(kCommonPagesBundle),
                              AssetbundleManager::GetAssetBundle(kCommonPagesBundle));
}

void BookLoader::OnStart() {
  LoadingPopup::Show();
  StartTask(Open());
}

Task BookLoader::Open() {
  co_await Until([this] { return bookAsset != nullptr; });
  if (book) {
    co_await book->LoadAsync(bookAsset);
    isLoading = false;
    if (Debug::IsEnabled() && BookNumberText) BookNumberText->text = bookAsset->displayName;
  }
  co_await NextFrame();
}

void BookAssetLoader::OnStart() {
  const ExerciseInfo& exercise = CommonGlobalStateData::exerciseInfo;
  if (exercise.exerciseType != ExerciseType::book) return;
  const MasterInfoBooks* row = MasterTable<MasterInfoBooks>::GetInfo(exercise.exerciseID);
  // Without a row no asset is made and BookLoader's task goes on waiting, so the popup is hidden
  // here.
  if (!row) {
    Log::Error("not found MasterInfoBooks : {}", exercise.exerciseID);
    LoadingPopup::Hide();
    if (AppManager::instance) AppManager::instance->BeforeSceneChange();
    return;
  }
  bookAsset = MakeBookAsset(fmt::format("{0}", row->FileName));
  bookPages = bookAsset->pages;
  if (bookLoader) bookLoader->bookAsset = bookAsset;
}

std::shared_ptr<BookAsset> MakeBookAsset(const std::string& bundleName) {
  auto asset = std::make_shared<BookAsset>();
  asset->displayName = bundleName;
  asset->pages = Resources::LoadAll<Template>(bundleName);
  if (asset->pages.empty()) Log::Error("pages for Book asset is null from AssetBundle");
  // Null templates are dropped so that each entry is a real page: two templates and one null leave
  // two pages, or three with the end page.
  std::erase(asset->pages, nullptr);
  if (auto endPage = Resources::Load<Template>(kEndPagePath)) {
    asset->pages.push_back(std::move(endPage));
  } else {
    Log::Error("the end page {} is missing", kEndPagePath);
  }
  return asset;
}

}  // namespace tesslo
