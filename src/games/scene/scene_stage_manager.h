/// One habitat of the scene picture: its picture, the veil that fades to show its animals, the
/// tutorial hand and the idle hint. It reads the row, hands the narrator its sentences, and tells
/// the scene when every group has said its word.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_scene.h"
#include "engine/render/sprite_renderer.h"
#include "games/common/cursor.h"
#include "games/scene/scene_3d_object.h"
#include "games/scene/scene_stage_rule.h"

namespace tesslo {

class SceneStageManager : public Component {
 public:
  /// Shared by the open stage and its groups.
  static inline int interactionCount = 0;
  /// A word, the tutorial hand or the start is playing: taps and hints wait.
  static inline bool isPlaying = false;
  static inline bool isFade = false;
  static inline bool isFinish = false;

  void Open(const MasterInfoTesslo2StemScene& row, Action onFinishExecise);
  /// The child left: nothing plays, finishes or hints any more.
  void Stop();
  void SetShadowAlpha(float value);
  /// Once every word is spoken: the words go, and the groups move together to `outroRow`
  /// within `seconds`.
  void LineUpForOutro(float seconds);
  /// Whole seconds of wall-clock time since the last input or hint.
  int64_t checkNoInputElapsedTime() const;

  std::vector<Ref<Scene3DObject>> objects_3D;
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<Object>> shadows;
  Ref<SpriteRenderer> bgImage;
  Ref<SpriteRenderer> fadebgImage;
  Ref<Cursor> hand;
  Ref<Animator> handAnim;
  Ref<Object> fadeObject;
  float start = 1;
  float end = 0;
  float animTime = 1;
  float AffordanceDuration = 7;
  float HandClickDuration = 4;
  /// The habitat's picture, shown behind the animals and on the veil.
  std::string BgPath;
  /// Where the groups line up for the exercise's outro, from left to right along the world's x,
  /// and how much they shrink there: between the narrator and the buttons, which would hide
  /// them at their places, at every shape of screen.
  Vec2 outroRow{-0.9f, 2.2f};
  float outroScale = 0.55f;

  TESSLO_DESCRIBE(SceneStageManager, (Component), objects_3D, objects, shadows, bgImage,
                  fadebgImage, hand, handAnim, fadeObject, start, end, animTime, AffordanceDuration,
                  HandClickDuration, BgPath, outroRow, outroScale)

  // The row, as the stage keeps it.
  int SceneMid = 0;
  std::vector<std::string> ImagePath;
  std::vector<std::string> OutlineImagePath;
  std::vector<std::string> ResultText;
  std::vector<std::string> ResultAudioPath;
  std::string AlarmAudio;
  std::string AppearEffectSound;
  std::string InteractionAlertSound;
  std::string BgSound;
  std::string IntroSentence;
  std::string IntroSentenceAudio;
  std::vector<std::string> OutroSentence;
  std::vector<std::string> OutroSentenceAudio;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  void Initialized();
  void InitData(const MasterInfoTesslo2StemScene& row);
  Task Play();
  Task FadeIn();
  Task HandClickShow();
  void OnFinish();
  void ActionCheck() { ResetIdle(); }
  void OnClickObject();
  void ShowHint();
  void TapAt(Vec2 screenPoint);
  void ResetIdle();
  bool AllSpoken() const;

  Ref<Object> AnimalsObjest;
  std::vector<Ref<SpriteRenderer>> FadeSprites;
  Action OnFinishExecise;
  int currIdx = 0;
  int64_t checkNoInputSeconds = 0;
  bool isTutorial = false;
  float time = 0;
  TaskHandle handRoutine;
};

}  // namespace tesslo
