/*
 * Takes a phase's master database from the bundle to disk, and from disk into static tables.
 * LoadAssetbundle stores the bundle's bytes at PathFor and hands over to Load, which turns a
 * runtime error from LoadFile into a logged false. LoadFile runs the loaders in kTableLoaders over
 * one read-only database. Callers get only success or failure back; the rows are reached through
 * the table classes.
 */
#include "content/masterdata/master_data.h"

#include "content/bundles/resources.h"
#include "content/masterdata/tables/app_tables.h"
#include "content/masterdata/tables/common_construction.h"
#include "content/masterdata/tables/course_tables.h"
#include "content/masterdata/tables/tesslo2_sort.h"
#include "content/masterdata/tables/tesslo2_stem_addition.h"
#include "content/masterdata/tables/tesslo2_stem_addition_quiz.h"
#include "content/masterdata/tables/tesslo2_stem_coding.h"
#include "content/masterdata/tables/tesslo2_stem_countsort.h"
#include "content/masterdata/tables/tesslo2_stem_scene.h"
#include "content/masterdata/tables/tesslo2_stem_stickerquiz.h"
#include "content/masterdata/tables/tesslo_balloon_pop.h"
#include "content/masterdata/tables/tesslo_lettercatch.h"
#include "content/masterdata/tables/tesslo_trace.h"
#include "engine/core/log.h"
#include "engine/store/database.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"

namespace tesslo::MasterData {
namespace {

// A table is filled only if its loader stands here. The order matters on failure: if Content
// throws, AppAsset to ConstantValue are already loaded, while ContentType and those after it have
// not been touched.
constexpr void (*kTableLoaders[])(const Database&) = {
    MasterTableAppAsset::Load,
    MasterTableAppID::Load,
    MasterTableAppIdentification::Load,
    MasterTableBooks::Load,
    MasterTableCommonConstruction::Load,
    MasterTableConstantValue::Load,
    MasterTableContent::Load,
    MasterTableContentType::Load,
    MasterTableCourse::Load,
    MasterTableEmail::Load,
    MasterTableError::Load,
    MasterTableTesslo2Sort::Load,
    MasterTableTesslo2StemAddition::Load,
    MasterTableTesslo2StemAdditionQuiz::Load,
    MasterTableTesslo2StemCoding::Load,
    MasterTableTesslo2StemCountsort::Load,
    MasterTableTesslo2StemScene::Load,
    MasterTableTesslo2StemStickerquiz::Load,
    MasterTableTessloBalloonPop::Load,
    MasterTableTessloLesson::Load,
    MasterTableTessloLettercatch::Load,
    MasterTableTessloTopic::Load,
    MasterTableTessloTrace::Load,
    MasterTableKidsappDashboard::Load,
    MasterTableMessage::Load,
    MasterTableSongs::Load,
    MasterTableSubject::Load,
    MasterTableSubjectGroup::Load,
    MasterTableUIAgreements::Load,
    MasterTableUICountrycode::Load,
    MasterTableUIText::Load,
};

}  // namespace

std::string FileName(std::string_view phase) { return fmt::format("master_data_{}.bytes", phase); }

std::string PathFor(std::string_view phase) {
  return Files::Child(Storage::PersistentFolder(), FileName(phase));
}

void LoadFile(const std::string& path) {
  const Database database(path, Database::Access::ReadOnly);
  // A loader clears its table before reading, which ends the life of the old rows, so this must
  // not run again once pointers to rows are held.
  for (const auto load : kTableLoaders) load(database);
}

bool LoadAssetbundle(std::string_view phase) {
  try {
    const std::string path = PathFor(phase);
    // For the phase "dev" this asks for "MasterData/master_data_dev": the bundle name becomes
    // "masterdata" and the asset name "master_data_dev". If that bundle is not loaded, the
    // built-in resources are searched instead.
    const auto asset = Resources::Load<TextAsset>(fmt::format("MasterData/master_data_{}", phase));
    // Thrown to reach the catch below, so that a missing asset and a failed copy share one log
    // line and one result.
    if (!asset) throw std::runtime_error("the bundle holds no database of that phase");
    // A folder in the file's place would refuse the copy.
    if (Files::Exists(path) && !Files::IsFile(path)) {
      Log::Error("The stored master data is no file; it is set aside");
      Files::SetAside(path);
    }
    // A file whose read gives nothing is hashed as an empty body; it then differs from an asset
    // with content and is replaced.
    if (Files::IsFile(path) &&
        ToHex(Md5(Files::Read(path).value_or(""))) == ToHex(Md5(asset->bytes))) {
      Log::Info("File is same with text asset. skip copying.");
    } else {
      Files::Replace(path, asset->bytes);
    }
  } catch (const std::runtime_error& error) {
    Log::Error("The master data was not copied: {}", error.what());
    // Leaves before Load, so a database stored earlier is not loaded in place of the one that
    // could not be copied.
    return false;
  }
  // Stands outside the try block because Load catches and logs its own runtime errors.
  return Load(phase);
}

bool Load(std::string_view phase) {
  try {
    LoadFile(PathFor(phase));
    return true;
  } catch (const std::runtime_error& error) {
    // MasterDataError is a std::runtime_error, so a row that breaks its table's rules also ends
    // here. Rows read before it stay in their tables.
    Log::Error("The master data was not loaded: {}", error.what());
    return false;
  }
}

}  // namespace tesslo::MasterData
