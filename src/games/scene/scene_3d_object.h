/// One tappable group of animals in the scene picture. A tap plays the animals' touch, and after a
/// breath the group says its word, shows it as a caption the first time, and reports to the open
/// stage, which hears the whole picture through the static events below.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {

class Scene3DObject : public Component {
 public:
  /// After each word; the open stage binds them.
  static inline Event<> OnFinished;
  static inline Event<> OnAction;
  static inline Event<> OnClick;

  void Init();
  /// Whether any of the animals is still in its touch.
  bool IsTouch() const;
  void PlayTouchAnimation();
  void AffordancePlay();
  void AffordanceNone();
  /// Sets "Play" on the animals once; later calls do nothing.
  void AnimationStart();
  void SetText(const std::string& text);
  void SetResultAudio(const std::string& path) { resultAudioPath = path; }
  void SetInteractionAudio(const std::string& path) { interactionSound = path; }

  bool IsInteractionComplete() const { return isInteractionComplete; }
  bool IsFirstTouch() const { return firstTouch; }
  const std::string& ResultText() const { return resultText; }
  Object* HandPos() const { return handpos.Get(); }
  Object* TextPos() const { return textPos.Get(); }
  Text* TextObject() const { return textObj.Get(); }

  std::vector<Ref<CharacterLoader>> chLoader;
  Ref<Text> textObj;
  Ref<Object> handpos;
  Ref<Object> textPos;
  float fWaitTime = 0.6f;
  float fAfterWaitTime = 0.6f;

  TESSLO_DESCRIBE(Scene3DObject, (Component), chLoader, textObj, handpos, textPos, fWaitTime,
                  fAfterWaitTime, AnimationStart)

 private:
  void OnCreate() override { Init(); }
  void OnEnable() override;
  /// The loaders build their animals in their own start, so they are taken a frame later.
  Task TakeAnimators();
  bool AllBuilt() const;
  Task resultPlay(float wait);
  void WordFinish();
  void ShowCaption();

  std::vector<Ref<Animator>> animList;
  std::vector<Ref<Animator>> animAffordanceList;
  std::string resultAudioPath;
  std::string interactionSound;
  std::string resultText;
  bool isInteractionComplete = false;
  bool firstTouch = false;
  bool isTaken = false;
};

/// A flat picture of a stage with its caption on the child "Text", hidden at first.
class SceneObject : public Component {
 public:
  Text* TextObject() const { return textObj.Get(); }

  TESSLO_DESCRIBE(SceneObject, (Component))

 private:
  void OnCreate() override;

  Ref<Text> textObj;
};

}  // namespace tesslo
