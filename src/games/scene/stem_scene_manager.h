/// The scene picture: one of seven habitats full of animals, where the child taps each group to
/// hear its word. The manager picks the habitat for the exercise, opens it, starts the outro once
/// every word is spoken and writes the result when the scene closes.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_scene.h"
#include "games/common/exercise_back_button.h"
#include "games/scene/scene_stage_manager.h"
#include "games/scene/scene_stage_rule.h"

namespace tesslo {

/// What one tap that reached its word recorded.
struct StemSceneData {
  std::string interactedWord;
  TESSLO_DESCRIBE(StemSceneData, (), interactedWord)
};

namespace SceneHelper {
void StemSceneCollection(const std::string& word);
}

class StemSceneManager : public Component {
 public:
  using SCENE_TYPE = ScenePicture::SCENE_TYPE;

  void Initialize();
  void InitDataParse();
  void InitStage();
  void OnFinish();

  /// One per habitat, in the order of the habitats.
  std::vector<Ref<SceneStageManager>> transArray;
  /// Each habitat's 3D world, in the same order.
  std::vector<Ref<Object>> trans3dArray;
  int exerciseID = ScenePicture::MAMMALS;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(StemSceneManager, (Component), transArray, trans3dArray, exerciseID, backButton)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  const MasterInfoTesslo2StemScene* row = nullptr;
  SCENE_TYPE currSceneType = SCENE_TYPE::NONE;
  bool isComplete = false;
};

}  // namespace tesslo
