/*
 * Turns an exercise kind and id into what opening it needs: a target scene, an ordered list of
 * bundles and the table row behind them. The fixture writes small YAML tables, packs them into a
 * master database and loads it, so the lookups under test read it as they would any other master
 * data. Further tests cover missing rows, unknown scene names and icon paths. A second fixture
 * presses a launcher button and checks the current exercise kept in GlobalStateData.
 */
#include <gmock/gmock.h>

#include "content/masterdata/master_data.h"
#include "engine/store/files.h"
#include "engine/ui/button.h"
#include "learning/exercise_launch.h"
#include "learning/learning_manager.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"
#include "tools/pack/tables/master_database.h"

namespace tesslo {
namespace {

using enum ExerciseType;
using enum SceneLevel;
using testing::ElementsAre;
using testing::IsEmpty;

class ExerciseLaunchTable : public EngineTest {
 protected:
  // Columns a test does not depend on are left out of the rows. Balloon rows 8 and 10 name scenes
  // that must not open, and the two sort rows differ just in the case of their sort type.
  ExerciseLaunchTable() {
    const std::map<std::string, std::string> tables{
        {"songs", "- {songs_mid: 4, version: 2, file_name: twinkle}"},
        {"books", "- {books_mid: 5, version: 3, file_name: Book_Fox}"},
        {"tesslo_balloon_pop", R"(
- {tesslo_balloon_pop_mid: 1, version: 7, scene_name: Exercise_BalloonPop}
- {tesslo_balloon_pop_mid: 3, scene_name: Exercise_NumbersReview}
- {tesslo_balloon_pop_mid: 8, scene_name: AppManagerScene}
- {tesslo_balloon_pop_mid: 9, scene_name: Exercise_Trace}
- {tesslo_balloon_pop_mid: 10, scene_name: exercise_balloonpop})"},
        {"tesslo_trace", "- {tesslo_trace_mid: 2}"},
        {"tesslo2_sort", R"(
- {tesslo2_sort_mid: 1, sort_type: stem_animal}
- {tesslo2_sort_mid: 2, sort_type: Stem_Animal})"},
        {"tesslo2_stem_scene", "- {tesslo2_stem_scene_mid: 6}"},
        {"tesslo2_stem_coding", R"(
- {tesslo2_stem_coding_mid: 101, scene_name: Exercies_Coding_StartEnd}
- {tesslo2_stem_coding_mid: 201, scene_name: Exercies_Coding})"},
        {"tesslo2_stem_addition", "- {tesslo2_stem_addition_mid: 1}"},
        {"tesslo2_stem_countsort", "- {tesslo2_stem_countsort_mid: 1}"},
        {"tesslo2_stem_stickerquiz", "- {tesslo2_stem_stickerquiz_mid: 12}"},
        {"tesslo2_stem_addition_quiz", R"(
- {tesslo2_stem_addition_quiz_mid: 20000}
- {tesslo2_stem_addition_quiz_mid: 20001})"},
        {"common_construction", "- {common_construction_mid: 2}"},
    };
    for (const auto& [table, rows] : tables)
      Files::Replace(folder_ / "tables" / (table + ".yaml"), rows);
    const std::string path = folder_ / "master.bytes";
    // The tables are packed after the loop has written them all, as the whole folder goes into one
    // database file.
    Files::Replace(path, BuildMasterDatabase(ReadTableFiles(folder_ / "tables")));
    MasterData::LoadFile(path);
  }

 private:
  // Being a member, the folder outlives the constructor body that fills it and goes away with the
  // fixture.
  TempDir folder_;
};

TEST_F(ExerciseLaunchTable, EachKindOpensItsSceneWithItsBundlesInOrder) {
  struct Case {
    ExerciseType type;
    int id;
    SceneLevel scene;
    std::vector<std::string> bundles;
  };
  // Where a bundle belongs to one exercise, its name ends in the id: sort row 1 adds sorting_1 and
  // trace row 2 adds Trace_2. Kinds such as the addition exercise list shared bundles alone.
  const Case cases[] = {
      {song, 4, Exercise_Song, {"twinkle"}},
      {book, 5, Exercise_Book, {"Book_Fox", "BookPageCommon"}},
      {tesslo_balloon_pop, 1, Exercise_BalloonPop, {"BalloonPop_Scenes"}},
      {tesslo_balloon_pop, 3, Exercise_NumbersReview, {"NumbersReview_Scenes", "NumbersReview_3"}},
      // A balloon row may name any scene; only its own two come with bundles.
      {tesslo_balloon_pop, 9, Exercise_Trace, {}},
      {tesslo_trace, 2, Exercise_Trace, {"Trace_scene", "Trace_common", "Trace_2"}},
      {tesslo2_sort,
       1,
       Exercise_SortingAnimal,
       {"Exercise_SortingAnimal_Scenes", "Exercise_SortingAnimal_mainCharacters", "sorting_1"}},
      // The animal sort is named exactly; any other spelling sorts into jars.
      {tesslo2_sort,
       2,
       Exercise_SortingJar,
       {"Exercise_SortingJar_Scene", "Exercise_SortingJar_Background", "sorting_2"}},
      {tesslo2_stem_scene, 6, Exercise_Scene, {"Scene_Scenes", "Scene_6"}},
      {tesslo2_stem_coding,
       101,
       Exercies_Coding_StartEnd,
       {"StemCoding_MapItem", "StemCoding_Scenes", "StemCoding_101"}},
      {tesslo2_stem_coding,
       201,
       Exercies_Coding,
       {"StemCoding_MapItem", "StemCoding_Scenes", "StemCoding_201"}},
      {tesslo2_stem_addition, 1, Exercise_Addition, {"Scene_Addition"}},
      {tesslo2_stem_countandsort, 1, Exercise_CountAndSort, {"CountAndSort_Scenes"}},
      {tesslo2_stem_sticker_quiz,
       12,
       Exercise_StickerQuiz,
       {"StickerQuiz_scene", "StickerQuiz_12"}},
      {tesslo2_stem_addition_quiz, 20000, Exercise_AdditionQuiz, {"Scene_AdditionQuiz"}},
      {tesslo2_stem_addition_quiz, 20001, Exercise_AdditionActivity, {"Scene_Addition_Activity"}},
      {common_construction, 2, Exercise_Construction, {"Construction_scenes", "Construction_2"}},
  };
  for (const Case& c : cases) {
    const std::optional<ExerciseLaunch> launch = FindExerciseLaunch(c.type, c.id);
    // FAIL returns from the test, so the lines below may dereference the launch.
    if (!launch) FAIL() << EnumName(c.type) << ' ' << c.id;
    EXPECT_EQ(launch->target, c.scene) << EnumName(c.type) << ' ' << c.id;
    // Comparing vectors checks the order of the bundles as well as their names.
    EXPECT_EQ(launch->bundles, c.bundles) << EnumName(c.type) << ' ' << c.id;
  }
  // The type is qualified because a variable's own name is already in scope in its initializer: a
  // bare book would mean the variable being declared, not the enumerator.
  const std::optional<ExerciseLaunch> book = FindExerciseLaunch(ExerciseType::book, 5);
  const std::optional<ExerciseLaunch> balloons = FindExerciseLaunch(tesslo_balloon_pop, 1);
  if (!book || !balloons) FAIL() << "the book's or the balloons' launch is missing";
  // The launch carries its table row along, so a caller can read the version without a second
  // lookup.
  EXPECT_EQ(book->row.version, 3);
  EXPECT_EQ(book->row.booksMid, 5);
  EXPECT_EQ(balloons->row.version, 7);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ExerciseLaunchTable, AMissingRowEndsThePressAndIsLoggedWhereTheKindAsks) {
  // Kinds without a launch, and the quiet kinds, say nothing.
  for (const ExerciseType type : {none, tesslo2_construction, tesslo_counting, song, book,
                                  tesslo_trace, tesslo2_sort, tesslo2_stem_scene}) {
    // No table has a row 77, so for kinds with a table this is a lookup that misses.
    EXPECT_FALSE(FindExerciseLaunch(type, 77)) << EnumName(type);
  }
  // Checked before the next loop, so the silence of these kinds is proven apart from the lines the
  // others write.
  EXPECT_THAT(TakeErrors(), IsEmpty());
  for (const ExerciseType type :
       {tesslo_balloon_pop, tesslo2_stem_coding, tesslo2_stem_countandsort,
        tesslo2_stem_sticker_quiz, tesslo2_stem_addition_quiz, common_construction}) {
    EXPECT_FALSE(FindExerciseLaunch(type, 77)) << EnumName(type);
  }
  // One line for each kind, in the order of the loop above.
  EXPECT_THAT(TakeErrors(), ElementsAre("not found MasterTableTessloBalloonPop : 77",
                                        "not found MasterInfoTesslo2StemCoding : 77",
                                        "not found MasterTableTesslo2StemCountsort : 77",
                                        "not found MasterTableTesslo2StemStickerquiz : 77",
                                        "not found MasterTableTesslo2StemAdditionQuiz : 77",
                                        "not found MasterTableCommonConstruction : 77"));
}

TEST_F(ExerciseLaunchTable, ARowNamingNoSceneKeepsItsVersionButOpensNothing) {
  const std::optional<ExerciseLaunch> first = FindExerciseLaunch(tesslo_balloon_pop, 8);
  // Scene names are matched case for case.
  const std::optional<ExerciseLaunch> miscased = FindExerciseLaunch(tesslo_balloon_pop, 10);
  if (!first || !miscased) FAIL() << "a row without its scene has no launch";
  // Row 8 leaves its version out, and it reads as 1.
  EXPECT_EQ(first->row.version, 1);
  EXPECT_FALSE(first->target);
  EXPECT_FALSE(miscased->target);
  // Both rows lack a target, but just row 10 is logged: the name in row 8 gives no target without
  // a word.
  EXPECT_THAT(TakeErrors(), ElementsAre("not found SceneLevel : exercise_balloonpop"));
}

TEST_F(ExerciseLaunchTable, IconsFollowTheKindAndTheRowsTheyDependOn) {
  EXPECT_EQ(ExerciseIconPath(none, 0, 21), "ExerciseIcon/g_icon_tesslo_comingsoon");
  EXPECT_EQ(ExerciseIconPath(book, 5, 21), "Lesson/Book_Fox");
  // The path joins the third argument, a number that goes with the kind, and a last part that
  // varies: the id for a trace, the scene name for balloons, the sort type for sorting, and
  // nothing for construction.
  EXPECT_EQ(ExerciseIconPath(tesslo_trace, 2, 21), "ExerciseIcon/learning_btn_21_35_2");
  EXPECT_EQ(ExerciseIconPath(tesslo_balloon_pop, 3, 21),
            "ExerciseIcon/learning_btn_21_34_Exercise_NumbersReview");
  EXPECT_EQ(ExerciseIconPath(tesslo2_sort, 1, 22), "ExerciseIcon/learning_btn_22_52_stem_animal");
  EXPECT_EQ(ExerciseIconPath(common_construction, 2, 23), "ExerciseIcon/learning_btn_23_63");
  // A missing row gives an empty path and a log line. Sorting and songs are logged here although
  // FindExerciseLaunch stays quiet about them.
  EXPECT_EQ(ExerciseIconPath(song, 99, 21), "");
  EXPECT_EQ(ExerciseIconPath(tesslo2_sort, 99, 21), "");
  EXPECT_THAT(TakeErrors(), ElementsAre("not found MasterInfoSongs : 99",
                                        "not found MasterInfoTesslo2Sort : 99"));
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

// Kept apart from the table fixture because the press needs no master data.
class TestLauncher : public EngineTest {};

TEST_F(TestLauncher, ItsButtonMakesTheExerciseCurrentWithItsIntroAndChangesNoScene) {
  ShowScene(R"(
- name: Ui
  Canvas: {}
  children:
    - name: Start
      Image: {}
      Button: {}
      SetupExericeseInfo: {exerciseType: tesslo_balloon_pop, exerciseID: 3}
)");
  StepFrames();
  // A different exercise and a switched-off intro are set first, so the press has to change each
  // value checked below.
  GlobalStateData::exerciseInfo = {80101, ExerciseType::tesslo_trace, 9};
  SequenceManager::ShowStart(false);
  Named("Start").Require<Button>().onClick.Invoke();
  // The launcher gives just a kind and an id, so the first field falls back from 80101 to 0.
  EXPECT_EQ(GlobalStateData::exerciseInfo, (ExerciseInfo{0, ExerciseType::tesslo_balloon_pop, 3}));
  EXPECT_TRUE(SequenceManager::showStart);
  // The scene the test itself shows is still loaded, so the press left the scene alone.
  EXPECT_TRUE(Scenes::IsLoaded("Test"));
}

}  // namespace
}  // namespace tesslo
