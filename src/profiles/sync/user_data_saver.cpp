/*
 * Gathers four lists of app data for the account's kids and keeps each as a JSON file in the
 * folder of the session. Save cuts the profiles into batches, Fetch asks for one list per batch,
 * and SaveJson writes only once the last batch is in, so a transfer that fails midway leaves the
 * earlier files as they were. Reading, writing and deleting build the path anew from the current
 * session, so they meet the same file only while that session stays.
 */
#include "profiles/sync/user_data_saver.h"

#include <climits>

#include "content/masterdata/tables/app_tables.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "profiles/sync/batches.h"
#include "profiles/sync/data_sync.h"
#include "service/messages/sync_messages.h"
#include "service/service_call.h"
#include "shell/debug.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo::UserDataSaver {
namespace {

constexpr const char* kLimitKey = "data_sync_limit";

// INT_MIN stands for not read yet; ProfileNumberLimit fills it once and later calls return the
// kept number.
int profileNumberLimit = INT_MIN;

std::string Root() {
  return RootPath(Storage::PersistentFolder(), CommonGlobalStateData::AppDataRootFolder());
}

std::string Session() { return CommonGlobalStateData::sessionSet.Session(); }

/// The reply's entries once the server gave them; a refusal shows its code and gives none, and a
/// failed transfer ends the sync with a restart. `name` is a literal, so it outlives the waits.
template <class Request, class Entries>
TaskOf<Entries> Fetch(std::vector<std::string> ids, std::string_view name,
                      Entries Request::Ack::* field) {
  Debug::Log(DLogType::ProfileSync, false, "Start Send {} List Request", name);
  Request request;
  request.profIds = std::move(ids);
  const auto [success, reply, error] =
      co_await WebRequestManager::Send(DataSync::detail::WithSession(request));
  if (!success) {
    ShowDnsFailureMessagebox();
    // The condition is never true, so the coroutine stays suspended here: Save gets no entries to
    // go on with, and nothing is written while the restart box is up.
    co_await Until([] { return false; });
  }
  // Stays empty on a refusal, so that batch adds nothing to this list while the other lists and
  // batches go on.
  Entries entries;
  if (reply.errCode == ErrCode::NONE) {
    entries = reply.*field;
  } else {
    co_await MessageBoxPopup::Tell(ToLocalizedText(EnumName(reply.errCode)));
  }
  Debug::Log(DLogType::ProfileSync, false, "Finished Send {} List Request", name);
  co_return entries;
}

template <class Entries>
void Append(Entries& into, const Entries& more) {
  into.insert(into.end(), more.begin(), more.end());
}

}  // namespace

int ProfileNumberLimit() {
  if (profileNumberLimit == INT_MIN) {
    const MasterInfoConstantValue* row = MasterTableConstantValue::GetInfo(kLimitKey);
    profileNumberLimit = DataSync::BatchSizeFrom(
        row ? std::optional<std::string_view>(row->ConstantText) : std::nullopt);
  }
  return profileNumberLimit;
}

Task Save(std::vector<Profile> serverProfiles) {
  Debug::Log(DLogType::ProfileSync, false, "Start Save UserData");
  LoadingPopup::Show({});
  co_await NextFrame();
  embed_WuzzChimsyListExAck lessons;
  embed_BlinketsListUnlockedExAck clips;
  embed_SongsListFavoritesExAck songs;
  embed_BooksListFavoritesExAck books;
  while (!serverProfiles.empty()) {
    // With 45 profiles and a limit of 20 the rounds take 20, 20 and 5; min keeps the last erase
    // inside the vector.
    const size_t count = std::min(serverProfiles.size(), size_t(ProfileNumberLimit()));
    std::vector<std::string> ids;
    ids.reserve(count);
    for (size_t i = 0; i < count; ++i) ids.push_back(serverProfiles[i].profId);
    Append(lessons.lessonsOfProfile,
           co_await Fetch<embed_WuzzChimsyListExReq>(ids, "Chimsy",
                                                     &embed_WuzzChimsyListExAck::lessonsOfProfile));
    Append(clips.list, co_await Fetch<embed_BlinketsListUnlockedExReq>(
                           ids, "Blinkets", &embed_BlinketsListUnlockedExAck::list));
    Append(songs.list, co_await Fetch<embed_SongsListFavoritesExReq>(
                           ids, "Songs", &embed_SongsListFavoritesExAck::list));
    Append(books.list, co_await Fetch<embed_BooksListFavoritesExReq>(
                           ids, "Books", &embed_BooksListFavoritesExAck::list));
    serverProfiles.erase(serverProfiles.begin(), serverProfiles.begin() + count);
  }
  co_await NextFrame();
  // With no profiles the loop is skipped and the files are still written, each with an empty list.
  // Songs and books go under Tunelet and Pagewick, not under the names in the log.
  SaveAsJson(lessons, "Chimsy");
  SaveAsJson(clips, "Blinkets");
  SaveAsJson(songs, "Tunelet");
  SaveAsJson(books, "Pagewick");
  Debug::Log(DLogType::ProfileSync, false, "Finished Save UserData");
}

void SaveJson(const std::string& json, std::string_view fileName) {
  if (json.empty()) return Debug::LogError("Json is NULL or empty!");
  const std::string path = FilePath(Root(), Session(), fileName);
  // A cache: a folder in its place goes aside, or every sync would stop here.
  if (Files::IsFolder(path)) {
    Debug::LogError("A folder stood in place of {} and is set aside", path);
    Files::SetAside(path);
  }
  Files::Replace(path, json + '\n');
}

std::optional<std::string> ReadText(std::string_view fileName) {
  return Files::Read(FilePath(Root(), Session(), fileName));
}

void DeleteData() {
  const std::string path = FilePath(Root(), Session(), CommonGlobalStateData::appIdentificationMid);
  // Only this app's file goes; a missing file, or a folder under that name, is left alone.
  if (Files::IsFile(path)) Files::Remove(path);
}

void ShowDnsFailureMessagebox() { ShowRestartBox(kDnsFailure); }

}  // namespace tesslo::UserDataSaver
