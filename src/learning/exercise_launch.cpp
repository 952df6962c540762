/*
 * Answers from one table, kLaunchRules, how an exercise is opened. FindExerciseLaunch finds the
 * rule for the kind, lets it read the exercise's row, lets it choose a scene from that row or the
 * id, and then fills in the names of the bundles listed for that scene. FindExerciseRow stops
 * after the row, and ExerciseIconPath uses it for the icons that are named after something in the
 * row. Nothing is kept between calls.
 */
#include "learning/exercise_launch.h"

#include <fmt/args.h>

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
#include "content/masterdata/tables/tesslo_trace.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

/// Exercise ids above this are the addition quiz's hands-on activities.
constexpr int kFirstAdditionActivity = 20001;

// Copies what a launch needs out of a table's own row type. Each field but the version is taken
// only if the row type has it, checked when compiling, so tables with different columns share this
// one reader and the other fields keep their defaults.
template <class Table>
std::optional<ExerciseRow> Read(int exerciseId) {
  const auto* found = Table::GetInfo(exerciseId);
  if (!found) return std::nullopt;
  ExerciseRow row{.version = found->Version};
  if constexpr (requires { found->SceneName; }) row.sceneName = found->SceneName;
  if constexpr (requires { found->SortType; }) row.sortType = found->SortType;
  if constexpr (requires { found->FileName; }) row.fileName = found->FileName;
  if constexpr (requires { found->BooksMid; }) row.booksMid = found->BooksMid;
  if constexpr (requires { found->Tesslo2StemStickerquizMid; }) {
    row.stickerQuizMid = found->Tesslo2StemStickerquizMid;
  }
  return row;
}

/// The scene by the row's scene name; none for a name that is no scene, or for the first scene.
std::optional<SceneLevel> ByName(const ExerciseRow& row, int) {
  // A name that matches no scene gives none here, which is logged and returned as it is; the
  // caller then gets a launch with a row but no target.
  const std::optional<SceneLevel> level = EnumFromName<SceneLevel>(row.sceneName);
  if (!level) Debug::LogError("not found SceneLevel : {0}", row.sceneName);
  if (level == SceneLevel::AppManagerScene) return std::nullopt;
  return level;
}

// For kinds with a single scene. The scene is a template argument because the table holds plain
// function pointers, which cannot carry a value of their own.
template <SceneLevel level>
std::optional<SceneLevel> Always(const ExerciseRow&, int) {
  return level;
}

// Anything but "stem_animal" opens the jar, an empty or unknown sort type included.
std::optional<SceneLevel> BySortType(const ExerciseRow& row, int) {
  return row.sortType == "stem_animal" ? SceneLevel::Exercise_SortingAnimal
                                       : SceneLevel::Exercise_SortingJar;
}

// The first activity id counts as an activity: 20000 opens the quiz, 20001 the activity.
std::optional<SceneLevel> ByAdditionQuizId(const ExerciseRow&, int exerciseId) {
  return exerciseId >= kFirstAdditionActivity ? SceneLevel::Exercise_AdditionActivity
                                              : SceneLevel::Exercise_AdditionQuiz;
}

/// The bundles that one scene of a kind needs. In the names {id} is the exercise id, {file} the
/// row's file name and {sticker} its sticker quiz key.
struct SceneBundles {
  SceneLevel scene;
  // The order here is the order of the names in ExerciseLaunch::bundles.
  std::vector<std::string_view> bundles;
};

// One kind of exercise and how it launches. To add a kind, add one entry; a scene that target can
// return but bundles does not list opens with no bundles at all.
struct LaunchRule {
  ExerciseType type;
  std::optional<ExerciseRow> (*read)(int exerciseId);
  /// Logged with the exercise id when the row is missing; empty: silent.
  std::string_view missingRow;
  // Runs only once the row was found. None means that there is no scene to open.
  std::optional<SceneLevel> (*target)(const ExerciseRow& row, int exerciseId);
  /// A scene without an entry needs none.
  std::vector<SceneBundles> bundles;
};

using enum ExerciseType;
using enum SceneLevel;

// Kinds are searched from the top, so a second entry for the same kind would never be reached. The
// braces in the bundle names are filled in by BundleName, and the {0} in a log text by the
// exercise id.
const LaunchRule kLaunchRules[] = {
    {song, Read<MasterTableSongs>, "", Always<Exercise_Song>, {{Exercise_Song, {"{file}"}}}},
    {book,
     Read<MasterTableBooks>,
     "",
     Always<Exercise_Book>,
     {{Exercise_Book, {"{file}", "BookPageCommon"}}}},
    {tesslo_balloon_pop,
     Read<MasterTableTessloBalloonPop>,
     "not found MasterTableTessloBalloonPop : {0}",
     ByName,
     {{Exercise_NumbersReview, {"NumbersReview_Scenes", "NumbersReview_{id}"}},
      {Exercise_BalloonPop, {"BalloonPop_Scenes"}}}},
    {tesslo_trace,
     Read<MasterTableTessloTrace>,
     "",
     Always<Exercise_Trace>,
     {{Exercise_Trace, {"Trace_scene", "Trace_common", "Trace_{id}"}}}},
    {tesslo2_sort,
     Read<MasterTableTesslo2Sort>,
     "",
     BySortType,
     {{Exercise_SortingAnimal,
       {"Exercise_SortingAnimal_Scenes", "Exercise_SortingAnimal_mainCharacters", "sorting_{id}"}},
      {Exercise_SortingJar,
       {"Exercise_SortingJar_Scene", "Exercise_SortingJar_Background", "sorting_{id}"}}}},
    {tesslo2_stem_scene,
     Read<MasterTableTesslo2StemScene>,
     "",
     Always<Exercise_Scene>,
     {{Exercise_Scene, {"Scene_Scenes", "Scene_{id}"}}}},
    {tesslo2_stem_coding,
     Read<MasterTableTesslo2StemCoding>,
     "not found MasterInfoTesslo2StemCoding : {0}",
     ByName,
     {{Exercies_Coding_StartEnd, {"StemCoding_MapItem", "StemCoding_Scenes", "StemCoding_{id}"}},
      {Exercies_Coding, {"StemCoding_MapItem", "StemCoding_Scenes", "StemCoding_{id}"}}}},
    {tesslo2_stem_addition,
     Read<MasterTableTesslo2StemAddition>,
     "",
     Always<Exercise_Addition>,
     {{Exercise_Addition, {"Scene_Addition"}}}},
    {tesslo2_stem_countandsort,
     Read<MasterTableTesslo2StemCountsort>,
     "not found MasterTableTesslo2StemCountsort : {0}",
     Always<Exercise_CountAndSort>,
     {{Exercise_CountAndSort, {"CountAndSort_Scenes"}}}},
    {tesslo2_stem_sticker_quiz,
     Read<MasterTableTesslo2StemStickerquiz>,
     "not found MasterTableTesslo2StemStickerquiz : {0}",
     Always<Exercise_StickerQuiz>,
     {{Exercise_StickerQuiz, {"StickerQuiz_scene", "StickerQuiz_{sticker}"}}}},
    {tesslo2_stem_addition_quiz,
     Read<MasterTableTesslo2StemAdditionQuiz>,
     "not found MasterTableTesslo2StemAdditionQuiz : {0}",
     ByAdditionQuizId,
     {{Exercise_AdditionActivity, {"Scene_Addition_Activity"}},
      {Exercise_AdditionQuiz, {"Scene_AdditionQuiz"}}}},
    {common_construction,
     Read<MasterTableCommonConstruction>,
     "not found MasterTableCommonConstruction : {0}",
     Always<Exercise_Construction>,
     {{Exercise_Construction, {"Construction_scenes", "Construction_{id}"}}}},
};

// Null for a kind without an entry, which both callers turn into an empty result without logging.
const LaunchRule* RuleFor(ExerciseType type) {
  const auto rule = std::ranges::find(kLaunchRules, type, &LaunchRule::type);
  return rule == std::end(kLaunchRules) ? nullptr : &*rule;
}

// Fills in a pattern by name: "Trace_{id}" for exercise 7 becomes "Trace_7", and a pattern without
// braces comes back unchanged. A name in braces other than these three makes fmt throw, so a new
// one must be added here first.
std::string BundleName(std::string_view pattern, const ExerciseRow& row, int exerciseId) {
  fmt::dynamic_format_arg_store<fmt::format_context> names;
  names.push_back(fmt::arg("id", exerciseId));
  names.push_back(fmt::arg("file", row.fileName));
  names.push_back(fmt::arg("sticker", row.stickerQuizMid));
  return fmt::vformat(pattern, names);
}

}  // namespace

std::optional<ExerciseLaunch> FindExerciseLaunch(ExerciseType type, int exerciseId) {
  const LaunchRule* rule = RuleFor(type);
  if (!rule) return std::nullopt;
  std::optional<ExerciseRow> row = rule->read(exerciseId);
  if (!row) {
    // The text comes from the table at run time, so fmt cannot check it when compiling and has to
    // be told so.
    if (!rule->missingRow.empty()) Debug::LogError(fmt::runtime(rule->missingRow), exerciseId);
    return std::nullopt;
  }
  ExerciseLaunch launch{.row = std::move(*row)};
  launch.target = rule->target(launch.row, exerciseId);
  // The row is still returned without a target, because the caller keeps its version and, for a
  // book, its details before it gives up on the scene.
  if (!launch.target) return launch;
  const auto scene = std::ranges::find(rule->bundles, *launch.target, &SceneBundles::scene);
  if (scene == rule->bundles.end()) return launch;
  for (const std::string_view pattern : scene->bundles) {
    // For sorting exercise 12 with sort type "stem_animal" this ends as
    // Exercise_SortingAnimal_Scenes, Exercise_SortingAnimal_mainCharacters, sorting_12.
    launch.bundles.push_back(BundleName(pattern, launch.row, exerciseId));
  }
  return launch;
}

std::optional<ExerciseRow> FindExerciseRow(ExerciseType type, int exerciseId) {
  const LaunchRule* rule = RuleFor(type);
  return rule ? rule->read(exerciseId) : std::nullopt;
}

// Three forms of name: the row's file name for songs and books, the group, kind and a last part
// for kinds whose exercises differ in icon, and the group and kind alone for the rest. The kind
// enters as its enum number, so renumbering ExerciseType would change which files are asked for.
std::string ExerciseIconPath(ExerciseType type, int exerciseId, int subjectGroupId) {
  const int number = static_cast<int>(type);
  // Logs the missing row and gives the empty path that stands for no icon.
  const auto missing = [&](std::string_view table) {
    Debug::LogError("not found MasterInfo{0} : {1}", table, exerciseId);
    return std::string();
  };
  switch (type) {
    case none: return "ExerciseIcon/g_icon_tesslo_comingsoon";
    case song:
    case book: {
      const std::optional<ExerciseRow> row = FindExerciseRow(type, exerciseId);
      if (!row) return missing(type == song ? "Songs" : "Books");
      return "Lesson/" + row->fileName;
    }
    case tesslo_trace:
    case tesslo2_stem_scene:
    case tesslo2_stem_coding:
    case tesslo2_stem_addition:
    case tesslo2_stem_addition_quiz:
      // Exercise 12 of subject group 3 gives "learning_btn_3_", the kind's number and "_12"; no
      // row is read, so a missing one goes unnoticed here.
      return fmt::format("ExerciseIcon/learning_btn_{}_{}_{}", subjectGroupId, number, exerciseId);
    case tesslo_balloon_pop:
    case tesslo2_sort: {
      const std::optional<ExerciseRow> row = FindExerciseRow(type, exerciseId);
      if (!row) return missing(type == tesslo_balloon_pop ? "TessloBalloonPop" : "Tesslo2Sort");
      // These icons are shared by exercises with the same scene or sort type, so that text takes
      // the place of the id.
      const std::string& part = type == tesslo_balloon_pop ? row->sceneName : row->sortType;
      return fmt::format("ExerciseIcon/learning_btn_{}_{}_{}", subjectGroupId, number, part);
    }
    default: return fmt::format("ExerciseIcon/learning_btn_{}_{}", subjectGroupId, number);
  }
}

}  // namespace tesslo
